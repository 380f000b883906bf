// Redrawing only what changed must leave the same picture as drawing the
// whole frame: the offscreen frame keeps its pixels between frames, so a
// missed change would stay on screen as a ghost.
#include <gtest/gtest.h>

#include <SDL.h>

#include "GameFixture.h"
#include "render/Screenshot.h"

namespace tb {
namespace {

class RenderRedraw : public test::GameFixture {
protected:
  /// Pixels that differ between the two frames, and the largest channel difference.
  static void Compare(const OffscreenFrame& a, const OffscreenFrame& b, long long& differing, unsigned& worst) {
    differing = 0;
    worst = 0;
    for (int y = 0; y < 1920; ++y)
      for (int x = 0; x < 1080; ++x) {
        const unsigned pa = a.Pixel(x, y), pb = b.Pixel(x, y);
        if (pa == pb) continue;
        ++differing;
        for (int shift : {0, 8, 16}) {
          const int d = static_cast<int>((pa >> shift) & 0xFF) - static_cast<int>((pb >> shift) & 0xFF);
          worst = std::max(worst, static_cast<unsigned>(d < 0 ? -d : d));
        }
      }
  }
};

TEST_F(RenderRedraw, ChangedRectanglesLeaveTheSamePictureAsAWholeFrame) {
  OffscreenFrame changed, whole;
  std::string error;
  ASSERT_TRUE(changed.ok(error)) << error;
  // A battle in play: taps, hits, floating numbers, a kill and a respawn,
  // then a panel opened over it and closed again.
  const char* steps[] = {"ClickScreen.ScreenClick", "ClickScreen.ScreenClick", "PanelOnOffManager.UpgradePanelOnOff",
                         "PanelOnOffManager.CloseBtn", "ClickScreen.ScreenClick"};
  changed.Render(scene().root());
  for (const char* op : steps) {
    for (int frame = 0; frame < 40; ++frame) {
      if (frame == 0 && scene().ShownButtonFor(op)) scene().input().Push({InputEvent::Kind::Click, op, {}});
      Frames(1);
      changed.Render(scene().root());
    }
    EXPECT_LT(changed.lastRedrawnPixels(), 1080LL * 1920) << "after " << op << ": only changes are redrawn";
    whole.Invalidate();
    whole.Render(scene().root());
    long long differing = 0;
    unsigned worst = 0;
    Compare(changed, whole, differing, worst);
    // Stretched pictures cut at a rectangle's edge may round one pixel's
    // filtering differently; a missed change differs over a whole object.
    EXPECT_LE(differing, 200) << "after " << op;
    EXPECT_LE(worst, 24u) << "after " << op;
  }
}

}  // namespace
}  // namespace tb
