#pragma once
#include <SDL.h>

#include <map>
#include <string>

#include "engine/SceneObject.h"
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
class Renderer {
public:
  /// A renderer for `sdl`, with the pictures under `assetsDir`/sprites.
  Renderer(SDL_Renderer* sdl, const std::string& assetsDir);
  Renderer(const Renderer&) = delete;
  Renderer& operator=(const Renderer&) = delete;

  /// Clears the target (the letterbox bars black) and draws the tree under
  /// `root` onto the logical screen placed by `viewport`.
  void Draw(const SceneObject& root, const Viewport& viewport);

  TextCache& texts() { return texts_; }
  const SpriteAtlas& atlas() const { return atlas_; }

  static constexpr Color kSliderBack{0.f, 0.f, 0.f, 0.45f};     ///< A bare slider's bar.
  static constexpr Color kSliderShare{0.9f, 0.2f, 0.2f, 1.f};   ///< A bare slider's share.

private:
  void DrawObject(const SceneObject& o, const WorldTransform& t, float fillFactor);
  void DrawPicture(const SceneObject& o, const WorldTransform& t, float fillFactor);
  void DrawText(const SceneObject& o, const WorldTransform& t);
  /// The colour a missing picture stands in with: one per name, light, so a layout reads before its art exists.
  static Color StandInColor(std::string_view sprite);
  /// A sprite over the object's rectangle, its left `fill` part, tinted.
  void DrawQuad(const SpriteAtlas::Sprite& sprite, const WorldTransform& t, Vec2 extent, float fill, Color color);
  /// A sprite with a nine-slice border over the window rectangle (`left`, `top`, `w`, `h`), its left `fill` part:
  /// corners unscaled, edges stretched along themselves, the centre both ways (colour and blending already set).
  void DrawSliced(const SpriteAtlas::Sprite& sprite, float left, float top, float w, float h, float fill);

  SDL_Renderer* sdl_;
  SpriteAtlas atlas_;
  FontSet fonts_;
  TextCache texts_;
  Viewport viewport_;
  std::map<std::string, Color, std::less<>> missing_;  ///< Missing sprites (logged) and their stand-in colours.
};

}  // namespace tb
