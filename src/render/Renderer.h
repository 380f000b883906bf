#pragma once
#include <SDL.h>

#include <map>
#include <string>
#include <vector>

#include "engine/SceneObject.h"
#include "render/BakedPictures.h"
#include "render/DrawList.h"
#include "render/PictureLoader.h"
#include "render/SpriteAtlas.h"
#include "render/TextCache.h"
#include "engine/Transform.h"
#include "render/Viewport.h"

namespace tb {

/// Draws a view tree as it stands: it reads the tree and never changes it.
/// Objects are drawn in tree order (a parent before its children, children
/// in order), an object's picture, then its slider, then its text; a hidden
/// object hides everything under it.
///
/// - A picture is its sprite from the atlas, tinted by its colour (alpha
///   included) and cut to its fill amount from the left. A sprite with a
///   nine-slice border keeps its corners at their size (one logical unit per
///   source pixel, smaller only where two would not fit), stretches its edges
///   along themselves and its centre both ways; turned or mirrored, it
///   stretches whole. A picture whose
///   sprite is missing is a plain rectangle (logged once per name) in its
///   colour times a light colour of the name's own, so a layout's pieces
///   stand apart before the art exists; an empty sprite name is a plain
///   rectangle in its colour by intent.
/// - A slider shows its value through a child picture named "…Fill" (for
///   example BossHpFill), drawn cut to the slider's share (value − min) /
///   (max − min) on top of its own fill amount; the slider's own picture is
///   the bar behind it. A slider with no such child draws a dark bar and a
///   red share itself.
/// - A text is NanumGothic (bold when asked) at the view's font size, in its
///   rectangle: centred vertically, aligned left, centre or right, wrapped to
///   the rectangle's width when wider, tinted by its colour.
/// - Scales multiply down the tree; rotations add up (see WorldTransform).
///
/// A frame is first read into a draw list, then drawn. Nothing drawn before
/// the last opaque picture that covers the whole screen (a background, an
/// opaque panel) is drawn at all, and then the screen is not cleared. On
/// SDL's software renderer pictures are drawn from copies baked at their
/// shown size and tint (see BakedPictures), and a renderer whose target
/// keeps its pixels between frames (`keepsFrame`: the offscreen frame)
/// redraws only the rectangles where this frame's list differs from the
/// last one's, so an unchanged frame costs the reading alone. A target that
/// does not keep its pixels (an OpenGL window's back buffer) gets the same
/// by drawing into a canvas texture kept between frames (UseCanvas), copied
/// to the target whole once the changes are drawn.
class Renderer {
public:
  /// A renderer for `sdl`, with the pictures under `assetsDir`/sprites.
  /// `keepsFrame`: the target holds the last frame's pixels when the next is drawn.
  /// `pictures`: the pictures come decoded from it (it outlives the renderer); null: decoded here.
  Renderer(SDL_Renderer* sdl, const std::string& assetsDir, bool keepsFrame = false, PictureLoader* pictures = nullptr);
  ~Renderer();
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Draws each frame into a texture the size of the output, kept between
  /// frames, redrawing only what changed, then copies it to the output.
  /// False (and nothing changes) when the renderer cannot draw into textures.
  bool UseCanvas();

  /// Clears the target (the letterbox bars black) and draws the tree under
  /// `root` onto the logical screen placed by `viewport`.
  void Draw(const SceneObject& root, const Viewport& viewport);
  /// Has the pictures of the tree under `root` that load when drawn decoded ahead by the picture
  /// loader (see PictureLoader::AheadScene); nothing without one.
  void DecodeAhead(const SceneObject& root);
  /// The scene went: what was decoded ahead for it and not drawn is let go.
  void DropDecodedAhead() {
    if (atlas_.loader()) atlas_.loader()->DropUntaken();
  }
  /// The picture names of the tree under `root`, once each: those shown, in drawing order, into
  /// `shown`, the hidden ones into `hidden`.
  static void PicturesOf(const SceneObject& root, std::vector<std::string>& shown, std::vector<std::string>& hidden);
  /// The next Draw redraws everything (the target was drawn over by someone else, or lost its pixels).
  void Invalidate() { haveLast_ = false; }

  TextCache& texts() { return texts_; }
  SpriteAtlas& atlas() { return atlas_; }
  /// Window pixels covered by the rectangles the last Draw redrew (the whole screen when it redrew all).
  long long lastRedrawnPixels() const { return lastRedrawn_; }
  /// Calls the last Draw issued.
  std::size_t lastCalls() const { return lastCalls_; }

  static constexpr Color kSliderBack{0.f, 0.f, 0.f, 0.45f};     ///< A bare slider's bar.
  static constexpr Color kSliderShare{0.9f, 0.2f, 0.2f, 1.f};   ///< A bare slider's share.

private:
  void DrawObject(const SceneObject& o, const WorldTransform& t, float fillFactor, std::uint64_t tag);
  /// The object whose picture is the last in drawing order to cover `screen` opaquely, or null: what
  /// is drawn before it is never seen, so none of it is read (no picture loaded or baked for it).
  const SceneObject* FindCover(const SceneObject& o, const WorldTransform& t, float fillFactor, const SDL_Rect& screen);
  /// True when the call paints every pixel of `screen` opaquely.
  static bool Covers(const DrawCmd& c, const SDL_Rect& screen);
  void DrawPicture(const SceneObject& o, const WorldTransform& t, float fillFactor);
  void DrawText(const SceneObject& o, const WorldTransform& t);
  /// Draws the list: all of it, or (when the target still shows the last frame) only where it differs.
  void Issue(const SDL_Rect& screen, bool keeps);
  /// The canvas at the output's size (made anew when the size changed); false when it cannot be made.
  bool ReadyCanvas();
  /// Issues the calls from `first` on that touch `clip` (all with a null clip).
  void IssueWithin(std::size_t first, const SDL_Rect* clip);
  /// Adds a call to the frame's list, with the pixels it may touch.
  void Push(DrawCmd cmd);
  /// A copy of `sprite`'s part `src` at `w` × `h` pixels in `color`'s tint, or null to draw it directly.
  /// `serial` names the texture's content when it is a rasterised text (0: an atlas page).
  SDL_Texture* Baked(const SpriteAtlas::Sprite& sprite, const SDL_Rect& src, int w, int h, Color color, float corner,
                     std::uint64_t serial = 0);
  /// The colour a missing picture stands in with: one per name, light, so a layout reads before its art exists.
  static Color StandInColor(std::string_view sprite);
  /// A sprite over the object's rectangle, its left `fill` part, tinted.
  void DrawQuad(const SpriteAtlas::Sprite& sprite, const WorldTransform& t, Vec2 extent, float fill, Color color);
  /// A sprite with a nine-slice border over the window rectangle (`left`, `top`, `w`, `h`), its left `fill` part:
  /// corners unscaled, edges stretched along themselves, the centre both ways (colour and blending already set).
  void DrawSliced(const SpriteAtlas::Sprite& sprite, float left, float top, float w, float h, float fill, Color color);
  /// The pieces of a nine-sliced picture: `piece(src, dst)` for each.
  template <class Piece>
  void ForEachSlice(const SpriteAtlas::Sprite& sprite, float left, float top, float w, float h, float fill,
                    float corner, Piece piece) const;
  /// The corner size of a nine-sliced picture drawn `w` × `h` window pixels.
  float SliceCorner(const SpriteAtlas::Sprite& sprite, float w, float h) const;

  SDL_Renderer* sdl_;
  SpriteAtlas atlas_;
  FontSet fonts_;
  TextCache texts_;
  BakedPictures baked_;
  Viewport viewport_;
  bool software_ = false;   ///< SDL's software renderer: stretching and tinting cost per pixel.
  bool keepsFrame_ = false;
  bool useCanvas_ = false;
  SDL_Texture* canvas_ = nullptr;  ///< Owned: the frame kept between Draws (UseCanvas).
  int canvasW_ = 0, canvasH_ = 0;
  bool haveLast_ = false;   ///< last_ is what the target shows.
  Viewport lastViewport_;
  std::uint64_t tag_ = 0;   ///< The object being read.
  const SceneObject* cover_ = nullptr;  ///< This frame's cover (FindCover).
  bool reading_ = true;     ///< False while the objects before the cover are passed over.
  std::vector<DrawCmd> list_, last_;
  DirtyRegion dirty_;
  long long lastRedrawn_ = 0;
  std::size_t lastCalls_ = 0;
  std::map<std::string, Color, std::less<>> missing_;  ///< Missing sprites (logged) and their stand-in colours.
};

}  // namespace tb
