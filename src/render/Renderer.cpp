#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/Log.h"

namespace tb {

namespace {

Uint8 Byte(float channel) { return static_cast<Uint8>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f)); }

bool EndsWith(const std::string& s, std::string_view tail) {
  return s.size() >= tail.size() && std::string_view(s).substr(s.size() - tail.size()) == tail;
}

/// The slider's fill child: a direct child picture whose name ends in "Fill".
bool IsFillChild(const SceneObject& child) { return child.picture && EndsWith(child.name(), "Fill"); }

float Share(const SliderView& s) {
  float span = s.maxValue - s.minValue;
  if (!(span > 0)) return s.value >= s.maxValue ? 1.f : 0.f;
  return std::clamp((s.value - s.minValue) / span, 0.f, 1.f);
}

}  // namespace

Renderer::Renderer(SDL_Renderer* sdl, const std::string& assetsDir) : sdl_(sdl), texts_(sdl, fonts_) {
  int n = atlas_.Load(sdl, assetsDir + "/sprites", assetsDir + "/manifest.json");
  LogLine("render: " + std::to_string(n) + " pictures from " + assetsDir + "/sprites on " +
          std::to_string(atlas_.pageCount()) + " textures");
}

void Renderer::Draw(const SceneObject& root, const Viewport& viewport) {
  viewport_ = viewport;
  SDL_RenderSetClipRect(sdl_, nullptr);
  SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
  SDL_RenderClear(sdl_);
  SDL_Rect screen{static_cast<int>(std::lround(viewport.offsetX)), static_cast<int>(std::lround(viewport.offsetY)),
                  static_cast<int>(std::lround(Viewport::kLogicalWidth * viewport.scale)),
                  static_cast<int>(std::lround(Viewport::kLogicalHeight * viewport.scale))};
  SDL_RenderSetClipRect(sdl_, &screen);  // nothing spills into the bars
  DrawObject(root, WorldTransform{root.localPosition, root.scale, root.rotationZ}, 1.f);
  SDL_RenderSetClipRect(sdl_, nullptr);
  texts_.EndFrame();
}

void Renderer::DrawObject(const SceneObject& o, const WorldTransform& t, float fillFactor) {
  if (!o.shown()) return;
  if (o.picture) DrawPicture(o, t, fillFactor);
  float share = 1.f;
  if (o.slider) {
    share = Share(*o.slider);
    bool hasFill = std::any_of(o.children().begin(), o.children().end(), [](const auto& c) { return IsFillChild(*c); });
    if (!hasFill) {
      Vec2 extent = t.Extent(o);
      if (!o.picture) DrawQuad(atlas_.White(), t, extent, 1.f, kSliderBack);
      DrawQuad(atlas_.White(), t, extent, share, kSliderShare);
    }
  }
  if (o.text) DrawText(o, t);
  for (const auto& c : o.children()) DrawObject(*c, t.Child(*c), o.slider && IsFillChild(*c) ? share : 1.f);
}

void Renderer::DrawPicture(const SceneObject& o, const WorldTransform& t, float fillFactor) {
  const PictureView& p = *o.picture;
  Color color = p.color;
  const SpriteAtlas::Sprite* sprite = p.sprite.empty() ? &atlas_.White() : atlas_.Find(p.sprite);
  if (!sprite) {
    auto it = missing_.find(p.sprite);
    if (it == missing_.end()) {
      LogLine("render: no picture named " + p.sprite + " (on " + o.name() + "); drawing a plain rectangle");
      it = missing_.emplace(p.sprite, StandInColor(p.sprite)).first;
    }
    color = {color.r * it->second.r, color.g * it->second.g, color.b * it->second.b, color.a};
    sprite = &atlas_.White();
  }
  DrawQuad(*sprite, t, t.Extent(o), p.fillAmount * fillFactor, color);
}

Color Renderer::StandInColor(std::string_view sprite) {
  // FNV-1a of the name: the same picture always stands in the same colour.
  std::uint32_t h = 2166136261u;
  for (char c : sprite) h = (h ^ static_cast<unsigned char>(c)) * 16777619u;
  auto channel = [&](int shift) { return 0.45f + 0.5f * static_cast<float>((h >> shift) & 0xFF) / 255.f; };
  return {channel(0), channel(8), channel(16), 1.f};
}

void Renderer::DrawQuad(const SpriteAtlas::Sprite& sprite, const WorldTransform& t, Vec2 extent, float fill,
                        Color color) {
  if (!sprite.texture || color.a <= 0.f || !(fill > 0.f) || extent.x <= 0.f || extent.y <= 0.f) return;
  fill = std::min(fill, 1.f);
  Vec2 centre = viewport_.ToWindow(t.position);
  float w = extent.x * viewport_.scale, h = extent.y * viewport_.scale;
  SDL_FRect dst{centre.x - w / 2, centre.y - h / 2, w * fill, h};
  if (&sprite == &atlas_.White() && t.rotation == 0.f) {
    // A plain rectangle is a fill: far cheaper than stretching a texture, above all in software.
    SDL_SetRenderDrawBlendMode(sdl_, color.a < 1.f ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a));
    SDL_RenderFillRectF(sdl_, &dst);
    return;
  }
  SDL_Rect src = sprite.rect;
  if (fill < 1.f) src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.w) * fill)));
  SDL_SetTextureColorMod(sprite.texture, Byte(color.r), Byte(color.g), Byte(color.b));
  SDL_SetTextureAlphaMod(sprite.texture, Byte(color.a));
  // An opaque picture (a background) is copied, not blended: the same pixels, a fraction of the work.
  SDL_SetTextureBlendMode(sprite.texture, sprite.opaque && color.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  int flip = (t.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
  if (t.rotation == 0.f && flip == 0 && sprite.slice > 0) {
    DrawSliced(sprite, dst.x, dst.y, w, h, fill);
  } else if (t.rotation == 0.f && flip == 0) {
    SDL_RenderCopyF(sdl_, sprite.texture, &src, &dst);
  } else {
    SDL_FPoint pivot{w / 2, h / 2};  // the whole rectangle's centre, also for a part-filled bar
    // Our angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
    SDL_RenderCopyExF(sdl_, sprite.texture, &src, &dst, -static_cast<double>(t.rotation), &pivot,
                      static_cast<SDL_RendererFlip>(flip));
  }
}

void Renderer::DrawSliced(const SpriteAtlas::Sprite& sprite, float left, float top, float w, float h, float fill) {
  // Corners at one logical unit per source pixel (the art is drawn for the
  // 1080-wide screen), shrunk alike in both directions when the picture is
  // drawn smaller than two corners, so a rounded corner stays round.
  const float border = static_cast<float>(sprite.slice);
  const float corner = border * std::min({1.f, w / viewport_.scale / (2 * border), h / viewport_.scale / (2 * border)}) *
                       viewport_.scale;
  // Edges on whole window pixels: neighbouring pieces share them, so no seam shows between them.
  const float dx[4] = {std::round(left), std::round(left + corner), std::round(left + w - corner), std::round(left + w)};
  const float dy[4] = {std::round(top), std::round(top + corner), std::round(top + h - corner), std::round(top + h)};
  const SDL_Rect& r = sprite.rect;
  const int sx[4] = {r.x, r.x + sprite.slice, r.x + r.w - sprite.slice, r.x + r.w};
  const int sy[4] = {r.y, r.y + sprite.slice, r.y + r.h - sprite.slice, r.y + r.h};
  // A filled bar keeps its shape and is cut at its fill from the left.
  const float cut = fill < 1.f ? std::round(left + w * fill) : dx[3];
  for (int col = 0; col < 3; ++col) {
    float x0 = dx[col], x1 = std::min(dx[col + 1], cut);
    if (x1 <= x0) continue;
    // A border of half the picture leaves no middle: its edge line of pixels stretches instead.
    int srcW = std::max(1, sx[col + 1] - sx[col]);
    if (x1 < dx[col + 1])  // the piece the cut goes through: its left part
      srcW = std::max(1, static_cast<int>(std::lround(static_cast<float>(srcW) * (x1 - x0) / (dx[col + 1] - x0))));
    for (int row = 0; row < 3; ++row) {
      if (dy[row + 1] <= dy[row]) continue;
      SDL_Rect src{sx[col], sy[row], srcW, std::max(1, sy[row + 1] - sy[row])};
      SDL_FRect dst{x0, dy[row], x1 - x0, dy[row + 1] - dy[row]};
      SDL_RenderCopyF(sdl_, sprite.texture, &src, &dst);
    }
  }
}

void Renderer::DrawText(const SceneObject& o, const WorldTransform& t) {
  const TextView& v = *o.text;
  // An input field shows what was typed through its text view.
  const std::string& shown = v.text.empty() && o.input ? o.input->text : v.text;
  if (shown.empty() || v.color.a <= 0.f) return;
  // Rasterised at the window's pixel size for the font size; the object's own
  // scale (a popping number) stretches the texture instead of rasterising anew.
  int pixelSize = static_cast<int>(std::lround(static_cast<float>(v.fontSize) * viewport_.scale));
  int wrap = o.size.x > 0 ? static_cast<int>(std::lround(o.size.x * viewport_.scale)) : 0;
  const TextCache::Entry* e = texts_.Get(shown, pixelSize, v.bold, wrap, v.align);
  if (!e) return;

  float sx = std::fabs(t.scale.x), sy = std::fabs(t.scale.y);
  float dw = static_cast<float>(e->width) * sx, dh = static_cast<float>(e->height) * sy;
  Vec2 box = t.Extent(o);
  float bw = box.x * viewport_.scale, bh = box.y * viewport_.scale;
  Vec2 centre = viewport_.ToWindow(t.position);
  float dx = v.align == TextView::Align::Left ? 0.f : v.align == TextView::Align::Right ? bw - dw : (bw - dw) / 2;
  float dy = (bh - dh) / 2;
  // Whole pixels, so an unscaled text is copied texel for texel and stays sharp.
  SDL_FRect dst{std::round(centre.x - bw / 2 + dx), std::round(centre.y - bh / 2 + dy), dw, dh};
  SDL_FPoint pivot{bw / 2 - dx, bh / 2 - dy};
  auto copy = [&](const SDL_FRect& at) {
    if (t.rotation == 0.f)
      SDL_RenderCopyF(sdl_, e->texture, nullptr, &at);
    else
      SDL_RenderCopyExF(sdl_, e->texture, nullptr, &at, -static_cast<double>(t.rotation), &pivot, SDL_FLIP_NONE);
  };
  if (v.outline > 0.f) {
    // The rim: the same glyphs in near-black, eight times around the text.
    float r = std::max(1.f, std::round(v.outline * viewport_.scale));
    SDL_SetTextureColorMod(e->texture, 12, 12, 18);
    SDL_SetTextureAlphaMod(e->texture, Byte(v.color.a * 0.85f));
    for (int oy = -1; oy <= 1; ++oy)
      for (int ox = -1; ox <= 1; ++ox)
        if (ox != 0 || oy != 0) copy(SDL_FRect{dst.x + ox * r, dst.y + oy * r, dst.w, dst.h});
  }
  SDL_SetTextureColorMod(e->texture, Byte(v.color.r), Byte(v.color.g), Byte(v.color.b));
  SDL_SetTextureAlphaMod(e->texture, Byte(v.color.a));
  copy(dst);
}

}  // namespace tb
