#pragma once
#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <utility>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "engine/SceneObject.h"

namespace tb {

/// The game's two faces (NanumGothic and its bold), each opened once from
/// its file's bytes (read once and kept) and set to the pixel size asked for.
class FontSet {
public:
  static constexpr const char* kRegular = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
  static constexpr const char* kBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

  FontSet();
  ~FontSet();
  FontSet(const FontSet&) = delete;
  FontSet& operator=(const FontSet&) = delete;

  /// The face at `pixelSize`; null (logged once) if the font cannot be opened.
  TTF_Font* Get(int pixelSize, bool bold);

  /// Sizes kept open at once: each keeps its rendered glyphs, where one face resized for every text would drop them.
  static constexpr std::size_t kSizesKept = 12;

private:
  struct Sized {
    TTF_Font* font = nullptr;
    long long lastUsed = 0;
  };
  std::map<std::pair<int, int>, Sized> sized_;  ///< By face (0 regular, 1 bold) and pixel size.
  long long uses_ = 0;
  bool failed_[2] = {false, false};  ///< The face could not be opened: not tried again.
  bool ttf_ = false;  ///< This set holds SDL_ttf initialised.
};

/// Rasterised texts by what decides their pixels: the text, the pixel size,
/// bold, the width it wraps at and its alignment. Texts are rasterised in
/// white and tinted when drawn, so a colour change (buttons recolour by what
/// is affordable every frame) costs no new rasterisation. An entry unused
/// for a while is dropped.
class TextCache {
public:
  /// One rasterised text.
  struct Entry {
    SDL_Texture* texture = nullptr;  ///< Null for a text that could not be rasterised (not retried).
    int width = 0, height = 0;       ///< In pixels.
    long long lastUsed = 0;          ///< The frame it was last drawn in.
    std::uint64_t serial = 0;        ///< Unique for the cache's life: a texture's address may be reused, this is not.
  };

  TextCache(SDL_Renderer* renderer, FontSet& fonts) : renderer_(renderer), fonts_(fonts) {}
  ~TextCache();
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  /// The texture of `text` at `pixelSize`, wrapped at `wrapWidth` pixels when
  /// wider (0: never), lines aligned by `align`, with a dark rim `outline`
  /// pixels wide baked around the glyphs (0: none; the texture is then that
  /// much larger on every side). Null for an empty text.
  const Entry* Get(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextView::Align align,
                   int outline = 0);

  /// The largest pixel size from `pixelSize` down to `minPixelSize` at which
  /// `text`, wrapped at `wrapWidth`, fits `wrapWidth` × `boxHeight` pixels
  /// (`minPixelSize` when none does). Remembered per text and box, so it is
  /// worked out when a text changes, not every frame.
  int FittingSize(const std::string& text, int pixelSize, int minPixelSize, bool bold, int wrapWidth, int boxHeight);

  /// `text` with its line breaks for `wrapWidth` pixels in `font` (0: only its
  /// own breaks): words fill each line, and a last line of one short word takes
  /// the word before it along, so no word is left alone on a line.
  static std::string BreakLines(TTF_Font* font, const std::string& text, int wrapWidth);

  /// Ends a frame: drops the entries unused for `kKeepFrames`; true when any was dropped.
  bool EndFrame();

  std::size_t size() const { return entries_.size(); }
  /// How many texts were rasterised since the cache was made.
  long long rasterised() const { return rasterised_; }

  static constexpr long long kKeepFrames = 600;   ///< 10 s unseen and a text goes.
  static constexpr long long kSweepFrames = 60;   ///< How often the cache looks for such texts.

private:
  /// The key, ordered; a lookup compares against a view of the text so it allocates nothing.
  struct Key {
    int pixelSize;
    bool bold;
    int wrapWidth;
    int align;
    std::string text;
  };
  struct KeyView {
    int pixelSize;
    bool bold;
    int wrapWidth;
    int align;
    std::string_view text;
  };
  // The rim is part of the key through `align`'s upper bits (see Get).
  struct Less {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.pixelSize, a.bold, a.wrapWidth, a.align) < std::tie(b.pixelSize, b.bold, b.wrapWidth, b.align) ||
             (std::tie(a.pixelSize, a.bold, a.wrapWidth, a.align) == std::tie(b.pixelSize, b.bold, b.wrapWidth, b.align) &&
              std::string_view(a.text) < std::string_view(b.text));
    }
  };

  Entry Rasterise(const std::string& text, int pixelSize, bool bold, int wrapWidth, TextView::Align align, int outline);

  SDL_Renderer* renderer_;
  FontSet& fonts_;
  std::map<Key, Entry, Less> entries_;
  /// FittingSize's answers by (size, smallest size, bold, width, height, text);
  /// looked up through a view of the text, so a frame's lookups allocate nothing.
  struct FitKey {
    int size, smallest;
    bool bold;
    int width, height;
    std::string text;
  };
  struct FitView {
    int size, smallest;
    bool bold;
    int width, height;
    std::string_view text;
  };
  struct FitLess {
    using is_transparent = void;
    template <class A, class B>
    bool operator()(const A& a, const B& b) const {
      return std::tie(a.size, a.smallest, a.bold, a.width, a.height) < std::tie(b.size, b.smallest, b.bold, b.width, b.height) ||
             (std::tie(a.size, a.smallest, a.bold, a.width, a.height) == std::tie(b.size, b.smallest, b.bold, b.width, b.height) &&
              std::string_view(a.text) < std::string_view(b.text));
    }
  };
  std::map<FitKey, int, FitLess> fitting_;
  long long frame_ = 0;
  long long rasterised_ = 0;
};

}  // namespace tb
