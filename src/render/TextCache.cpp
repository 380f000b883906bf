#include "render/TextCache.h"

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
                                       TextView::Align align) {
  if (text.empty() || pixelSize <= 0) return nullptr;
  KeyView view{pixelSize, bold, wrapWidth, static_cast<int>(align), text};
  auto it = entries_.find(view);
  if (it == entries_.end())
    it = entries_.emplace(Key{pixelSize, bold, wrapWidth, static_cast<int>(align), text},
                          Rasterise(text, pixelSize, bold, wrapWidth, align))
             .first;
  it->second.lastUsed = frame_;
  return it->second.texture ? &it->second : nullptr;
}

TextCache::Entry TextCache::Rasterise(const std::string& text, int pixelSize, bool bold, int wrapWidth,
                                      TextView::Align align) {
  ++rasterised_;
  Entry e;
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

void TextCache::EndFrame() {
  ++frame_;
  if (frame_ % kSweepFrames != 0) return;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = entries_.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace tb
