#pragma once
#include <SDL.h>

#include <cstdint>
#include <functional>
#include <unordered_map>

namespace tb {

/// Pictures made ready for the software renderer: a part of a texture drawn
/// once at the pixel size, tint and opacity it is shown at, so each frame
/// copies it texel for texel. SDL's software blitters stretch and tint per pixel at
/// ten times the cost of a plain blend; a background, a bar or a panel
/// drawn from its baked copy costs the plain blend (or a straight copy when
/// opaque). Unused copies are dropped after a while, like rasterised texts.
class BakedPictures {
public:
  /// What decides a baked copy's pixels.
  struct Key {
    SDL_Texture* texture;
    SDL_Rect src;
    int w, h;
    Uint8 r, g, b, a;
    int corner;  ///< Nine-slice corner in window pixels (0: stretched whole).
    int slice;   ///< Nine-slice border in source pixels.
    std::uint64_t serial = 0;  ///< Which rasterised text `texture` holds (0: an atlas page, which lives as long as we do).
    bool operator==(const Key& o) const;
  };
  /// Draws the picture over (0, 0, w, h) of the target in force (colour and blending already set).
  using Painter = std::function<void()>;

  explicit BakedPictures(SDL_Renderer* sdl) : sdl_(sdl) {}
  ~BakedPictures();
  BakedPictures(const BakedPictures&) = delete;
  BakedPictures& operator=(const BakedPictures&) = delete;

  /// The baked copy for `key` if there is one (marked as used this frame).
  SDL_Texture* Find(const Key& key);
  /// A new baked copy for `key`, painted by `paint`; null when it cannot be
  /// made or this frame has baked its share already (the caller then draws
  /// the picture the slow way).
  SDL_Texture* Bake(const Key& key, const Painter& paint);

  /// This frame bakes whatever it needs (a whole new screen): the limits per frame are for frames in play.
  void Unlimited() { unlimited_ = true; }
  /// Ends a frame; true when copies were dropped (their textures are gone).
  bool EndFrame();

  std::size_t size() const { return entries_.size(); }
  long long baked() const { return baked_; }

  static constexpr int kBakesPerFrame = 24;                ///< A picture that changes every frame stays on the slow path.
  static constexpr long long kPixelsPerFrame = 4'200'000;  ///< About two screens baked a frame at most.
  static constexpr long long kKeepFrames = 300;       ///< 5 s unseen and a copy goes.
  static constexpr long long kMaxPixels = 24'000'000;  ///< About 96 MB of copies at most.

private:
  struct Hash {
    std::size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* texture = nullptr;
    long long lastUsed = 0;
  };

  SDL_Renderer* sdl_;
  std::unordered_map<Key, Entry, Hash> entries_;
  long long frame_ = 0;
  long long pixels_ = 0;  ///< Pixels held by every copy.
  int bakedThisFrame_ = 0;
  long long pixelsThisFrame_ = 0;
  bool unlimited_ = false;
  long long baked_ = 0;
};

}  // namespace tb
