// The text cache: a text is rasterised once and drawn from its texture until
// it changes or goes unseen for a while; colour is a tint, not a new texture.
#include <gtest/gtest.h>

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "ScratchDir.h"
#include "engine/SceneObject.h"
#include "render/Renderer.h"
#include "render/TextCache.h"

namespace tb {
namespace {

/// A software renderer on a small surface, with fonts and a text cache.
class RenderText : public ::testing::Test {
protected:
  RenderText() {
    surface = SDL_CreateRGBSurfaceWithFormat(0, 540, 960, 32, SDL_PIXELFORMAT_ARGB8888);
    sdl = SDL_CreateSoftwareRenderer(surface);
  }
  ~RenderText() override {
    SDL_DestroyRenderer(sdl);
    SDL_FreeSurface(surface);
  }
  SDL_Surface* surface = nullptr;
  SDL_Renderer* sdl = nullptr;
};

TEST_F(RenderText, TheSameTextIsRasterisedOnce) {
  FontSet fonts;
  TextCache cache(sdl, fonts);
  const std::string gold = "1,234A";
  const TextCache::Entry* a = cache.Get(gold, 40, false, 0, TextView::Align::Center);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, 0);
  cache.EndFrame();
  EXPECT_EQ(cache.Get(gold, 40, false, 0, TextView::Align::Center), a);
  EXPECT_EQ(cache.rasterised(), 1);

  // Each of these decides other pixels, so each is a texture of its own.
  const std::string other = "1,235A";
  cache.Get(other, 40, false, 0, TextView::Align::Center);
  cache.Get(gold, 41, false, 0, TextView::Align::Center);
  cache.Get(gold, 40, true, 0, TextView::Align::Center);
  cache.Get(gold, 40, false, 300, TextView::Align::Center);
  EXPECT_EQ(cache.rasterised(), 5);
  EXPECT_EQ(cache.size(), 5u);
  EXPECT_EQ(cache.Get("", 40, false, 0, TextView::Align::Center), nullptr);  // nothing to draw
}

TEST_F(RenderText, WrapsToItsWidthAndDrawsKorean) {
  FontSet fonts;
  TextCache cache(sdl, fonts);
  const std::string line = "보스를 처치하면 다음 스테이지가 열립니다";
  const TextCache::Entry* one = cache.Get(line, 40, false, 0, TextView::Align::Center);
  ASSERT_NE(one, nullptr);
  const TextCache::Entry* wrapped = cache.Get(line, 40, false, one->width / 2, TextView::Align::Center);
  ASSERT_NE(wrapped, nullptr);
  EXPECT_LE(wrapped->width, one->width / 2);
  EXPECT_GE(wrapped->height, one->height * 2 - 4);
  const TextCache::Entry* roomy = cache.Get(line, 40, false, one->width + 10, TextView::Align::Center);
  EXPECT_EQ(roomy->height, one->height);  // it fits: one line
}

TEST_F(RenderText, UnseenTextsAreDroppedAfterAWhile) {
  FontSet fonts;
  TextCache cache(sdl, fonts);
  const std::string kept = "kept", dropped = "dropped";
  cache.Get(dropped, 40, false, 0, TextView::Align::Center);
  for (long long i = 0; i < TextCache::kKeepFrames + TextCache::kSweepFrames; ++i) {
    cache.Get(kept, 40, false, 0, TextView::Align::Center);
    cache.EndFrame();
  }
  EXPECT_EQ(cache.size(), 1u);
  cache.Get(dropped, 40, false, 0, TextView::Align::Center);
  EXPECT_EQ(cache.rasterised(), 3);  // "dropped" had to be made again
}

TEST_F(RenderText, AColourChangeTintsTheSameTexture) {
  test::ScratchDir assets;
  Renderer renderer(sdl, assets.Path());
  SceneObject root("Main");
  SceneObject& label = root.AddChild("Price");
  label.size = {540, 200};
  label.text = TextView{"Gold", {1, 0, 0, 1}, 120, true, TextView::Align::Center};
  // The brightest red and green over the frame (the background is black).
  auto strongest = [&] {
    SDL_RenderFlush(sdl);
    Uint32 r = 0, g = 0;
    for (int y = 0; y < surface->h; ++y)
      for (int x = 0; x < surface->w; ++x) {
        Uint32 p = reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(surface->pixels) + y * surface->pitch)[x];
        r = std::max(r, (p >> 16) & 0xFF);
        g = std::max(g, (p >> 8) & 0xFF);
      }
    return std::pair{r, g};
  };

  renderer.Draw(root, Viewport::Fit(540, 960));
  auto [redR, redG] = strongest();
  label.text->color = {0, 1, 0, 1};  // affordable now: the button's text turns green
  renderer.Draw(root, Viewport::Fit(540, 960));
  auto [greenR, greenG] = strongest();
  renderer.Draw(root, Viewport::Fit(540, 960));

  EXPECT_EQ(renderer.texts().rasterised(), 1);
  EXPECT_GT(redR, 200u);
  EXPECT_EQ(redG, 0u);
  EXPECT_GT(greenG, 200u);
  EXPECT_EQ(greenR, 0u);

  label.text->text = "Gems";
  renderer.Draw(root, Viewport::Fit(540, 960));
  EXPECT_EQ(renderer.texts().rasterised(), 2);
}

TEST_F(RenderText, LineBreaksLeaveNoShortWordAloneAndKeepWhatFits) {
  FontSet fonts;
  TTF_Font* font = fonts.Get(54, true);
  ASSERT_NE(font, nullptr);
  int lineWidth = 0;
  TTF_SizeUTF8(font, "Boss defeated! Reward: 1.4K", &lineWidth, nullptr);
  // At the width where "gold" alone would spill onto a second line, "1.4K"
  // goes down with it.
  EXPECT_EQ(TextCache::BreakLines(font, "Boss defeated! Reward: 1.4K gold", lineWidth + 4),
            "Boss defeated! Reward:\n1.4K gold");
  struct Case {
    const char* text;
    int width;
    const char* broken;
  };
  const Case cases[] = {
      {"Auto touch (5 minutes)", 0, "Auto touch (5 minutes)"},                  // no width: as it is
      {"  1:05", 400, "  1:05"},                                                // fits: spaces kept
      {"a\nb", 400, "a\nb"},                                                   // its own breaks stay
      {"Supercalifragilistic word", 60, "Supercalifragilistic\nword"},         // a long word keeps its line
  };
  for (const Case& c : cases) EXPECT_EQ(TextCache::BreakLines(font, c.text, c.width), c.broken) << c.text;
}

TEST_F(RenderText, ATextTooLongForItsBoxStepsDownToFitButNotBelowItsSmallest) {
  FontSet fonts;
  TextCache cache(sdl, fonts);
  // A price button: 120 × 60 pixels, at most one line of the 40-pixel face.
  const int fits = cache.FittingSize("945.73K", 40, 24, true, 120, 60);
  EXPECT_LT(fits, 40);
  EXPECT_GE(fits, 24);
  TTF_Font* font = fonts.Get(fits, true);
  int w = 0;
  TTF_SizeUTF8(font, "945.73K", &w, nullptr);
  EXPECT_LE(w, 120);
  EXPECT_EQ(cache.FittingSize("100", 40, 24, true, 120, 60), 40);  // short enough already
  EXPECT_EQ(cache.FittingSize("A price far too long for any button", 40, 24, true, 120, 60), 24);
}

}  // namespace
}  // namespace tb
