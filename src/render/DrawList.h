#pragma once
#include <SDL.h>

#include <cstdint>
#include <utility>
#include <vector>

namespace tb {

/// One drawing call of a frame, as the renderer will issue it: a filled
/// rectangle or a texture copy (turned and mirrored when asked), with its
/// colour, blending and the window pixels it can touch.
struct DrawCmd {
  enum class Kind : std::uint8_t { Fill, Copy, CopyEx };
  Kind kind = Kind::Fill;
  SDL_Texture* texture = nullptr;  ///< Null for a fill.
  SDL_Rect src{0, 0, 0, 0};        ///< The texture's part (copies).
  SDL_FRect dst{0, 0, 0, 0};       ///< Where it lands, in window pixels.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_BlendMode blend = SDL_BLENDMODE_BLEND;
  double angle = 0;                ///< Clockwise degrees (CopyEx).
  SDL_FPoint pivot{0, 0};          ///< Turning point within dst (CopyEx).
  SDL_RendererFlip flip = SDL_FLIP_NONE;
  SDL_Rect bounds{0, 0, 0, 0};     ///< Every window pixel the call may change.
  std::uint64_t tag = 0;           ///< Who drew it: the object and its place among its siblings.

  /// A value that differs when anything that decides the call's pixels differs.
  std::uint64_t Signature() const;
  /// Issues the call on `sdl`.
  void Issue(SDL_Renderer* sdl) const;
};

/// The pixels that differ between two frames' draw lists, as a few window
/// rectangles. A call that is in one list and not in the other marks what it
/// covers; calls in both, at the same place and look, mark nothing (what is
/// drawn above them is redrawn over them where it changed).
class DirtyRegion {
public:
  /// The rectangles to redraw to turn `before` into `after`, within `screen`.
  /// At most kMaxRects; more are merged.
  const std::vector<SDL_Rect>& Between(const std::vector<DrawCmd>& before, const std::vector<DrawCmd>& after,
                                       const SDL_Rect& screen);

  static constexpr std::size_t kMaxRects = 12;

private:
  void Add(const SDL_Rect& r, const SDL_Rect& screen);
  void Merge();

  std::vector<std::pair<std::uint64_t, std::uint32_t>> a_, b_;  ///< Sorted (signature, index); kept between frames.
  std::vector<SDL_Rect> rects_;
};

}  // namespace tb
