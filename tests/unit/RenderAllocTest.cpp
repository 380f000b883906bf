// A drawn frame with nothing changed allocates nothing: the text cache is
// looked up without building keys, the tree is walked without lists, and
// missing pictures are logged once. Counted with a global operator new that
// counts only while a test asks it to.
#include <gtest/gtest.h>

#include <SDL.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "GameFixture.h"
#include "render/Screenshot.h"

namespace {
thread_local bool gCounting = false;
std::atomic<long long> gNews{0};
std::atomic<long long> gSdlAllocs{0};

SDL_malloc_func gMalloc;
SDL_calloc_func gCalloc;
SDL_realloc_func gRealloc;
SDL_free_func gFree;
void* CountMalloc(size_t n) {
  if (gCounting) ++gSdlAllocs;
  return gMalloc(n);
}
void* CountCalloc(size_t n, size_t size) {
  if (gCounting) ++gSdlAllocs;
  return gCalloc(n, size);
}
void* CountRealloc(void* p, size_t n) {
  if (gCounting) ++gSdlAllocs;
  return gRealloc(p, n);
}
}  // namespace

// Every form of the plain, array and nothrow operators is replaced, so each
// new and its delete come from the same pair (a sanitizer checks that they match).
void* operator new(std::size_t n) {
  if (gCounting) ++gNews;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept {
  if (gCounting) ++gNews;
  return std::malloc(n ? n : 1);
}
void* operator new[](std::size_t n, const std::nothrow_t& t) noexcept { return operator new(n, t); }
// Out of line, so the compiler never sees free() meet a pointer from operator new.
__attribute__((noinline)) void operator delete(void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
__attribute__((noinline)) void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }

namespace tb {
namespace {

/// Counts C++ and SDL allocations for its lifetime.
struct Counting {
  Counting() {
    SDL_GetMemoryFunctions(&gMalloc, &gCalloc, &gRealloc, &gFree);
    SDL_SetMemoryFunctions(CountMalloc, CountCalloc, CountRealloc, gFree);  // the same free: mixing is safe
    gNews = 0;
    gSdlAllocs = 0;
    gCounting = true;
  }
  ~Counting() {
    gCounting = false;
    SDL_SetMemoryFunctions(gMalloc, gCalloc, gRealloc, gFree);
  }
};

class RenderAlloc : public test::GameFixture {};

TEST_F(RenderAlloc, AnUnchangedBattleFrameAllocatesNothing) {
  Frames(60);
  OffscreenFrame frame;
  std::string error;
  ASSERT_TRUE(frame.ok(error)) << error;
  frame.Render(scene().root());  // the first frame rasterises the texts and logs what is missing
  frame.Render(scene().root());
  long long news = 0, sdl = 0;
  {
    Counting counting;
    frame.Render(scene().root());
    news = gNews;
    sdl = gSdlAllocs;
  }
  EXPECT_EQ(news, 0);
  // SDL's software renderer allocates inside itself (a tint change remaps the
  // atlas surface, a rotation makes a scratch surface): shown, not asserted.
  RecordProperty("sdl_allocations", static_cast<int>(sdl));
}

TEST_F(RenderAlloc, TheCounterSeesAllocations) {
  Counting counting;
  auto* p = new std::string(100, 'x');  // beyond the short-string buffer
  delete p;
  EXPECT_GE(gNews.load(), 2);
}

}  // namespace
}  // namespace tb
