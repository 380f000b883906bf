/*
 * Keeps a map from a picture's full appearance to a texture already painted that way. A caller
 * asks Find first and, on a miss, Bake, which paints into a new texture within per-frame and total
 * pixel limits. EndFrame must close each frame: it advances the clock that Find and Bake stamp on
 * entries, resets the frame's limits and periodically evicts stale copies.
 */
#include "render/BakedPictures.h"

#include <cstring>

namespace tb {

bool BakedPictures::Key::operator==(const Key& o) const {
  return texture == o.texture && src.x == o.src.x && src.y == o.src.y && src.w == o.src.w && src.h == o.src.h &&
         w == o.w && h == o.h && r == o.r && g == o.g && b == o.b && a == o.a && corner == o.corner && slice == o.slice &&
         serial == o.serial;
}

// The source width and height are left out of the hash; keys differing only there collide and are
// told apart by operator==.
std::size_t BakedPictures::Hash::operator()(const Key& k) const {
  std::uint64_t h = 14695981039346656037ull;
  auto fold = [&](std::uint64_t v) { h = (h ^ v) * 1099511628211ull; };
  fold(reinterpret_cast<std::uintptr_t>(k.texture));
  // The low half goes through uint32_t so that a negative y cannot sign-extend over x's bits.
  fold((static_cast<std::uint64_t>(k.src.x) << 32) | static_cast<std::uint32_t>(k.src.y));
  fold((static_cast<std::uint64_t>(k.w) << 32) | static_cast<std::uint32_t>(k.h));
  fold((static_cast<std::uint64_t>(k.a) << 24) | (static_cast<std::uint64_t>(k.r) << 16) |
       (static_cast<std::uint64_t>(k.g) << 8) | k.b);
  fold((static_cast<std::uint64_t>(k.corner) << 32) | static_cast<std::uint32_t>(k.slice));
  fold(k.serial);
  return static_cast<std::size_t>(h);
}

// The renderer must still exist here, because SDL_DestroyRenderer frees its textures itself.
BakedPictures::~BakedPictures() {
  for (auto& [key, e] : entries_) SDL_DestroyTexture(e.texture);
}

SDL_Texture* BakedPictures::Find(const Key& key) {
  auto it = entries_.find(key);
  if (it == entries_.end()) return nullptr;
  it->second.lastUsed = frame_;
  return it->second.texture;
}

SDL_Texture* BakedPictures::Bake(const Key& key, const Painter& paint) {
  const long long pixels = static_cast<long long>(key.w) * key.h;
  // Two 1920x1080 copies total 4,147,200 pixels and fit in one frame; a third is refused.
  // Unlimited lifts these two limits, but not kMaxPixels below.
  const bool withinFrame = unlimited_ || (bakedThisFrame_ < kBakesPerFrame && pixelsThisFrame_ + pixels <= kPixelsPerFrame);
  if (!withinFrame || pixels <= 0 || pixels_ + pixels > kMaxPixels)
    return nullptr;
  SDL_Texture* t = SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, key.w, key.h);
  if (!t) return nullptr;
  ++bakedThisFrame_;
  pixelsThisFrame_ += pixels;
  ++baked_;
  SDL_Texture* before = SDL_GetRenderTarget(sdl_);
  SDL_Rect clip;
  SDL_RenderGetClipRect(sdl_, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(sdl_);
  SDL_SetRenderTarget(sdl_, t);
  SDL_RenderSetClipRect(sdl_, nullptr);
  // Without blending, the clear writes transparent zeros over the new texture's undefined
  // contents.
  SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
  SDL_RenderClear(sdl_);
  // Copied, not blended: the copy holds the picture's pixels times the tint and opacity.
  SDL_SetTextureColorMod(key.texture, key.r, key.g, key.b);
  SDL_SetTextureAlphaMod(key.texture, key.a);
  SDL_SetTextureBlendMode(key.texture, SDL_BLENDMODE_NONE);
  paint();
  // The target goes back before the clip, so that the saved clip lands on the caller's target
  // rather than on the copy.
  SDL_SetRenderTarget(sdl_, before);
  SDL_RenderSetClipRect(sdl_, clipped ? &clip : nullptr);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  pixels_ += pixels;
  entries_.emplace(key, Entry{t, frame_});
  return t;
}

bool BakedPictures::EndFrame() {
  ++frame_;
  bakedThisFrame_ = 0;
  pixelsThisFrame_ = 0;
  unlimited_ = false;
  // Sweeping only every 60th frame delays eviction: a copy last used at frame 10 survives the
  // sweep at 300 (290 unused) and goes at 360.
  if (frame_ % 60 != 0) return false;
  bool dropped = false;
  for (auto it = entries_.begin(); it != entries_.end();) {
    if (frame_ - it->second.lastUsed > kKeepFrames) {
      SDL_DestroyTexture(it->second.texture);
      // The size comes from the key, so it is subtracted before the entry is erased.
      pixels_ -= static_cast<long long>(it->first.w) * it->first.h;
      it = entries_.erase(it);
      dropped = true;
    } else {
      ++it;
    }
  }
  return dropped;
}

}  // namespace tb
