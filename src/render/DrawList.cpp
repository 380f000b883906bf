#include "render/DrawList.h"

#include <algorithm>
#include <cstring>

namespace tb {

namespace {

/// FNV-1a over the bytes of a value, folded into `h`.
template <class T>
void Fold(std::uint64_t& h, const T& v) {
  unsigned char bytes[sizeof(T)];
  std::memcpy(bytes, &v, sizeof(T));
  for (unsigned char c : bytes) h = (h ^ c) * 1099511628211ull;
}

long long Area(const SDL_Rect& r) { return static_cast<long long>(r.w) * r.h; }

SDL_Rect Union(const SDL_Rect& a, const SDL_Rect& b) {
  SDL_Rect u;
  SDL_UnionRect(&a, &b, &u);
  return u;
}

}  // namespace

std::uint64_t DrawCmd::Signature() const {
  std::uint64_t h = 14695981039346656037ull;
  Fold(h, kind);
  Fold(h, texture);
  Fold(h, src);
  Fold(h, dst);
  Fold(h, r);
  Fold(h, g);
  Fold(h, b);
  Fold(h, a);
  Fold(h, blend);
  Fold(h, angle);
  Fold(h, pivot);
  Fold(h, flip);
  Fold(h, tag);
  return h;
}

void DrawCmd::Issue(SDL_Renderer* sdl) const {
  switch (kind) {
    case Kind::Fill:
      SDL_SetRenderDrawBlendMode(sdl, blend);
      SDL_SetRenderDrawColor(sdl, r, g, b, a);
      SDL_RenderFillRectF(sdl, &dst);
      break;
    case Kind::Copy:
    case Kind::CopyEx:
      SDL_SetTextureColorMod(texture, r, g, b);
      SDL_SetTextureAlphaMod(texture, a);
      SDL_SetTextureBlendMode(texture, blend);
      if (kind == Kind::Copy)
        SDL_RenderCopyF(sdl, texture, &src, &dst);
      else
        SDL_RenderCopyExF(sdl, texture, &src, &dst, angle, &pivot, flip);
      break;
  }
}

const std::vector<SDL_Rect>& DirtyRegion::Between(const std::vector<DrawCmd>& before, const std::vector<DrawCmd>& after,
                                                  const SDL_Rect& screen) {
  rects_.clear();
  auto sorted = [](std::vector<std::pair<std::uint64_t, std::uint32_t>>& out, const std::vector<DrawCmd>& cmds) {
    out.clear();
    for (std::uint32_t i = 0; i < cmds.size(); ++i) out.emplace_back(cmds[i].Signature(), i);
    std::sort(out.begin(), out.end());
  };
  sorted(a_, before);
  sorted(b_, after);
  // A merge walk: what only one side has is what changed.
  std::size_t i = 0, j = 0;
  while (i < a_.size() || j < b_.size()) {
    if (j == b_.size() || (i < a_.size() && a_[i].first < b_[j].first)) {
      Add(before[a_[i++].second].bounds, screen);
    } else if (i == a_.size() || b_[j].first < a_[i].first) {
      Add(after[b_[j++].second].bounds, screen);
    } else {
      ++i;
      ++j;
    }
  }
  Merge();
  return rects_;
}

void DirtyRegion::Add(const SDL_Rect& r, const SDL_Rect& screen) {
  SDL_Rect clipped;
  if (SDL_IntersectRect(&r, &screen, &clipped)) rects_.push_back(clipped);
}

void DirtyRegion::Merge() {
  // Past a few dozen changes (a new screen) one rectangle around them all is cheaper than merging.
  if (rects_.size() > 48) {
    SDL_Rect all = rects_[0];
    for (const SDL_Rect& r : rects_) all = Union(all, r);
    rects_.assign(1, all);
    return;
  }
  // Overlapping rectangles, or neighbours whose union wastes little, become one:
  // a pixel is then redrawn once however many changes cover it.
  bool merged = true;
  while (merged) {
    merged = false;
    for (std::size_t i = 0; i < rects_.size() && !merged; ++i)
      for (std::size_t j = i + 1; j < rects_.size() && !merged; ++j) {
        SDL_Rect u = Union(rects_[i], rects_[j]);
        if (SDL_HasIntersection(&rects_[i], &rects_[j]) || Area(u) <= (Area(rects_[i]) + Area(rects_[j])) * 5 / 4) {
          rects_[i] = u;
          rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(j));
          merged = true;
        }
      }
  }
  // Too many pieces: join the pair whose union grows least, until few are left.
  while (rects_.size() > kMaxRects) {
    std::size_t bi = 0, bj = 1;
    long long best = -1;
    for (std::size_t i = 0; i < rects_.size(); ++i)
      for (std::size_t j = i + 1; j < rects_.size(); ++j) {
        long long growth = Area(Union(rects_[i], rects_[j])) - Area(rects_[i]) - Area(rects_[j]);
        if (best < 0 || growth < best) {
          best = growth;
          bi = i;
          bj = j;
        }
      }
    rects_[bi] = Union(rects_[bi], rects_[bj]);
    rects_.erase(rects_.begin() + static_cast<std::ptrdiff_t>(bj));
  }
}

}  // namespace tb
