// A held button: armed 0.2 s after the press, one step per shown frame, and
// let go by the release, by hiding, and by CancelAll.
#include <gtest/gtest.h>

#include "engine/HoldRepeat.h"
#include "ProbeController.h"

namespace tb::test {
namespace {

// The probe's update ticks `hold` once per scene frame with `shown` as the button's visibility,
// and `steps` counts the callback's runs. Bind comes after Begin, when the probe is already part
// of a running scene.
struct HoldRepeatTest : ::testing::Test {
  HoldRepeatTest() {
    probe = &scene.Add<Probe>();
    probe->onUpdate = [this] { hold.Tick(shown); };
    scene.Begin();
    hold.Bind(*probe, "HoldArming", [this] { ++steps; });
  }
  Scene scene{"HoldTest"};
  Probe* probe = nullptr;
  HoldRepeat hold;
  bool shown = true;
  int steps = 0;
};

TEST_F(HoldRepeatTest, ArmsOnTheFrameTheDelayEndsThenStepsOncePerFrame) {
  hold.Down();
  RunToFrame(scene, 11);  // 0.183 s: still waiting
  EXPECT_FALSE(hold.armed());
  RunToFrame(scene, 12);  // 0.2 s: the arming runs after this frame's updates
  EXPECT_TRUE(hold.armed());
  EXPECT_EQ(steps, 0);
  // The arming landed after frame 12's tick, so frames 13 to 17 give exactly five steps.
  RunToFrame(scene, 17);
  EXPECT_EQ(steps, 5);
  hold.Up();
  RunToFrame(scene, 30);
  EXPECT_EQ(steps, 5);
  EXPECT_FALSE(hold.armed());
}

TEST_F(HoldRepeatTest, AReleaseBeforeTheDelayCancelsTheArming) {
  hold.Down();
  RunToFrame(scene, 6);
  hold.Up();
  RunToFrame(scene, 60);
  EXPECT_FALSE(hold.armed());
  EXPECT_EQ(steps, 0);
}

TEST_F(HoldRepeatTest, ASecondPressRestartsTheDelay) {
  hold.Down();
  RunToFrame(scene, 10);
  hold.Down();
  // The first press would have armed on frame 12; the second, at frame 10, moves that to 10 + 12 =
  // 22.
  RunToFrame(scene, 21);
  EXPECT_FALSE(hold.armed());
  RunToFrame(scene, 22);
  EXPECT_TRUE(hold.armed());
}

TEST_F(HoldRepeatTest, HidingLetsGoWithoutAStep) {
  hold.Down();
  RunToFrame(scene, 15);
  ASSERT_TRUE(hold.armed());
  const int before = steps;
  // One tick with the button hidden must disarm it; showing it again brings no step without a new
  // press.
  shown = false;
  RunToFrame(scene, 16);
  EXPECT_FALSE(hold.armed());
  shown = true;
  RunToFrame(scene, 40);
  EXPECT_EQ(steps, before);
}

TEST_F(HoldRepeatTest, CancelAllLetsGoOfEveryButtonOfTheSceneAndTheirPendingArmings) {
  HoldRepeat pending;
  pending.Bind(*probe, "OtherArming", [this] { steps += 100; });
  hold.Down();
  RunToFrame(scene, 13);
  ASSERT_TRUE(hold.armed());
  // Pressed at frame 13, this one would arm at frame 25, so running on to 60 shows that its
  // waiting arming was dropped too.
  pending.Down();
  RunToFrame(scene, 14);
  HoldRepeat::CancelAll(scene);
  RunToFrame(scene, 60);
  EXPECT_FALSE(hold.armed());
  EXPECT_FALSE(pending.armed());
  EXPECT_LT(steps, 100);
}

// With no Bind there is neither an owner to schedule on nor a step to call, so Down and Tick must
// both be harmless.
TEST(HoldRepeatUnbound, DoesNothing) {
  HoldRepeat hold;
  hold.Down();
  hold.Tick(true);
  EXPECT_FALSE(hold.armed());
}

}  // namespace
}  // namespace tb::test
