#include "render/SpriteAtlas.h"

#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <atomic>
#include <fstream>
#include <thread>
#include <set>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/Log.h"
#include "render/PictureLoader.h"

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

/// A PNG's width and height from its header, without decoding it; false when
/// the file is not a PNG we can read (it is then decoded to find out).
bool PngSize(const std::filesystem::path& file, int& w, int& h) {
  unsigned char header[24];
  std::ifstream in(file, std::ios::binary);
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  static constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (!std::equal(std::begin(kSignature), std::end(kSignature), header) || std::string_view(reinterpret_cast<char*>(header + 12), 4) != "IHDR")
    return false;
  auto be = [&](int at) { return (header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]; };
  w = be(16);
  h = be(20);
  return w > 0 && h > 0;
}

/// The fifty monsters and bosses ("Monster12", "Boss7"): a player sees one or two at a time.
bool OneOfTheFifty(std::string_view name) {
  for (std::string_view family : {"Monster", "Boss"}) {
    if (name.size() <= family.size() || name.substr(0, family.size()) != family) continue;
    std::string_view number = name.substr(family.size());
    if (std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; })) return true;
  }
  return false;
}

SDL_Texture* MakeTexture(SDL_Renderer* renderer, SDL_Surface* surface) {
  SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, surface);
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace

SDL_Surface* SpriteAtlas::Decode(const std::string& path, std::string& error) {
  SDL_Surface* raw = IMG_Load(path.c_str());
  if (!raw) {
    error = "render: cannot load " + path + ": " + IMG_GetError();
    return nullptr;
  }
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(raw, kPixelFormat, 0);
  SDL_FreeSurface(raw);
  if (!converted) error = "render: cannot convert " + path + ": " + SDL_GetError();
  return converted;
}

SpriteAtlas::Prepared& SpriteAtlas::Prepared::operator=(Prepared&& other) noexcept {
  if (this != &other) {
    for (Page& p : pages) SDL_FreeSurface(p.sheet);
    pages = std::move(other.pages);
    onDemand = std::move(other.onDemand);
    borders = std::move(other.borders);
    notes = std::move(other.notes);
    other.pages.clear();
  }
  return *this;
}

SpriteAtlas::Prepared::~Prepared() {
  for (Page& p : pages) SDL_FreeSurface(p.sheet);
}

SpriteAtlas::~SpriteAtlas() { Clear(); }

void SpriteAtlas::Clear() {
  for (SDL_Texture* t : textures_) SDL_DestroyTexture(t);
  for (auto& [name, p] : onDemand_)
    if (p.sprite.texture) SDL_DestroyTexture(p.sprite.texture);
  textures_.clear();
  sprites_.clear();
  onDemand_.clear();
  white_ = {};
}

const SpriteAtlas::Sprite* SpriteAtlas::Find(std::string_view name) {
  auto it = sprites_.find(name);
  if (it != sprites_.end()) return &it->second;
  auto od = onDemand_.find(name);
  if (od == onDemand_.end()) return nullptr;
  OnDemand& p = od->second;
  if (!p.sprite.texture && (p.failed || !LoadOnDemand(od->first, p))) return nullptr;
  p.lastUsed = frame_;
  return &p.sprite;
}

bool SpriteAtlas::WaitsToLoad(std::string_view name) const {
  auto od = onDemand_.find(name);
  return od != onDemand_.end() && !od->second.sprite.texture && !od->second.failed;
}

bool SpriteAtlas::LoadOnDemand(const std::string& name, OnDemand& p) {
  std::string error;
  SDL_Surface* s = nullptr;
  if (!loader_ || !loader_->Take(p.path, s, error)) s = Decode(p.path, error);
  if (!s) LogLine(error);
  SDL_Texture* t = s ? MakeTexture(renderer_, s) : nullptr;
  if (s && !t) LogLine("render: cannot make a texture for " + name + ": " + SDL_GetError());
  if (!t) {
    p.failed = true;
    if (s) SDL_FreeSurface(s);
    return false;
  }
  p.sprite = Sprite{t, SDL_Rect{0, 0, s->w, s->h}, Opaque(s)};
  p.sprite.flat = Flat(s, p.sprite.flatColor);
  const int most = std::min(s->w, s->h) / 2;
  if (p.slice > most) {
    LogLine("render: " + name + " has a border of " + std::to_string(p.slice) + " px, not 1 to " + std::to_string(most) +
            "; it stretches whole");
    p.slice = 0;
  }
  p.sprite.slice = p.slice;
  SDL_FreeSurface(s);
  return true;
}

bool SpriteAtlas::EndFrame() {
  if (++frame_ % 60 != 0) return false;
  bool dropped = false;
  for (auto& [name, p] : onDemand_) {
    if (p.sprite.texture && frame_ - p.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(p.sprite.texture);
      p.sprite.texture = nullptr;
      dropped = true;
    }
  }
  return dropped;
}

std::size_t SpriteAtlas::onDemandLoaded() const {
  return static_cast<std::size_t>(
      std::count_if(onDemand_.begin(), onDemand_.end(), [](const auto& e) { return e.second.sprite.texture != nullptr; }));
}

void SpriteAtlas::ApplyBorders(const std::vector<Prepared::Border>& borders) {
  for (const Prepared::Border& b : borders) {
    auto od = onDemand_.find(b.name);
    if (od != onDemand_.end()) {  // its size is checked when it loads
      if (b.slice > 0)
        od->second.slice = b.slice;
      else
        LogLine("render: " + b.name + " has a border of " + b.text + "; it stretches whole");
      continue;
    }
    auto it = sprites_.find(b.name);
    if (it == sprites_.end()) continue;  // a border for a picture that is not there draws nothing
    Sprite& s = it->second;
    int most = std::min(s.rect.w, s.rect.h) / 2;  // four corners must fit in the picture
    if (b.slice <= 0 || b.slice > most) {
      LogLine("render: " + b.name + " has a border of " + b.text + " px, not 1 to " + std::to_string(most) +
              "; it stretches whole");
      continue;
    }
    s.slice = b.slice;
  }
}

namespace {

/// The borders the manifest at `path` gives; a manifest that cannot be read is noted.
void ReadBorders(const std::string& path, SpriteAtlas::Prepared& out) {
  std::ifstream in(path);
  if (!in) return;  // no manifest: every picture stretches whole
  nlohmann::json manifest = nlohmann::json::parse(in, nullptr, false);
  auto resources = manifest.is_object() ? manifest.find("resources") : manifest.end();
  if (manifest.is_discarded() || !manifest.is_object() || resources == manifest.end() || !resources->is_object()) {
    out.notes.push_back("render: cannot read the picture borders in " + path + "; pictures stretch whole");
    return;
  }
  for (const auto& [name, entry] : resources->items()) {
    if (!entry.is_object() || !entry.contains("slice")) continue;
    const nlohmann::json& slice = entry["slice"];
    const int value = slice.is_number_integer() && slice.get<int>() > 0 ? slice.get<int>() : 0;
    out.borders.push_back({name, value, slice.dump()});
  }
}

}  // namespace

SpriteAtlas::Prepared SpriteAtlas::Prepare(const std::string& dir, const std::string& manifest) {
  namespace fs = std::filesystem;
  Prepared out;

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
  std::vector<std::string> paths, errors;
  std::set<std::string, std::less<>> names;
  for (const fs::path& f : files) {
    std::string name = f.stem().string();
    if (!names.insert(name).second) {
      out.notes.push_back("render: two pictures are named " + name + "; keeping the first, skipping " + f.string());
      continue;
    }
    // Large pictures and the fifty creatures wait until they are drawn.
    int w = 0, h = 0;
    const bool sized = PngSize(f, w, h);
    if (OneOfTheFifty(name) || (sized && (w > kOwnTexture || h > kOwnTexture))) {
      out.onDemand.push_back({std::move(name), f.string(), sized ? 4ll * w * h : 0});
      continue;
    }
    loaded.push_back({std::move(name), nullptr});
    paths.push_back(f.string());
  }
  errors.resize(loaded.size());
  // The pictures decode side by side: most of the start is PNG decoding.
  {
    std::atomic<std::size_t> next{0};
    auto work = [&] {
      for (std::size_t i; (i = next++) < loaded.size();) loaded[i].surface = Decode(paths[i], errors[i]);
    };
    // SDL works out the CPU's features lazily and not thread-safely: decoders
    // asking at once can leave SSE2 unseen for the whole run, and then the
    // mixer finds no sample converter and every sound fails to load. Ask once
    // here, before the decoders start (the window asks before anything starts).
    SDL_HasSSE2();
    const unsigned helpers = std::min<unsigned>(std::max(1u, std::thread::hardware_concurrency()) - 1, 7);
    std::vector<std::thread> threads;
    for (unsigned t = 0; t < helpers; ++t) threads.emplace_back(work);
    work();
    for (std::thread& t : threads) t.join();
  }
  for (std::size_t i = 0; i < loaded.size(); ++i) {
    if (!errors[i].empty()) out.notes.push_back(errors[i]);
    SDL_Surface* s = loaded[i].surface;
    if (s && (s->w > kOwnTexture || s->h > kOwnTexture)) {  // a header we could not read said nothing of its size
      out.onDemand.push_back({loaded[i].name, paths[i], 4ll * s->w * s->h});
      SDL_FreeSurface(s);
      loaded[i].surface = nullptr;
    }
  }
  loaded.erase(std::remove_if(loaded.begin(), loaded.end(), [](const Loaded& l) { return !l.surface; }), loaded.end());

  // The small pictures are packed in rows, tallest first, onto pages, the
  // white block leading the first page.
  std::vector<std::size_t> small;
  for (std::size_t i = 0; i < loaded.size(); ++i) small.push_back(i);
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
      out.notes.push_back(std::string("render: cannot make an atlas page: ") + SDL_GetError());
      continue;
    }
    SDL_FillRect(sheet, nullptr, SDL_MapRGBA(sheet->format, 0, 0, 0, 0));
    Prepared::Page& p = out.pages.emplace_back();
    p.sheet = sheet;
    for (const Placement& at : placed) {
      if (at.page != page) continue;
      if (at.loaded == std::string::npos) {
        SDL_Rect r{at.x, at.y, kWhiteSize, kWhiteSize};
        SDL_FillRect(sheet, &r, SDL_MapRGBA(sheet->format, 255, 255, 255, 255));
        p.hasWhite = true;
        p.white = r;
        continue;
      }
      SDL_Surface* s = loaded[at.loaded].surface;
      SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_NONE);  // copy the alpha as it is
      SDL_Rect r{at.x, at.y, s->w, s->h};
      SDL_BlitSurface(s, nullptr, sheet, &r);
      // Packed pictures always blend: filtering at their edges reaches the clear padding.
      Sprite sprite{nullptr, r, false};
      sprite.flat = Flat(s, sprite.flatColor);
      p.sprites.emplace_back(loaded[at.loaded].name, sprite);
    }
  }
  for (Loaded& l : loaded) SDL_FreeSurface(l.surface);
  if (!manifest.empty()) ReadBorders(manifest, out);
  return out;
}

int SpriteAtlas::Adopt(SDL_Renderer* renderer, Prepared prepared) {
  Clear();
  renderer_ = renderer;
  for (const std::string& note : prepared.notes) LogLine(note);
  for (const Prepared::Later& later : prepared.onDemand) onDemand_[later.name].path = later.path;
  for (Prepared::Page& page : prepared.pages) {
    SDL_Texture* t = MakeTexture(renderer, page.sheet);
    if (!t) {
      LogLine(std::string("render: cannot make an atlas texture: ") + SDL_GetError());
      continue;
    }
    textures_.push_back(t);
    if (page.hasWhite) {
      const SDL_Rect& r = page.white;
      white_ = Sprite{t, SDL_Rect{r.x + 1, r.y + 1, kWhiteSize - 2, kWhiteSize - 2}, true};
      white_.flat = true;
    }
    for (auto& [name, sprite] : page.sprites) {
      sprite.texture = t;
      sprites_[name] = sprite;
    }
  }
  ApplyBorders(prepared.borders);
  return static_cast<int>(sprites_.size() + onDemand_.size());
}

}  // namespace tb
