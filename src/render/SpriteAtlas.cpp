#include "render/SpriteAtlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "platform/Log.h"

namespace tb {

namespace {

constexpr int kPadding = 2;     ///< Transparent pixels between packed pictures, so filtering never bleeds.
constexpr int kWhiteSize = 4;   ///< The white block; its inner 2 × 2 pixels are sampled.

struct Loaded {
  std::string name;
  SDL_Surface* surface = nullptr;  ///< ARGB8888, owned until packed.
};

struct Placement {
  std::size_t loaded;  ///< Index into the loaded pictures; npos for the white block.
  int page, x, y;
};

/// The renderers' own pixel format: a texture in it is copied without converting each pixel.
constexpr Uint32 kPixelFormat = SDL_PIXELFORMAT_ARGB8888;

/// True when every pixel of an ARGB8888 surface has full alpha.
bool Opaque(SDL_Surface* s) {
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 255) return false;
  }
  return true;
}

/// True (with the colour) when every pixel of an ARGB8888 surface is the same.
bool Flat(SDL_Surface* s, SDL_Color& color) {
  const Uint32 first = *static_cast<const Uint32*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    const Uint32* row = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + static_cast<std::ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if (row[x] != first) return false;
  }
  color = {Uint8(first >> 16), Uint8(first >> 8), Uint8(first), Uint8(first >> 24)};
  return true;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

SpriteAtlas::~SpriteAtlas() { Clear(); }

void SpriteAtlas::Clear() {
  for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
  textures_.clear();
  sprites_.clear();
  white_ = {};
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) const {
  // The plain white picture is a fill: stretched from its packed copy it
  // would fade into the padding over half a texel of its size (a full-screen
  // backdrop drawn as a blurred card).
  if (name == "White" && white_.texture) return &white_;
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

void SpriteAtlas::ReadSlices(const std::string& path) {
  std::ifstream in(path);
  if (!in) return;  // no manifest: every picture stretches whole
  nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  auto resources = manifest.is_object() ? manifest.find("resources") : manifest.end();
  if (manifest.is_discarded() || !manifest.is_object() || resources == manifest.end() || !resources->is_object()) {
    LogLine("render: cannot read the picture borders in " + path + "; pictures stretch whole");
    return;
  }
  for (const auto& [name, entry] : resources->items()) {
    if (!entry.is_object() || !entry.contains("slice")) continue;
    const nlohmann::json& slice = entry["slice"];
    auto it = sprites_.find(name);
    if (it == sprites_.end()) continue;  // a border for a picture that is not there draws nothing
    Sprite& s = it->second;
    int most = std::min(s.rect.w, s.rect.h) / 2;  // four corners must fit in the picture
    if (!slice.is_number_integer() || slice.get<int>() <= 0 || slice.get<int>() > most) {
      LogLine("render: " + name + " has a border of " + slice.dump() + " px, not 1 to " + std::to_string(most) +
              "; it stretches whole");
      continue;
    }
    s.slice = slice.get<int>();
  }
}

int SpriteAtlas::Load(SDL_Renderer* renderer, const std::string& dir, const std::string& manifest) {
  namespace fs = std::filesystem;
  Clear();

  std::vector<fs::path> files;
  std::error_code ec;
  if (fs::is_directory(dir, ec)) {
    for (auto it = fs::recursive_directory_iterator(dir, ec); !ec && it != fs::recursive_directory_iterator();
         it.increment(ec)) {
      std::string ext = it->path().extension().string();
      std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
      if (it->is_regular_file(ec) && ext == ".png") files.push_back(it->path());
    }
  }
  std::sort(files.begin(), files.end());

  std::vector<Loaded> loaded;
  for (const fs::path& f : files) {
    std::string name = f.stem().string();
    if (std::any_of(loaded.begin(), loaded.end(), [&](const Loaded& l) { return l.name == name; })) {
      LogLine("render: two pictures are named " + name + "; keeping the first, skipping " + f.string());
      continue;
    }
    SDL_Surface* raw = IMG_Load(f.string().c_str());
    if (!raw) {
      LogLine("render: cannot load " + f.string() + ": " + IMG_GetError());
      continue;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, kPixelFormat, 0);
    SDL_FreeSurface(raw);
    if (!rgba) {
      LogLine("render: cannot convert " + f.string() + ": " + SDL_GetError());
      continue;
    }
    loaded.push_back({std::move(name), rgba});
  }

  // Large pictures keep their own texture; the rest are packed in rows,
  // tallest first, onto pages, the white block leading the first page.
  std::vector<std::size_t> small;
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    SDL_Surface* s = loaded[i].surface;
    if (s->w > kOwnTexture || s->h > kOwnTexture) {
      if (SDL_Texture* t = MakeTexture(renderer, s)) {
        textures_.push_back(t);
        Sprite& sprite = sprites_[loaded[i].name] = Sprite{t, SDL_Rect{0, 0, s->w, s->h}, Opaque(s)};
        sprite.flat = Flat(s, sprite.flatColor);
      } else {
        LogLine("render: cannot make a texture for " + loaded[i].name + ": " + SDL_GetError());
      }
    } else {
      small.push_back(i);
    }
  }
  std::stable_sort(small.begin(), small.end(),
                   [&](std::size_t a, std::size_t b) { return loaded[a].surface->h > loaded[b].surface->h; });

  std::vector<Placement> placed;
  std::vector<int> pageHeights{0};
  int x = 0, y = 0, rowHeight = 0;
  auto place = [&](std::size_t index, int w, int h) {
    if (x + w > kPageSize) {  // next row
      x = 0;
      y += rowHeight + kPadding;
      rowHeight = 0;
    }
    if (y + h > kPageSize) {  // next page
      pageHeights.push_back(0);
      x = y = rowHeight = 0;
    }
    int page = static_cast<int>(pageHeights.size()) - 1;
    placed.push_back({index, page, x, y});
    x += w + kPadding;
    rowHeight = std::max(rowHeight, h);
    pageHeights.back() = std::max(pageHeights.back(), y + h);
  };
  place(std::string::npos, kWhiteSize, kWhiteSize);
  for (std::size_t i : small) place(i, loaded[i].surface->w, loaded[i].surface->h);

  for (int page = 0; page < static_cast<int>(pageHeights.size()); ++page) {
    SDL_Surface* sheet = SDL_CreateRGBSurfaceWithFormat(0, kPageSize, pageHeights[page], 32, kPixelFormat);
    if (!sheet) {
      LogLine(std::string("render: cannot make an atlas page: ") + SDL_GetError());
      continue;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    for (const Placement& p : placed) {
      if (p.page != page) continue;
      if (p.loaded == std::string::npos) {
        SDL_Rect r{p.x, p.y, kWhiteSize, kWhiteSize};
        SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, 255, 255, 255, 255));
      } else {
        SDL_Surface* s = loaded[p.loaded].surface;
        SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // copy the alpha as it is
        SDL_Rect r{p.x, p.y, s->w, s->h};
        SDL_BlitSurface(s, nullptr, sheet, &r);
      }
    }
    SDL_Texture* t = MakeTexture(renderer, sheet);
    SDL_FreeSurface(sheet);
    if (!t) {
      LogLine(std::string("render: cannot make an atlas texture: ") + SDL_GetError());
      continue;
    }
    textures_.push_back(t);
    for (const Placement& p : placed) {
      if (p.page != page) continue;
      if (p.loaded == std::string::npos) {
        white_ = Sprite{t, SDL_Rect{p.x + 1, p.y + 1, kWhiteSize - 2, kWhiteSize - 2}, true};
        white_.flat = true;
      } else {
        SDL_Surface* s = loaded[p.loaded].surface;
        // Packed pictures always blend: filtering at their edges reaches the clear padding.
        Sprite& sprite = sprites_[loaded[p.loaded].name] = Sprite{t, SDL_Rect{p.x, p.y, s->w, s->h}, false};
        sprite.flat = Flat(s, sprite.flatColor);
      }
    }
  }
  for (Loaded& l : loaded) SDL_FreeSurface(l.surface);
  if (!manifest.empty()) ReadSlices(manifest);
  return static_cast<int>(sprites_.size());
}

}  // namespace tb
