// Combat feedback: the floating numbers' text, colour, size, rise, fade and
// removal; the monster's shake; the hit bursts' template, area and place.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "GameFixture.h"
#include "battle/CameraShake.h"
#include "battle/ClickScreen.h"
#include "battle/FloatingText.h"
#include "battle/MonsterData.h"
#include "battle/ParticleManager.h"
#include "progression/GoldSwordManager.h"
#include "progression/UpgradeManager.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {
namespace {

constexpr Color kWhite{1, 1, 1, 1}, kRed{1, 0, 0, 1}, kGreen{0, 1, 0, 1};

class FeedbackTest : public test::GameFixture {
protected:
  DataCtrl& data() { return *DataCtrl::dataCtrl; }

  /// A copy of a floating number as the battle screen makes one: a text under
  /// the canvas, in the template's gold colour, with the behaviour T on it.
  template <class T>
  SceneObject& Spawn(const std::string& name) {
    SceneObject& obj = scene().Get("Canvas").AddChild(name);
    obj.text = TextView{};
    obj.text->color = {1, 0.85f, 0.2f, 1};
    // The behaviour is added last because it works on the text view set up above. The tests read
    // the finished text, colour and size straight after this call, so the swing must be set before
    // Spawn.
    scene().AddBehaviour<T>(obj);
    return obj;
  }

  /// The swing just resolved.
  void Swing(double attackSum, float attackValue, int critical, int superCritical) {
    // The damage shown is attackSum times attackValue. A super-critical hit is passed with both
    // flags set, as the tests below do.
    ClickScreen::clickScreen->attackSum = attackSum;
    ClickScreen::clickScreen->attackValue = attackValue;
    data().isCritical = critical;
    data().isSuperCritical = superCritical;
  }
};

// ---- The damage number

TEST_F(FeedbackTest, DamageNumberColourAndSizeFollowTheHitAndTheChanceCaps) {
  // Each row sets the hit's two flags, the two chances and the cap, then gives the colour and size
  // expected. The colour depends on the hit alone, while the size also depends on which chances
  // have reached the cap.
  struct Case {
    const char* what;
    int critical, superCritical;
    double criticalChance, superChance;
    int cap;
    Color color;
    int fontSize;
  };
  const Case cases[] = {
      // Below the critical cap the critical hit is the big one.
      {"ordinary, below caps", 0, 0, 10, 10, 1000, kWhite, 60},
      {"critical, below caps", 1, 0, 10, 10, 1000, kRed, 80},
      {"super, below caps", 1, 1, 10, 10, 1000, kGreen, 80},
      // Critical chance at the cap: the super-critical hit takes over the big size.
      {"ordinary, critical capped", 0, 0, 1000, 10, 1000, kWhite, 60},
      {"critical, critical capped", 1, 0, 1000, 10, 1000, kRed, 60},
      {"super, critical capped", 1, 1, 1000, 10, 1000, kGreen, 80},
      // Both capped: nothing is big any more.
      {"ordinary, both capped", 0, 0, 1000, 1000, 1000, kWhite, 60},
      {"critical, both capped", 1, 0, 1000, 1000, 1000, kRed, 60},
      {"super, both capped", 1, 1, 1000, 1000, 1000, kGreen, 60},
      // The cap is the upgrade screen's, not a fixed 1000.
      {"critical, lower cap reached", 1, 0, 500, 10, 500, kRed, 60},
      {"critical, just below a lower cap", 1, 0, 499.5, 10, 500, kRed, 80},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Swing(750, 2, c.critical, c.superCritical);
    // A chance equal to the cap counts as capped, and the comparison keeps fractions: with a cap
    // of 500, 500 gives a critical hit size 60 and 499.5 still gives 80.
    data().criticalProbability = c.criticalChance;
    data().superCriticalProbability = c.superChance;
    UpgradeManager::upgradeManager->maxCriticalNum = c.cap;
    SceneObject& t = Spawn<DamageTextMove>(std::string("Damage ") + c.what);
    EXPECT_EQ(t.text->text, "1.5K");  // 750 × 2
    EXPECT_EQ(t.text->color, c.color);
    EXPECT_EQ(t.text->fontSize, c.fontSize);
  }
}

TEST_F(FeedbackTest, AHitForNothingStillFloatsZero) {
  Swing(0, 1, 0, 0);
  EXPECT_EQ(Spawn<DamageTextMove>("Damage0").text->text, "0");
}

// ---- Motion, fade and removal

TEST_F(FeedbackTest, NumbersFadeAtTheirOwnPaceAndGoAfterTwoSeconds) {
  Swing(10, 1, 0, 0);
  SceneObject& damage = Spawn<DamageTextMove>("DamageFade");
  SceneObject& reward = Spawn<RewardTextMove>("RewardFade");
  EXPECT_EQ(damage.text->color.a, 1.f);
  EXPECT_EQ(reward.text->color.a, 1.f);
  // Thirty frames are half a second. The damage number loses all its alpha in one second and so
  // stands at 0.5; the reward number loses 0.7 a second and stands at 1 - 0.35 = 0.65.
  Frames(30);
  EXPECT_NEAR(damage.text->color.a, 0.5f, 1e-4);
  EXPECT_NEAR(reward.text->color.a, 0.65f, 1e-4);
  Frames(60);  // 1.5 s: the damage number is clear and stays at 0
  EXPECT_EQ(damage.text->color.a, 0.f);
  EXPECT_NEAR(reward.text->color.a, 0.f, 1e-4);
  // After 1.5 s the reward's fade comes to 1.05, more than the alpha it started with, so the alpha
  // has to be held at 0 and not go below it.
  EXPECT_GE(reward.text->color.a, 0.f);
  // 30 + 60 + 29 makes 119 frames, and the one after it completes the two seconds.
  Frames(29);  // 1 frame short of 2 s
  EXPECT_NE(scene().Find("DamageFade"), nullptr);
  EXPECT_NE(scene().Find("RewardFade"), nullptr);
  Frames(1);
  // Looked up by name, since the references taken above must not be used once the objects are
  // gone.
  EXPECT_EQ(scene().Find("DamageFade"), nullptr);
  EXPECT_EQ(scene().Find("RewardFade"), nullptr);
}

TEST_F(FeedbackTest, NumbersRiseStraightUpEasingOff) {
  Swing(10, 1, 0, 0);
  SceneObject& t = Spawn<DamageTextMove>("DamageRise");
  // The place is set after the behaviour was added, so the rise has to start from here and not
  // from where the object stood when it was made.
  t.localPosition = {40, 100};
  Frames(60);
  const float firstSecond = t.localPosition.y - 100;
  // One frame fewer than a full second, because the number is removed on frame 120 and its
  // position could then no longer be read.
  Frames(59);
  const float secondSecond = t.localPosition.y - 100 - firstSecond;
  EXPECT_EQ(t.localPosition.x, 40.f);
  EXPECT_GT(secondSecond, 0.f);
  EXPECT_LT(secondSecond, firstSecond);
  // Readable on a 1920-high screen: a clear climb, not a flight off the monster.
  EXPECT_GE(firstSecond, 150.f);
  EXPECT_LE(firstSecond + secondSecond, 250.f);
}

// ---- The shake

class ShakeTest : public FeedbackTest {
protected:
  void SetUp() override {
    // The base set-up has to come first, as it builds the scene that the probe is added to.
    FeedbackTest::SetUp();
    target_ = &scene().Get("Canvas").AddChild("ShakeProbe");
    target_->localPosition = rest_;
    shake_ = &scene().AddBehaviour<CameraShake>(*target_);
  }
  // The distance from rest_, so a test that moves the probe to a new resting place must change
  // rest_ as well.
  float Offset() const { return std::hypot(target_->localPosition.x - rest_.x, target_->localPosition.y - rest_.y); }

  Vec2 rest_{10, 320};
  SceneObject* target_ = nullptr;
  CameraShake* shake_ = nullptr;
};

TEST_F(ShakeTest, ASecondHitRestartsTheTimeAndKeepsTheFirstRest) {
  data().isCritical = 0;
  shake_->ShakeCamera(0.1f);
  Frames(3);  // 0.05 s
  EXPECT_TRUE(shake_->isShaking);
  EXPECT_NE(target_->localPosition, rest_);
  shake_->ShakeCamera(0.1f);
  EXPECT_EQ(shake_->shakes, 0.1f);
  // The second hit comes while the probe is off its place. Taking that spot as the new rest would
  // let the object drift a little with every quick hit.
  EXPECT_EQ(shake_->OriginalPos, rest_);
  // This makes eight frames since the first hit, more than the six its 0.1 s lasts, but only five
  // since the second. A shake that kept the first hit's time would have stopped by now.
  Frames(5);
  EXPECT_TRUE(shake_->isShaking);  // 0.05 s after the second hit: still going
  // Nine frames after the second hit, past its six, so the shake is over and the probe must be
  // exactly back at rest.
  Frames(4);
  EXPECT_FALSE(shake_->isShaking);
  EXPECT_EQ(shake_->shakes, 0.f);
  EXPECT_EQ(target_->localPosition, rest_);
}

TEST_F(ShakeTest, TheRadiusFollowsTheHitInScreenUnits) {
  struct Case {
    int critical;
    float radius;  ///< in screen units
  };
  for (Case c : {Case{0, 8}, Case{1, 20}}) {
    SCOPED_TRACE(c.critical);
    data().isCritical = c.critical;
    shake_->ShakeCamera(1.f);
    float widest = 0;
    // Sixty frames cover the whole second of the shake. The largest offset may not pass the
    // radius, yet must pass 0.7 of it, so a shake that is far too weak fails as well.
    for (int i = 0; i < 60; ++i) {
      Frames(1);
      if (shake_->isShaking) widest = std::max(widest, Offset());
    }
    EXPECT_LE(widest, c.radius + 1e-3f);
    EXPECT_GT(widest, c.radius * 0.7f);
    // A few frames more make sure that the shake has ended, since sixty added frame times may fall
    // just short of one second.
    Frames(3);
    EXPECT_EQ(target_->localPosition, rest_);
  }
}

TEST_F(ShakeTest, AShakeAfterTheLastOneEndedRestsWhereTheObjectIsNow) {
  data().isCritical = 0;
  shake_->ShakeCamera(0.1f);
  Frames(10);
  ASSERT_FALSE(shake_->isShaking);
  rest_ = {-200, 150};  // the stage moved the monsters meanwhile
  target_->localPosition = rest_;
  // A new shake, unlike a hit during a running one, takes the present position as its rest.
  // Keeping the old one would throw the object back to where it stood before the move.
  shake_->ShakeCamera(0.1f);
  EXPECT_EQ(shake_->OriginalPos, rest_);
  Frames(10);
  EXPECT_EQ(target_->localPosition, rest_);
}

// ---- Hit bursts

class ParticleTest : public FeedbackTest {
protected:
  ParticleManager& pm() { return *ParticleManager::particleManager; }
  // A burst is added as a child of its area, so the number of children is the number of live
  // bursts, given that the areas start out empty.
  std::size_t Bursts(const SceneObject& area) const { return area.children().size(); }
};

TEST_F(ParticleTest, EveryTemplateAndAreaIsInTheLayoutUnderTheShakingMonsters) {
  SceneObject* shaking = scene().Find("ShakingEnemy");
  ASSERT_NE(shaking, nullptr);
  // Walks up the parents, counting the object itself as well. Being below ShakingEnemy is what
  // makes the bursts move along with the shaking monster.
  auto under = [&](const SceneObject* o) {
    for (; o; o = o->parent())
      if (o == shaking) return true;
    return false;
  };
  for (SceneObject* t : {pm().HitParticle, pm().AttackBuffHit, pm().CriticalParticle, pm().SuperCriticla}) {
    ASSERT_NE(t, nullptr);
    // The templates are copied from and never shown themselves; a visible one would stand on the
    // screen all the time.
    EXPECT_FALSE(t->shown()) << t->name();
    EXPECT_TRUE(t->picture.has_value()) << t->name();
    EXPECT_TRUE(under(t)) << t->name();
  }
  for (SceneObject* a : pm().MonsterParticleArea) {
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(under(a)) << a->name();
    EXPECT_GT(a->size.x, 0.f) << a->name();
    EXPECT_GT(a->size.y, 0.f) << a->name();
  }
  for (SceneObject* a : pm().BossParticleArea) {
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(under(a)) << a->name();
    EXPECT_GT(a->size.x, 0.f) << a->name();
  }
}

TEST_F(ParticleTest, NothingIsMadeWithHitEffectsOff) {
  data().isHitEffect = 0;
  // Stage 1 has an area, so the switched-off effect alone accounts for the missing burst.
  data().currentStage = 1;
  pm().HitParticleEffect();
  EXPECT_EQ(pm().instance, nullptr);
  EXPECT_EQ(Bursts(*pm().MonsterParticleArea[0]), 0u);
}

TEST_F(ParticleTest, TheBurstFollowsTheKindOfHitAndTheAttackBuff) {
  struct Case {
    int critical, superCritical, attackBuff;
    const char* burst;
  };
  // The critical flags are looked at before the buff: a buff of 5 changes the burst of an ordinary
  // hit, while critical and super-critical hits keep theirs.
  const Case cases[] = {
      {0, 0, 1, "HitParticle"},      {0, 0, 5, "AttackBuffHit"},
      {1, 0, 1, "CriticalParticle"}, {1, 0, 5, "CriticalParticle"},
      {1, 1, 1, "SuperCriticla"},    {1, 1, 5, "SuperCriticla"},
  };
  data().currentStage = 4;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.burst + std::to_string(c.attackBuff));
    data().isCritical = c.critical;
    data().isSuperCritical = c.superCritical;
    data().adsAttckBuff = c.attackBuff;
    pm().HitParticleEffect();
    ASSERT_NE(pm().instance, nullptr);
    // The copy bears the same name as its template, so this lookup has to reach the template
    // first. The last check in the loop would fail on a copy, since copies are shown.
    const SceneObject* tmpl = scene().Find(c.burst);
    EXPECT_EQ(pm().instance->name(), c.burst);
    EXPECT_TRUE(pm().instance->shown());
    EXPECT_EQ(pm().instance->picture->sprite, tmpl->picture->sprite);
    EXPECT_FALSE(tmpl->shown());  // the template itself stays hidden
  }
}

TEST_F(ParticleTest, BossesWithTheirOwnAreaUseItOthersUseTheStageArea) {
  struct Case {
    int stage, boss;
    const char* area;
  };
  // Stages 1, 2, 3, 6, 14 and 30 have a boss area of their own, numbered 1 to 6 in that order, so
  // stage 14 uses area 5. A boss on another stage, and an ordinary monster on any, uses the area
  // with the stage's number.
  const Case cases[] = {
      {1, 1, "BossParticleArea1"},     {2, 1, "BossParticleArea2"},     {3, 1, "BossParticleArea3"},
      {6, 1, "BossParticleArea4"},     {14, 1, "BossParticleArea5"},    {30, 1, "BossParticleArea6"},
      {4, 1, "MonsterParticleArea4"},  {50, 1, "MonsterParticleArea50"}, {1, 0, "MonsterParticleArea1"},
      {30, 0, "MonsterParticleArea30"}, {7, 0, "MonsterParticleArea7"},
  };
  data().isCritical = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.area);
    data().currentStage = c.stage;
    data().isBoss = c.boss;
    pm().HitParticleEffect();
    ASSERT_NE(pm().instance, nullptr);
    EXPECT_EQ(pm().instance->parent(), scene().Find(c.area));
  }
}

TEST_F(ParticleTest, AStageOutsideTheTableMakesNoBurst) {
  // Stage 50 is the last one with an area, so 51 has to be turned away before it is used as an
  // index.
  data().currentStage = 51;
  pm().HitParticleEffect();
  EXPECT_EQ(pm().instance, nullptr);
}

TEST_F(ParticleTest, BurstsLandWithinTheAreasReachAndCoverIt) {
  data().isCritical = 0;
  data().currentStage = 12;
  // Stages count from 1 and the array from 0, so stage 12 uses element 11.
  SceneObject& area = *pm().MonsterParticleArea[11];
  const float w = area.size.x, h = area.size.y;
  float widest = 0, highest = 0;
  // No frames run in this loop, so no burst expires, and instance is the newest one each time
  // round.
  for (int i = 0; i < 200; ++i) {
    pm().HitParticleEffect();
    const Vec2 p = pm().instance->localPosition;
    EXPECT_LE(std::abs(p.x), w);
    EXPECT_LE(std::abs(p.y), h);
    widest = std::max(widest, std::abs(p.x));
    highest = std::max(highest, std::abs(p.y));
  }
  // The reach is the full width and height either side, not half of it.
  EXPECT_GT(widest, 0.9f * w);
  // With places spread evenly over the reach, the chance that 200 bursts all stay inside nine
  // tenths of it is 0.9 to the power of 200, less than one in a billion.
  EXPECT_GT(highest, 0.9f * h);
}

TEST_F(ParticleTest, ABurstGoesAfterHalfASecond) {
  data().isCritical = 0;
  data().currentStage = 2;
  SceneObject& area = *pm().MonsterParticleArea[1];
  pm().HitParticleEffect();
  EXPECT_EQ(Bursts(area), 1u);
  // Half a second is 30 frames, so the burst must still be there after 29 and be gone after one
  // more.
  Frames(29);
  EXPECT_EQ(Bursts(area), 1u);
  EXPECT_NE(pm().instance, nullptr);
  Frames(1);
  EXPECT_EQ(Bursts(area), 0u);
  // The pointer has to be cleared along with the burst, or it would be left pointing at a removed
  // object.
  EXPECT_EQ(pm().instance, nullptr);
}

}  // namespace
}  // namespace tb
