// The window's fixed step: real time paid out as 1/60 s game frames, a late
// frame caught up by at most five, a long stall dropped.
#include <gtest/gtest.h>

#include "render/FixedStep.h"

namespace tb {
namespace {

constexpr double kFrame = FixedStep::kStep;

TEST(RenderFixedStep, PaysOutWholeFramesAndKeepsTheRest) {
  FixedStep clock;
  EXPECT_EQ(clock.Due(kFrame), 1);        // a display at 60 Hz: one frame a frame
  EXPECT_EQ(clock.Due(kFrame * 0.5), 0);  // a 120 Hz display: every other drawn frame
  EXPECT_EQ(clock.Due(kFrame * 0.5), 1);
  EXPECT_EQ(clock.Due(kFrame * 2.5), 2);  // a late frame is caught up
  EXPECT_EQ(clock.Due(kFrame * 0.5), 1);  // with its half frame kept
  EXPECT_EQ(clock.Due(0), 0);
  EXPECT_EQ(clock.Due(-1), 0);            // a clock that went back pays nothing
}

TEST(RenderFixedStep, CatchesUpAtMostFiveFramesAndDropsTheBacklog) {
  FixedStep clock;
  EXPECT_EQ(clock.Due(kFrame * 5), 5);
  EXPECT_EQ(clock.Due(2.0), FixedStep::kMaxCatchUp);  // a two-second stall
  EXPECT_LT(clock.pending(), kFrame);                 // the rest of it is gone
  EXPECT_EQ(clock.Due(kFrame), 1);                    // and the game goes on at its pace
}

TEST(RenderFixedStep, ASlowMachineSlowsTheGameDown) {
  FixedStep clock;
  int frames = 0;
  for (int i = 0; i < 10; ++i) frames += clock.Due(0.25);  // four drawn frames a second for 2.5 s
  EXPECT_EQ(frames, 10 * FixedStep::kMaxCatchUp);          // 50 game frames: 0.83 s of game time
}

}  // namespace
}  // namespace tb
