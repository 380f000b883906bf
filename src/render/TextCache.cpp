#include "render/TextCache.h"

#include <algorithm>
#include <fstream>
#include <iterator>

#include "platform/Log.h"
#include "platform/Services.h"

namespace tb {

namespace {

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
  for (auto& [key, sized] : sized_) TTF_CloseFont(sized.font);
  if (ttf_) TTF_Quit();
}

TTF_Font* FontSet::Get(int pixelSize, bool bold) {
  const int face = bold ? 1 : 0;
  const char* path = bold ? kBold : kRegular;
  if (failed_[face]) return nullptr;
  const auto key = std::make_pair(face, pixelSize);
  auto it = sized_.find(key);
  if (it != sized_.end()) {
    it->second.lastUsed = ++uses_;
    return it->second.font;
  }
  if (sized_.size() >= kSizesKept) {  // the size unused the longest goes
    auto oldest = std::min_element(sized_.begin(), sized_.end(),
                                   [](const auto& a, const auto& b) { return a.second.lastUsed < b.second.lastUsed; });
    TTF_CloseFont(oldest->second.font);
    sized_.erase(oldest);
  }
  // Read from the file as glyphs are needed (SDL_ttf closes it with the font):
  // the two Korean faces are 9 MB, of which a game's texts use a sliver.
  SDL_RWops* rw = SDL_RWFromFile(path, "rb");
  TTF_Font* font = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : nullptr;
  if (!font) {
    failed_[face] = true;
    LogLine(std::string("render: cannot open the font ") + path + "; texts are not drawn");
    return nullptr;
  }
  sized_[key] = Sized{font, ++uses_};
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
  // Our own line breaks (no word left alone on the last line); SDL_ttf then
  // breaks only there.
  const std::string broken = BreakLines(font, text, wrapWidth);
  SDL_Surface* s = nullptr;
  if (broken.find('\n') != std::string::npos) {
    TTF_SetFontWrappedAlign(font, align == TextView::Align::Left    ? TTF_WRAPPED_ALIGN_LEFT
                                  : align == TextView::Align::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                                    : TTF_WRAPPED_ALIGN_CENTER);
    s = TTF_RenderUTF8_Blended_Wrapped(font, broken.c_str(), white, 0);
  } else {
    s = TTF_RenderUTF8_Blended(font, broken.c_str(), white);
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

namespace {

int WidthOf(TTF_Font* font, const std::string& text) {
  int w = 0;
  if (!text.empty()) TTF_SizeUTF8(font, text.c_str(), &w, nullptr);
  return w;
}

/// The words of one paragraph (split at spaces).
std::vector<std::string> Words(const std::string& paragraph) {
  std::vector<std::string> words;
  std::size_t at = 0;
  while (at <= paragraph.size()) {
    std::size_t space = paragraph.find(' ', at);
    if (space == std::string::npos) space = paragraph.size();
    if (space > at) words.push_back(paragraph.substr(at, space - at));
    at = space + 1;
  }
  return words;
}

std::string Join(const std::vector<std::string>& words, std::size_t from, std::size_t to) {
  std::string line;
  for (std::size_t i = from; i < to; ++i) {
    if (!line.empty()) line += ' ';
    line += words[i];
  }
  return line;
}

/// A word this short alone on a last line reads as a stray: it takes company.
constexpr std::size_t kLoneWordBytes = 12;

}  // namespace

std::string TextCache::BreakLines(TTF_Font* font, const std::string& text, int wrapWidth) {
  if (wrapWidth <= 0 || !font) return text;
  std::string out;
  std::size_t at = 0;
  while (at <= text.size()) {
    std::size_t nl = text.find('\n', at);
    if (nl == std::string::npos) nl = text.size();
    const std::string paragraph = text.substr(at, nl - at);
    if (WidthOf(font, paragraph) <= wrapWidth) {
      // Fits as it is: kept letter for letter, spaces and all.
      out += paragraph;
      if (nl < text.size()) out += '\n';
      at = nl + 1;
      continue;
    }
    const std::vector<std::string> words = Words(paragraph);
    // Greedy: each line takes words while they fit (a word wider than the line stands alone).
    std::vector<std::size_t> starts;
    for (std::size_t i = 0; i < words.size();) {
      starts.push_back(i);
      std::size_t j = i + 1;
      while (j < words.size() && WidthOf(font, Join(words, i, j + 1)) <= wrapWidth) ++j;
      i = j;
    }
    // A lone short last word pulls the previous line's last word down when
    // both fit together and the previous line keeps a word of its own.
    const std::size_t n = starts.size();
    if (n >= 2 && starts[n - 1] == words.size() - 1 && words.back().size() <= kLoneWordBytes &&
        starts[n - 1] - starts[n - 2] >= 2 && WidthOf(font, Join(words, words.size() - 2, words.size())) <= wrapWidth)
      starts[n - 1] -= 1;
    for (std::size_t k = 0; k < starts.size(); ++k) {
      if (k > 0) out += '\n';
      out += Join(words, starts[k], k + 1 < starts.size() ? starts[k + 1] : words.size());
    }
    if (nl < text.size()) out += '\n';
    at = nl + 1;
  }
  return out;
}

int TextCache::FittingSize(const std::string& text, int pixelSize, int minPixelSize, bool bold, int wrapWidth,
                           int boxHeight) {
  if (minPixelSize <= 0 || minPixelSize >= pixelSize || wrapWidth <= 0 || text.empty()) return pixelSize;
  const FitView view{pixelSize, minPixelSize, bold, wrapWidth, boxHeight, text};
  if (auto it = fitting_.find(view); it != fitting_.end()) return it->second;
  // Steps of about a twentieth of the size: a few measurements at most.
  const int step = std::max(1, pixelSize / 20);
  int size = pixelSize;
  for (; size > minPixelSize; size = std::max(minPixelSize, size - step)) {
    TTF_Font* font = fonts_.Get(size, bold);
    if (!font) break;
    const std::string broken = BreakLines(font, text, wrapWidth);
    int widest = 0, lines = 0;
    std::size_t at = 0;
    while (at <= broken.size()) {
      std::size_t nl = broken.find('\n', at);
      if (nl == std::string::npos) nl = broken.size();
      widest = std::max(widest, WidthOf(font, broken.substr(at, nl - at)));
      ++lines;
      at = nl + 1;
    }
    if (widest <= wrapWidth && lines * TTF_FontLineSkip(font) <= boxHeight) break;
  }
  if (fitting_.size() > 4096) fitting_.clear();  // texts come and go; the answers are cheap to find again
  fitting_.emplace(FitKey{pixelSize, minPixelSize, bold, wrapWidth, boxHeight, text}, size);
  return size;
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
