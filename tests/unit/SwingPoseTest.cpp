// The swings' look: three different arcs, each back at rest when its clip ends,
// with the blade held at the hero's hand throughout.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.h"
#include "battle/SwingPose.h"

namespace tb::test {
namespace {

TEST(SwingPoseTest, EachSwingHasItsOwnArcAndEndsAtRest) {
  struct Row {
    const char* clip;
    float hitT;  ///< The hit's share of the clip.
  } rows[] = {{"Attack01", 9.f / 21.f}, {"Attack02", 12.f / 24.f}, {"Attack03", 15.f / 30.f}};
  float previous = 1e9f;
  for (const auto& r : rows) {
    EXPECT_FLOAT_EQ(SwingPose::PoseAt(r.clip, 0.f).swordDegrees, SwingPose::kRestDegrees) << r.clip;
    float end = SwingPose::PoseAt(r.clip, 1.f).swordDegrees;
    EXPECT_FLOAT_EQ(std::fmod(end - SwingPose::kRestDegrees, 360.f), 0.f) << r.clip;  // at rest, maybe a full turn on
    float atHit = SwingPose::PoseAt(r.clip, r.hitT).swordDegrees;
    EXPECT_LT(atHit, SwingPose::kRestDegrees - 60.f) << r.clip << ": the blade is down through the monster at the hit";
    EXPECT_NE(atHit, previous) << r.clip;
    previous = atHit;
  }
  EXPECT_FLOAT_EQ(SwingPose::PoseAt("", 0.5f).swordDegrees, SwingPose::kRestDegrees);
}

class SwingPoseSceneTest : public GameFixture {};

TEST_F(SwingPoseSceneTest, TheGripStaysInTheHandWhileTheSwordTurns) {
  SceneObject& sword = View("Sword");
  auto grip = [&] {
    float a = sword.rotationZ * 3.14159265f / 180.f;
    // The grip is 95 units below the picture's centre, turned with the picture.
    return Vec2{sword.localPosition.x + std::sin(a) * 95.f, sword.localPosition.y - std::cos(a) * 95.f};
  };
  Vec2 rest = grip();
  Svc().random->Queue(1000);
  Svc().random->Queue(10);
  Press("ClickScreen.ScreenClick");
  bool turned = false;
  for (int f = 0; f < 30; ++f) {
    Frames(1);
    turned = turned || std::abs(sword.rotationZ - SwingPose::kRestDegrees) > 45.f;
    Vec2 g = grip();
    EXPECT_NEAR(g.x, rest.x, 0.01f) << "frame " << f;
    EXPECT_NEAR(g.y, rest.y, 0.01f) << "frame " << f;
  }
  EXPECT_TRUE(turned);
}

}  // namespace
}  // namespace tb::test
