#include "render/TextCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/Services.h"

namespace tb {

namespace {

std::vector<char> ReadAll(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

/// The white glyphs of `glyphs` (freed) on a near-black rim `r` pixels wide:
/// the glyphs eight times around in the rim's colour, then themselves on
/// top. Drawn tinted, the glyphs take the text's colour and the rim stays
/// near-black, in one copy instead of nine.
SDL_Surface* WithRim(SDL_Surface* glyphs, int r) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, glyphs->w + 2 * r, glyphs->h + 2 * r, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) {
    SDL_FreeSurface(glyphs);
    return nullptr;
  }
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, 0, 0, 0, 0));
  SDL_SetSurfaceBlendMode(glyphs, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceColorMod(glyphs, 12, 12, 18);
  SDL_SetSurfaceAlphaMod(glyphs, 217);  // 0.85: the rim lets a little of the sky through
  for (int oy = -1; oy <= 1; ++oy)
    for (int ox = -1; ox <= 1; ++ox) {
      if (ox == 0 && oy == 0) continue;
      SDL_Rect at{r + ox * r, r + oy * r, glyphs->w, glyphs->h};
      SDL_BlitSurface(glyphs, nullptr, out, &at);
    }
  SDL_SetSurfaceColorMod(glyphs, 255, 255, 255);
  SDL_SetSurfaceAlphaMod(glyphs, 255);
  SDL_Rect at{r, r, glyphs->w, glyphs->h};
  SDL_BlitSurface(glyphs, nullptr, out, &at);
  SDL_FreeSurface(glyphs);
  return out;
}

}  // namespace

FontSet::FontSet() {
  ttf_ = TTF_Init() == 0;  // counted: every font set holds SDL_ttf open while it lives
  if (!ttf_) LogLine(std::string("render: cannot start SDL_ttf: ") + TTF_GetError());
}

FontSet::~FontSet() {
  for (TTF_Font*& font : fonts_)
    if (font) TTF_CloseFont(font);
  if (ttf_) TTF_Quit();
}

TTF_Font* FontSet::Get(int pixelSize, bool bold) {
  int face = bold ? 1 : 0;
  const char* path = bold ? kBold : kRegular;
  if (!tried_[face]) {
    tried_[face] = true;
    data_[face] = ReadAll(path);
    // The stream reads from our copy of the file; SDL_ttf frees the stream with the font.
    SDL_RWops* rw = data_[face].empty() ? nullptr : SDL_RWFromConstMem(data_[face].data(), static_cast<int>(data_[face].size()));
    fonts_[face] = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
    sizes_[face] = pixelSize;
    if (!fonts_[face]) LogLine(std::string("render: cannot open the font ") + path + "; texts are not drawn");
  }
  TTF_Font* font = fonts_[face];
  // One face at whatever size is asked: texts are rasterised seldom (the
  // cache keeps them), and a resized window asks for new sizes.
  if (font && sizes_[face] != pixelSize) {
    if (TTF_SetFontSize(font, pixelSize) != 0) return nullptr;
    sizes_[face] = pixelSize;
  }
  return font;
}

TextCache::~TextCache() {
  for (auto& [key, e] : entries_)
    if (e.texture) SDL_DestroyTexture(e.texture);
}

const TextCache::Entry* TextCache::Get(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                       TextView::Align align, int outline) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  outline = std::clamp(outline, 0, 255);
  const int shape = static_cast<int>(align) | (outline << 8);  // the rim decides pixels too
  KeyView view{pixelSize, bold, wrapWidth, shape, text};
  auto it = entries_.find(view);
  if (it == entries_.end())
    it = entries_.emplace(Key{pixelSize, bold, wrapWidth, shape, text},
                          Rasterise(text, pixelSize, bold, wrapWidth, align, outline))
             .first;
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

TextCache::Entry TextCache::Rasterise(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                      TextView::Align align, int outline) {
  ++rasterised_;
  Entry e;
  e.serial = static_cast<std::uint64_t>(rasterised_);
  TTF_Font* font = fonts_.Get(pixelSize, bold);
  if (!font) return e;
  const SDL_Color white{255, 255, 255, 255};
  int lineWidth = 0;
  bool breaks = text.find('\n') != std::string::npos;
  if (!breaks && wrapWidth > 0) TTF_SizeUTF8(font, text.c_str(), &lineWidth, nullptr);
  SDL_Surface* s = nullptr;
  if (breaks || (wrapWidth > 0 && lineWidth > wrapWidth)) {
    TTF_SetFontWrappedAlign(font, align == TextView::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextView::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
    s = TTF_RenderUTF8_Blended_Wrapped(font, text.c_str(), white, static_cast<Uint32>(wrapWidth > 0 ? wrapWidth : 0));
  } else {
    s = TTF_RenderUTF8_Blended(font, text.c_str(), white);
  }
  if (!s) {
    if (Svc().log) Svc().log->Once("render-text:" + text, "render: cannot draw the text \"" + text + "\": " + TTF_GetError());
    return e;
  }
  if (outline > 0) s = WithRim(s, outline);
  if (!s) return e;
  e.texture = SDL_CreateTextureFromSurface(renderer_, s);
  e.width = s->w;
  e.height = s->h;
  SDL_FreeSurface(s);
  if (e.texture) {
    SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
  }
  return e;
}

bool TextCache::EndFrame() {
  ++frame_;
  if (frame_ % kSweepFrames != 0) return false;
  bool dropped = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
      dropped = true;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace tb
