#include "render/Renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <set>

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

Renderer::Renderer(SDL_Renderer* sdl, const std::string& assetsDir, bool keepsFrame, PictureLoader* pictures)
    : sdl_(sdl), texts_(sdl, fonts_), baked_(sdl), keepsFrame_(keepsFrame) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(sdl, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  int n = pictures ? atlas_.Adopt(sdl, pictures->TakeAtlas())
                   : atlas_.Load(sdl, assetsDir + "/sprites", assetsDir + "/manifest.json");
  atlas_.UseLoader(pictures);
  LogLine("render: " + std::to_string(n) + " pictures from " + assetsDir + "/sprites, " +
          std::to_string(n - static_cast<int>(atlas_.onDemandCount())) + " packed on " +
          std::to_string(atlas_.pageCount()) + " textures, the rest loaded when first drawn");
}

Renderer::~Renderer() {
  if (canvas_) SDL_DestroyTexture(canvas_);
}

void Renderer::PicturesOf(const SceneObject& root, std::vector<std::string>& shown, std::vector<std::string>& hidden) {
  std::set<std::string_view> seenShown, seenHidden;
  auto walk = [&](auto& self, const SceneObject& o, bool visible) -> void {
    visible = visible && o.shown();
    if (o.picture && !o.picture->sprite.empty()) {
      if (visible && seenShown.insert(o.picture->sprite).second) shown.push_back(o.picture->sprite);
      if (!visible && seenHidden.insert(o.picture->sprite).second) hidden.push_back(o.picture->sprite);
    }
    for (const auto& c : o.children()) self(self, *c, visible);
  };
  walk(walk, root, true);
  // A picture both hidden somewhere and shown elsewhere counts as shown.
  hidden.erase(std::remove_if(hidden.begin(), hidden.end(), [&](const std::string& n) { return seenShown.count(n) > 0; }),
               hidden.end());
}

void Renderer::DecodeAhead(const SceneObject& root) {
  if (!atlas_.loader()) return;
  std::vector<std::string> shown, hidden;
  PicturesOf(root, shown, hidden);
  auto loaded = [&](const std::string& n) { return !atlas_.WaitsToLoad(n); };
  shown.erase(std::remove_if(shown.begin(), shown.end(), loaded), shown.end());
  hidden.erase(std::remove_if(hidden.begin(), hidden.end(), loaded), hidden.end());
  atlas_.loader()->AheadScene(shown, hidden);
}

bool Renderer::UseCanvas() {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(sdl_, &info) != 0 || !(info.flags & SDL_RENDERER_TARGETTEXTURE)) return false;
  useCanvas_ = true;
  haveLast_ = false;
  return true;
}

bool Renderer::ReadyCanvas() {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(sdl_, &w, &h);
  if (canvas_ && (w != canvasW_ || h != canvasH_)) {
    SDL_DestroyTexture(canvas_);
    canvas_ = nullptr;
  }
  if (!canvas_) {
    canvas_ = w > 0 && h > 0 ? SDL_CreateTexture(sdl_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h) : nullptr;
    if (!canvas_) {
      LogLine(std::string("render: cannot keep the frame in a texture (") + SDL_GetError() + "); drawing every frame whole");
      useCanvas_ = false;
      return false;
    }
    // Copied out texel for texel, over whatever the output held.
    SDL_SetTextureBlendMode(canvas_, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(canvas_, SDL_ScaleModeNearest);
    canvasW_ = w;
    canvasH_ = h;
    haveLast_ = false;
  }
  return true;
}

void Renderer::Draw(const SceneObject& root, const Viewport& viewport) {
  viewport_ = viewport;
  // Into a texture of someone else's (a screenshot) the frame is drawn whole, and the canvas then redrawn whole.
  const bool onCanvas = useCanvas_ && SDL_GetRenderTarget(sdl_) == nullptr && ReadyCanvas();
  list_.clear();
  if (!haveLast_) baked_.Unlimited();  // a new screen is drawn whole anyway
  SDL_Rect screen{static_cast<int>(std::lround(viewport.offsetX)), static_cast<int>(std::lround(viewport.offsetY)),
                  static_cast<int>(std::lround(Viewport::kLogicalWidth * viewport.scale)),
                  static_cast<int>(std::lround(Viewport::kLogicalHeight * viewport.scale))};
  const WorldTransform rootTransform{root.localPosition, root.scale, root.rotationZ};
  cover_ = FindCover(root, rootTransform, 1.f, screen);
  reading_ = cover_ == nullptr;
  DrawObject(root, rootTransform, 1.f, 0);
  if (cover_ && (!reading_ || std::none_of(list_.begin(), list_.end(), [&](const DrawCmd& c) { return Covers(c, screen); }))) {
    // The cover did not come out covering after all: everything is read.
    list_.clear();
    cover_ = nullptr;
    reading_ = true;
    DrawObject(root, rootTransform, 1.f, 0);
  }
  if (onCanvas) SDL_SetRenderTarget(sdl_, canvas_);
  Issue(screen, keepsFrame_ || onCanvas);
  if (onCanvas) {
    SDL_SetRenderTarget(sdl_, nullptr);
    SDL_RenderCopy(sdl_, canvas_, nullptr, nullptr);
  }
  std::swap(list_, last_);
  // A dropped texture may come back at the same address with other pixels: then the next frame redraws all.
  const bool textsDropped = texts_.EndFrame();
  const bool picturesDropped = baked_.EndFrame();
  const bool sourcesDropped = atlas_.EndFrame();
  if (textsDropped || picturesDropped || sourcesDropped) haveLast_ = false;
}

void Renderer::Issue(const SDL_Rect& screen, bool keeps) {
  // What the last opaque full-screen picture covers is never seen.
  std::size_t first = 0;
  for (std::size_t i = list_.size(); i-- > 0;) {
    if (Covers(list_[i], screen)) {
      first = i;
      break;
    }
  }
  const bool covered = first > 0 || (!list_.empty() && Covers(list_[0], screen));
  lastCalls_ = 0;
  const bool sameView = haveLast_ && lastViewport_.scale == viewport_.scale &&
                        lastViewport_.offsetX == viewport_.offsetX && lastViewport_.offsetY == viewport_.offsetY;
  if (keeps && sameView) {
    lastRedrawn_ = 0;
    for (const SDL_Rect& r : dirty_.Between(last_, list_, screen)) {
      lastRedrawn_ += static_cast<long long>(r.w) * r.h;
      if (!covered) {
        SDL_RenderSetClipRect(sdl_, &r);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
        SDL_RenderFillRect(sdl_, &r);
      }
      IssueWithin(first, &r);
    }
  } else {
    SDL_RenderSetClipRect(sdl_, nullptr);
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(sdl_, &outW, &outH);
    // The letterbox bars are black; the screen itself only when nothing opaque covers it.
    if (!covered || outW != screen.w || outH != screen.h) {
      SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
      SDL_RenderClear(sdl_);
    }
    lastRedrawn_ = static_cast<long long>(screen.w) * screen.h;
    IssueWithin(first, &screen);  // nothing spills into the bars
  }
  SDL_RenderSetClipRect(sdl_, nullptr);
  haveLast_ = keeps;
  lastViewport_ = viewport_;
}

void Renderer::IssueWithin(std::size_t first, const SDL_Rect* clip) {
  SDL_RenderSetClipRect(sdl_, clip);
  for (std::size_t i = first; i < list_.size(); ++i) {
    if (clip && !SDL_HasIntersection(&list_[i].bounds, clip)) continue;
    list_[i].Issue(sdl_);
    ++lastCalls_;
  }
}

void Renderer::Push(DrawCmd cmd) {
  cmd.tag = tag_;
  if (cmd.kind == DrawCmd::Kind::CopyEx && cmd.angle != 0) {
    // The turned rectangle's corners about the pivot, and what holds them.
    const double rad = cmd.angle * 3.14159265358979323846 / 180;
    const float c = static_cast<float>(std::cos(rad)), s = static_cast<float>(std::sin(rad));
    const float px = cmd.dst.x + cmd.pivot.x, py = cmd.dst.y + cmd.pivot.y;
    float minX = px, maxX = px, minY = py, maxY = py;
    for (float cx : {cmd.dst.x, cmd.dst.x + cmd.dst.w})
      for (float cy : {cmd.dst.y, cmd.dst.y + cmd.dst.h}) {
        const float x = px + (cx - px) * c - (cy - py) * s, y = py + (cx - px) * s + (cy - py) * c;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    cmd.bounds = {static_cast<int>(std::floor(minX)) - 2, static_cast<int>(std::floor(minY)) - 2,
                  static_cast<int>(std::ceil(maxX - minX)) + 4, static_cast<int>(std::ceil(maxY - minY)) + 4};
  } else {
    const int x0 = static_cast<int>(std::floor(cmd.dst.x)), y0 = static_cast<int>(std::floor(cmd.dst.y));
    const int x1 = static_cast<int>(std::ceil(cmd.dst.x + cmd.dst.w)), y1 = static_cast<int>(std::ceil(cmd.dst.y + cmd.dst.h));
    cmd.bounds = {x0, y0, x1 - x0, y1 - y0};
  }
  list_.push_back(cmd);
}

bool Renderer::Covers(const DrawCmd& c, const SDL_Rect& screen) {
  return c.kind != DrawCmd::Kind::CopyEx && c.blend == SDL_BLENDMODE_NONE && c.a == 255 &&
         SDL_RectEquals(&c.bounds, &screen) == SDL_TRUE;
}

const SceneObject* Renderer::FindCover(const SceneObject& o, const WorldTransform& t, float fillFactor,
                                       const SDL_Rect& screen) {
  if (!o.shown()) return nullptr;
  // Last drawn first: the children, then the object's own picture (its slider and text never cover).
  const float share = o.slider ? Share(*o.slider) : 1.f;
  const auto& children = o.children();
  for (std::size_t i = children.size(); i-- > 0;) {
    const SceneObject& c = *children[i];
    if (const SceneObject* found = FindCover(c, t.Child(c), o.slider && IsFillChild(c) ? share : 1.f, screen))
      return found;
  }
  if (!o.picture) return nullptr;
  // Only a picture the screen's size can cover it: the others are passed over unread.
  const Vec2 extent = t.Extent(o);
  if (extent.x * viewport_.scale < static_cast<float>(screen.w) - 1 ||
      extent.y * viewport_.scale < static_cast<float>(screen.h) - 1)
    return nullptr;
  // Only an opaque picture, untouched by tint alpha, turning or mirroring, can cover it. (Finding the
  // sprite may load it: anything on top of the cover is drawn anyway.)
  const PictureView& p = *o.picture;
  const SpriteAtlas::Sprite* sprite = p.sprite.empty() ? &atlas_.White() : atlas_.Find(p.sprite);
  const bool opaque = !sprite || (sprite->flat ? sprite->flatColor.a == 255 : sprite->opaque);
  if (!opaque || p.color.a < 1.f || p.fillAmount * fillFactor < 1.f || t.rotation != 0.f || t.scale.x < 0 ||
      t.scale.y < 0)
    return nullptr;
  // Read as it will be drawn (baking a cover wastes nothing: it is drawn).
  const std::size_t before = list_.size();
  DrawPicture(o, t, fillFactor);
  const bool covers = std::any_of(list_.begin() + static_cast<std::ptrdiff_t>(before), list_.end(),
                                  [&](const DrawCmd& c) { return Covers(c, screen); });
  list_.resize(before);
  return covers ? &o : nullptr;
}

void Renderer::DrawObject(const SceneObject& o, const WorldTransform& t, float fillFactor, std::uint64_t tag) {
  if (!o.shown()) return;
  if (&o == cover_) reading_ = true;  // from the cover on, everything is drawn
  tag_ = tag;
  const float share = o.slider ? Share(*o.slider) : 1.f;
  if (reading_) {
    if (o.picture) DrawPicture(o, t, fillFactor);
    if (o.slider) {
      bool hasFill = std::any_of(o.children().begin(), o.children().end(), [](const auto& c) { return IsFillChild(*c); });
      if (!hasFill) {
        Vec2 extent = t.Extent(o);
        if (!o.picture) DrawQuad(atlas_.White(), t, extent, 1.f, kSliderBack);
        DrawQuad(atlas_.White(), t, extent, share, kSliderShare);
      }
    }
    if (o.text) DrawText(o, t);
  }
  // An object is known by its address and its place among its siblings: a
  // reordered sibling is redrawn even where it looks the same.
  std::uint64_t index = 0;
  for (const auto& c : o.children()) {
    const std::uint64_t childTag = reinterpret_cast<std::uintptr_t>(c.get()) * 1315423911ull + index++;
    DrawObject(*c, t.Child(*c), o.slider && IsFillChild(*c) ? share : 1.f, childTag);
  }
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
  if (sprite.flat && t.rotation == 0.f) {
    // A plain rectangle is a fill: far cheaper than stretching a texture, above all in software.
    const SDL_Color& f = sprite.flatColor;
    color = {color.r * f.r / 255.f, color.g * f.g / 255.f, color.b * f.b / 255.f, color.a * f.a / 255.f};
    DrawCmd cmd;
    cmd.kind = DrawCmd::Kind::Fill;
    cmd.dst = dst;
    cmd.r = Byte(color.r), cmd.g = Byte(color.g), cmd.b = Byte(color.b), cmd.a = Byte(color.a);
    cmd.blend = cmd.a < 255 ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE;
    if (cmd.a == 0) return;
    if (software_ && cmd.a < 255) {
      // SDL's software fill blends a pixel at four times the cost of a texture blend: a veil is a baked block,
      // a band of rows copied down the veil (a screen-sized block of one colour would hold 7 MB).
      constexpr int kBandRows = 64;
      const float x0 = std::round(dst.x), y0 = std::round(dst.y);
      const int bw = static_cast<int>(std::round(dst.x + dst.w) - x0), bh = static_cast<int>(std::round(dst.y + h) - y0);
      if (SDL_Texture* band = Baked(atlas_.White(), atlas_.White().rect, bw, std::min(bh, kBandRows), color, 0)) {
        cmd.kind = DrawCmd::Kind::Copy;
        cmd.texture = band;
        cmd.r = cmd.g = cmd.b = cmd.a = 255;
        for (int top = 0; top < bh; top += kBandRows) {
          const int rows = std::min(kBandRows, bh - top);
          cmd.src = {0, 0, bw, rows};
          cmd.dst = {x0, y0 + static_cast<float>(top), static_cast<float>(bw), static_cast<float>(rows)};
          Push(cmd);
        }
        return;
      }
    }
    Push(cmd);
    return;
  }
  int flip = (t.scale.x < 0 ? SDL_FLIP_HORIZONTAL : 0) | (t.scale.y < 0 ? SDL_FLIP_VERTICAL : 0);
  DrawCmd cmd;
  cmd.texture = sprite.texture;
  cmd.r = Byte(color.r), cmd.g = Byte(color.g), cmd.b = Byte(color.b), cmd.a = Byte(color.a);
  // An opaque picture (a background) is copied, not blended: the same pixels, a fraction of the work.
  cmd.blend = sprite.opaque && color.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  if (t.rotation == 0.f && flip == 0) {
    if (software_) {
      // Whole window pixels, so the baked copy lands texel for texel.
      const float x0 = std::round(dst.x), y0 = std::round(dst.y);
      const int bw = static_cast<int>(std::round(dst.x + w) - x0), bh = static_cast<int>(std::round(dst.y + h) - y0);
      const float corner = sprite.slice > 0 ? SliceCorner(sprite, w, h) : 0.f;
      if (SDL_Texture* baked = Baked(sprite, sprite.rect, bw, bh, color, corner)) {
        const int cut = fill < 1.f ? std::max(1, static_cast<int>(std::lround(static_cast<float>(bw) * fill))) : bw;
        cmd.kind = DrawCmd::Kind::Copy;
        cmd.texture = baked;
        cmd.src = {0, 0, cut, bh};
        cmd.dst = {x0, y0, static_cast<float>(cut), static_cast<float>(bh)};
        cmd.r = cmd.g = cmd.b = cmd.a = 255;
        Push(cmd);
        return;
      }
    }
    if (sprite.slice > 0) {
      DrawSliced(sprite, dst.x, dst.y, w, h, fill, color);
      return;
    }
  }
  SDL_Rect src = sprite.rect;
  if (fill < 1.f) src.w = std::max(1, static_cast<int>(std::lround(static_cast<float>(src.w) * fill)));
  cmd.src = src;
  cmd.dst = dst;
  if (t.rotation == 0.f && flip == 0) {
    cmd.kind = DrawCmd::Kind::Copy;
  } else {
    cmd.kind = DrawCmd::Kind::CopyEx;
    cmd.pivot = {w / 2, h / 2};  // the whole rectangle's centre, also for a part-filled bar
    // Our angles turn counter-clockwise with y up; SDL's turn clockwise with y down.
    cmd.angle = -static_cast<double>(t.rotation);
    cmd.flip = static_cast<SDL_RendererFlip>(flip);
  }
  Push(cmd);
}

SDL_Texture* Renderer::Baked(const SpriteAtlas::Sprite& sprite, const SDL_Rect& src, int w, int h, Color color,
                             float corner, std::uint64_t serial) {
  // Worth it for what is stretched, tinted or sliced and not tiny; a small picture is cheap either way.
  constexpr long long kMinPixels = 1024;
  const Uint8 r = Byte(color.r), g = Byte(color.g), b = Byte(color.b), a = Byte(color.a);
  const bool plain = sprite.slice == 0 && w == src.w && h == src.h && r == 255 && g == 255 && b == 255 && a == 255;
  if (plain || static_cast<long long>(w) * h < kMinPixels || w <= 0 || h <= 0) return nullptr;
  BakedPictures::Key key{sprite.texture, src, w, h, r, g, b, a, static_cast<int>(std::lround(corner * 64)),
                          sprite.slice, serial};
  if (SDL_Texture* t = baked_.Find(key)) return t;
  return baked_.Bake(key, [&] {
    if (sprite.slice > 0) {
      ForEachSlice(sprite, 0, 0, static_cast<float>(w), static_cast<float>(h), 1.f, corner,
                   [&](const SDL_Rect& s, const SDL_FRect& d) { SDL_RenderCopyF(sdl_, sprite.texture, &s, &d); });
    } else {
      SDL_Rect whole{0, 0, w, h};
      SDL_RenderCopy(sdl_, sprite.texture, &src, &whole);
    }
  });
}

float Renderer::SliceCorner(const SpriteAtlas::Sprite& sprite, float w, float h) const {
  // Corners at one logical unit per source pixel (the art is drawn for the
  // 1080-wide screen), shrunk alike in both directions when the picture is
  // drawn smaller than two corners, so a rounded corner stays round.
  const float border = static_cast<float>(sprite.slice);
  return border * std::min({1.f, w / viewport_.scale / (2 * border), h / viewport_.scale / (2 * border)}) *
         viewport_.scale;
}

template <class Piece>
void Renderer::ForEachSlice(const SpriteAtlas::Sprite& sprite, float left, float top, float w, float h, float fill,
                            float corner, Piece piece) const {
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
      piece(SDL_Rect{sx[col], sy[row], srcW, std::max(1, sy[row + 1] - sy[row])},
            SDL_FRect{x0, dy[row], x1 - x0, dy[row + 1] - dy[row]});
    }
  }
}

void Renderer::DrawSliced(const SpriteAtlas::Sprite& sprite, float left, float top, float w, float h, float fill,
                          Color color) {
  DrawCmd cmd;
  cmd.kind = DrawCmd::Kind::Copy;
  cmd.texture = sprite.texture;
  cmd.r = Byte(color.r), cmd.g = Byte(color.g), cmd.b = Byte(color.b), cmd.a = Byte(color.a);
  cmd.blend = sprite.opaque && color.a >= 1.f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND;
  ForEachSlice(sprite, left, top, w, h, fill, SliceCorner(sprite, w, h), [&](const SDL_Rect& src, const SDL_FRect& dst) {
    cmd.src = src;
    cmd.dst = dst;
    Push(cmd);
  });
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
  if (v.minFontSize > 0 && o.size.y > 0) {
    // Too long for its box at its size: the largest size down to the smallest allowed that fits.
    const int smallest = std::max(1, static_cast<int>(std::lround(static_cast<float>(v.minFontSize) * viewport_.scale)));
    pixelSize = texts_.FittingSize(shown, pixelSize, smallest, v.bold, wrap,
                                   static_cast<int>(std::lround(o.size.y * viewport_.scale)));
  }
  const int rim = v.outline > 0.f ? std::max(1, static_cast<int>(std::lround(v.outline * viewport_.scale))) : 0;
  const TextCache::Entry* e = texts_.Get(shown, pixelSize, v.bold, wrap, v.align, rim);
  if (!e) return;

  // The rim widens the texture on every side; the glyphs stay where they were.
  float sx = std::fabs(t.scale.x), sy = std::fabs(t.scale.y);
  float dw = static_cast<float>(e->width - 2 * rim) * sx, dh = static_cast<float>(e->height - 2 * rim) * sy;
  Vec2 box = t.Extent(o);
  float bw = box.x * viewport_.scale, bh = box.y * viewport_.scale;
  Vec2 centre = viewport_.ToWindow(t.position);
  float dx = v.align == TextView::Align::Left ? 0.f : v.align == TextView::Align::Right ? bw - dw : (bw - dw) / 2;
  float dy = (bh - dh) / 2;
  // Whole pixels, so an unscaled text is copied texel for texel and stays sharp.
  const float rx = static_cast<float>(rim) * sx, ry = static_cast<float>(rim) * sy;
  SDL_FRect dst{std::round(centre.x - bw / 2 + dx) - rx, std::round(centre.y - bh / 2 + dy) - ry,
                static_cast<float>(e->width) * sx, static_cast<float>(e->height) * sy};
  DrawCmd cmd;
  cmd.texture = e->texture;
  cmd.src = {0, 0, e->width, e->height};
  cmd.dst = dst;
  cmd.r = Byte(v.color.r), cmd.g = Byte(v.color.g), cmd.b = Byte(v.color.b), cmd.a = Byte(v.color.a);
  cmd.blend = SDL_BLENDMODE_BLEND;
  if (t.rotation != 0.f) {
    cmd.kind = DrawCmd::Kind::CopyEx;
    cmd.angle = -static_cast<double>(t.rotation);
    cmd.pivot = {bw / 2 - dx + rx, bh / 2 - dy + ry};
  } else {
    cmd.kind = DrawCmd::Kind::Copy;
    if (software_ && sx == 1.f && sy == 1.f) {
      // A tinted text from its copy in that colour: a plain blend instead of a tinted one.
      SpriteAtlas::Sprite glyphs{e->texture, cmd.src};
      if (SDL_Texture* baked = Baked(glyphs, cmd.src, e->width, e->height, v.color, 0, e->serial)) {
        cmd.texture = baked;
        cmd.r = cmd.g = cmd.b = cmd.a = 255;
      }
    }
  }
  Push(cmd);
}

}  // namespace tb
