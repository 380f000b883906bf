// The hero's swing events: the roll at the swing's start, the hit and the
// kill at the impact, the golden-sword step, the hit sounds, and the swing clips.
#include <gtest/gtest.h>

#include <vector>

#include "BattleFixture.h"
#include "battle/CameraShake.h"
#include "battle/SwingClips.h"
#include "battle/UIManager.h"
#include "engine/Animator.h"
#include "progression/GoldSwordManager.h"
#include "state/Converter.h"

namespace tb::test {
namespace {

// Most tests call the hero's animation events directly, without waiting for a swing to play. A
// swing start resets the factor, rolls the critical and draws the next swing; the impact then
// takes attack times factor from the current monster, and a kill pays gold or, for a boss,
// schedules the result panel. The state lives in the shared DataCtrl, ItemData and MonsterData, so
// the tables restore it before each case. The last tests run the animator frame by frame to check
// when these events are raised.
class BattleHitTest : public BattleFixture {
protected:
  void SetUp() override {
    BattleFixture::SetUp();
    data().criticalProbability = 0;  // no stray critical hits unless a test asks
  }
  SceneObject& Monster() { return *monsters().Monster; }
  SceneObject& Boss() { return *monsters().Boss; }
  GoldSwordManager& goldSword() { return *GoldSwordManager::goldSwordManager; }
  /// The text of the newest floating gold number.
  std::string FloatedGold() {
    const std::string last = Field("RewardTextMove.last");
    // Skips the five characters of "text=" and stops at the first space. For "text=+70 color=" the
    // space is at 8, so three characters remain: "+70".
    return last.substr(5, last.find(' ') - 5);  // "text=+70 color=…"
  }

  /// Puts the stage's boss on screen, as the boss button does.
  void BossOnScreen() {
    // The flag goes first, so that StageMonsterSetting already runs as a boss fight.
    data().isBoss = 1;
    monsters().StageMonsterSetting();
    Monster().SetShown(false);
    Boss().SetShown(true);
  }
};

TEST_F(BattleHitTest, SwingStartSetsTheFactorRollsAndDrawsTheNextSwing) {
  // The three start handlers must behave alike whichever swing they belong to, so one body checks
  // them all through member pointers.
  for (auto start : {&PlayerAnimationEvent::Attack01, &PlayerAnimationEvent::Attack02, &PlayerAnimationEvent::Attack03}) {
    data().criticalProbability = 10;
    tap().attackValue = 0.25f;
    // The order of the draws matters. Both 10 and 9 would be critical at a probability of 10, but
    // a handler that drew the next swing first would leave attackNum at 10 instead of 9.
    Draws({10, 9});  // critical, then the next swing is the heavy one
    (events().*start)();
    EXPECT_EQ(tap().attackValue, 1);
    EXPECT_EQ(data().isCritical, 1);
    EXPECT_EQ(tap().attackNum, 9);
  }
}

TEST_F(BattleHitTest, HitLowersHpAndZeroKills) {
  struct Case {
    double hpBefore, attack;
    double hpAfter;
    bool killed;
  };
  // Survival needs h > 0: landing exactly on 0 kills.
  const Case cases[] = {{50, 1, 49, false}, {1.5, 1, 0.5, false}, {1, 1, 0, true}, {0.25, 1, 0, true}, {30, 45, 0, true}};
  for (const Case& c : cases) {
    // The previous case may have killed and hidden the monster, and a hit with nothing on screen
    // does no damage.
    Monster().SetShown(true);
    data().attack = c.attack;
    monsters().monsterCurrentHp = c.hpBefore;
    // Gold and kills add up over the cases, so only the difference made by this hit is compared.
    const double gold = data().gold, kills = data().monsterKill;
    events().HitEvent();
    EXPECT_EQ(monsters().monsterCurrentHp, c.hpAfter) << c.hpBefore;
    EXPECT_EQ(Monster().shown(), !c.killed) << c.hpBefore;
    EXPECT_EQ(data().gold - gold, c.killed ? 70 : 0) << c.hpBefore;
    EXPECT_EQ(data().monsterKill - kills, c.killed ? 1 : 0) << c.hpBefore;
    EXPECT_EQ(scene().scheduler().IsInvoking(&monsters(), "MonsterReset"), c.killed) << c.hpBefore;
    // A respawn left pending would let the next kill pass even if it scheduled none, and could
    // refill the monster later.
    scene().scheduler().CancelInvoke(&monsters(), "MonsterReset");
  }
}

// An attack of 8 at factor 0.5 takes 4 from the 50 hit points.
TEST_F(BattleHitTest, TheSwingFactorScalesTheHit) {
  data().attack = 8;
  tap().attackValue = 0.5f;
  events().HitEvent();
  EXPECT_EQ(monsters().monsterCurrentHp, 46);
}

TEST_F(BattleHitTest, KillPaysTheRewardTimesTheGoldFactors) {
  struct Case {
    const char* what;
    int costume, costumeLv, adsGoldBuff, goldAccessory;
    double paid;
  };
  // The stage 1 reward of 70 is multiplied by costume, buff and accessory. In the last row the
  // level bonus 0.2f x 2 is added to the costume's 2.0 before multiplying: 70 x 2.4 x 5 x 1.5 is
  // about 1260, with a small single-precision remainder.
  const Case cases[] = {
      {"basic costume", 0, 1, 1, 0, 70},
      {"gold buff", 0, 1, 5, 0, 350},
      {"gold accessory level 3 (x2.5)", 0, 1, 1, 3, 175},
      {"B costume (x5)", 3, 1, 1, 0, 350},
      {"levelled D costume", 1, 3, 5, 1, 70 * (static_cast<double>(0.2f * 2.f) + 2.0) * 5 * 1.5},
  };
  for (const Case& c : cases) {
    items().currentCostume = c.costume;
    if (c.costume > 0) items().costumeLv[c.costume] = c.costumeLv;
    items().UpdateLvBuffSetting();
    data().adsGoldBuff = c.adsGoldBuff;
    items().accessoryLv[3] = c.goldAccessory;
    data().gold = 0;
    Monster().SetShown(true);
    monsters().monsterCurrentHp = 1;
    Sounds();
    events().HitEvent();
    // Gold keeps 15 significant digits, so the expected product is rounded the same way before the
    // exact comparison.
    EXPECT_EQ(data().gold, AsStored(c.paid)) << c.what;
    // Searched for and not compared whole, so other sounds of the same hit do not matter.
    EXPECT_NE(Sounds().find("EffectCoinsPlay"), std::string::npos) << c.what;
    // The floating number is the gold added, level bonus and accessory included.
    EXPECT_EQ(FloatedGold(), "+" + Converter::Convert(c.paid)) << c.what;
  }
}

TEST_F(BattleHitTest, KilledMonsterComesBackHalfASecondLater) {
  monsters().monsterCurrentHp = 1;
  events().HitEvent();
  // Half a second is 30 frames: still hidden after 29, back with full hit points on the next.
  Frames(29);
  EXPECT_FALSE(Monster().shown());
  Frames(1);
  EXPECT_TRUE(Monster().shown());
  EXPECT_EQ(monsters().monsterCurrentHp, 50);
}

TEST_F(BattleHitTest, HitOnNothingChangesNothingButStillShakes) {
  Monster().SetShown(false);
  Boss().SetShown(false);
  data().gold = 12;
  data().goldSwordTouchCount = 3;
  Frames(30);  // any earlier shake has run out
  // If a shake were still running here, the check after the hit would prove nothing.
  ASSERT_FALSE(CameraShake::cameraShake->isShaking);
  events().HitEvent();
  EXPECT_EQ(monsters().monsterCurrentHp, 50);
  EXPECT_EQ(data().gold, 12);
  EXPECT_EQ(data().monsterKill, 0);
  EXPECT_EQ(data().goldSwordTouchCount, 3);
  EXPECT_TRUE(CameraShake::cameraShake->isShaking);
  EXPECT_EQ(CameraShake::cameraShake->shakes, 0.1f);
}

TEST_F(BattleHitTest, BossKillPaysLaterAndOpensTheResult) {
  data().currentStage = 3;
  BossOnScreen();
  // Twenty seconds is far longer than the test runs, so the countdown cannot end by itself and its
  // stop must come from the kill.
  UIManager::uiManager->remainTime = 20;
  UIManager::uiManager->StartTimeAttack();
  monsters().monsterCurrentHp = 1;
  data().gold = 5;
  events().HitEvent();
  EXPECT_FALSE(Boss().shown());
  EXPECT_FALSE(Monster().shown());
  EXPECT_EQ(monsters().monsterCurrentHp, 0);
  // The kill is counted at once, but the gold stays at 5 and no ordinary respawn is scheduled.
  // Only the result panel follows, on the 30th frame.
  EXPECT_EQ(data().gold, 5);
  EXPECT_EQ(data().monsterKill, 1);
  EXPECT_FALSE(scene().scheduler().IsRunning(UIManager::uiManager, "TimeAttack"));
  EXPECT_FALSE(scene().scheduler().IsInvoking(&monsters(), "MonsterReset"));
  SceneObject* result = scene().Find("BossStageResultUI");
  ASSERT_NE(result, nullptr);
  Frames(29);
  EXPECT_FALSE(result->shown());
  Frames(1);
  EXPECT_TRUE(result->shown());
}

TEST_F(BattleHitTest, RunningAwayRightAfterTheBossKillTakesTheResultAlong) {
  BossOnScreen();
  UIManager::uiManager->remainTime = 20;
  UIManager::uiManager->StartTimeAttack();
  monsters().monsterCurrentHp = 1;
  events().HitEvent();
  // Away within the half second before the result: no "failed" panel may
  // open later over the ordinary fight, where it would zero every hit.
  Frames(10);
  scene().Call("DeongeonManager.RunAwayBtn");
  ASSERT_EQ(data().isBoss, 0);
  // The result was due 20 frames after the escape. Waiting 60 goes well past that, so a panel
  // still scheduled would have appeared.
  Frames(60);
  EXPECT_FALSE(View("BossStageResultUI").shown());
  EXPECT_FALSE(View("FailBtn").ShownInHierarchy());
}

TEST_F(BattleHitTest, AHitLandsWhereNoShakerStands) {
  // A battle layout without the shaking spot brings no shaker along.
  CameraShake* shaker = CameraShake::cameraShake;
  CameraShake::cameraShake = nullptr;
  monsters().monsterCurrentHp = 10;
  events().HitEvent();
  // The shaker is registered again before the check, so the scene ends in the state it started in.
  CameraShake::cameraShake = shaker;
  EXPECT_LT(monsters().monsterCurrentHp, 10);
}

TEST_F(BattleHitTest, GoldenSwordGaugeFillsToItsMaximum) {
  struct Case {
    float before, after;
  };
  // The gauge grows by one up to 500 and then stays. A value already above, such as 520, is
  // neither raised nor pulled back.
  const Case cases[] = {{0, 1}, {498, 499}, {499, 500}, {500, 500}, {520, 520}};
  for (const Case& c : cases) {
    data().goldSwordTouchCount = c.before;
    events().GoldSwordFun();
    EXPECT_EQ(data().goldSwordTouchCount, c.after) << c.before;
  }
}

TEST_F(BattleHitTest, GoldenSwordPaysATenthOfTheStageRewardPerHit) {
  struct Case {
    const char* what;
    int stage, stageLv, isBoss, adsGoldBuff, goldAccessory, rewardAccessory;
    double paid;
  };
  // The tenth is single precision, so stage 1 pays slightly more than 7. The last check of this
  // test confirms that the difference is real in double precision too.
  const double tenth = static_cast<double>(0.1f);  // 0.10000000149011612
  const Case cases[] = {
      {"stage 1", 1, 1, 0, 1, 0, 0, 70 * tenth},
      {"gold buff and both accessories", 1, 1, 0, 5, 1, 2, 70 * tenth * 5 * 1 * 1.5 * 2.0},
      {"a boss fight still pays the ordinary reward", 2, 2, 1, 1, 0, 0, 280 * tenth},
      // A far higher stage reached changes neither the pay nor the number.
      {"stage 1 with stage 50 open", 1, 50, 0, 1, 0, 0, 70 * tenth},
  };
  // Switches the golden-sword step from filling the gauge to paying gold.
  goldSword().isGoldsword = 1;
  for (const Case& c : cases) {
    data().currentStage = c.stage;
    data().stageLv = c.stageLv;
    data().isBoss = c.isBoss;
    data().adsGoldBuff = c.adsGoldBuff;
    items().accessoryLv[3] = c.goldAccessory;
    items().accessoryLv[4] = c.rewardAccessory;
    data().gold = 0;
    // Halfway up the gauge, where a wrong fill would show as 251.
    data().goldSwordTouchCount = 250;
    Sounds();
    events().GoldSwordFun();
    EXPECT_EQ(data().gold, AsStored(c.paid)) << c.what;
    EXPECT_EQ(data().goldSwordTouchCount, 250) << c.what;  // no filling during the bonus
    EXPECT_EQ(Sounds(), "EffectCoinsPlay") << c.what;
    EXPECT_EQ(FloatedGold(), "+" + Converter::Convert(c.paid)) << c.what;
  }
  EXPECT_NE(70 * tenth, 7.0);
}

TEST_F(BattleHitTest, HitSoundFollowsTheSwingAndTheRoll) {
  struct Case {
    int swing, critical, super;
    const char* sound;
  };
  // A critical replaces the swing's own sound, and the super flag counts only together with it:
  // swing 3 with the super flag alone still sounds as Hit03Play.
  const Case cases[] = {
      {1, 0, 0, "Hit01Play"},       {2, 0, 0, "Hit02Play"},       {3, 0, 0, "Hit03Play"},
      {3, 0, 1, "Hit03Play"},       {1, 1, 0, "CriticalHitPlay"}, {2, 1, 1, "SuperCriticalHitPlay"},
  };
  const decltype(&PlayerAnimationEvent::HitSound01) handlers[] = {
      &PlayerAnimationEvent::HitSound01, &PlayerAnimationEvent::HitSound02, &PlayerAnimationEvent::HitSound03};
  for (const Case& c : cases) {
    data().isCritical = c.critical;
    data().isSuperCritical = c.super;
    Sounds();
    (events().*handlers[c.swing - 1])();
    EXPECT_EQ(Sounds(), c.sound) << c.swing << " " << c.critical << c.super;
  }
}

TEST_F(BattleHitTest, SwingClipsRaiseTheirEventsInOrderAtTheirTimes) {
  Animator& hero = scene().AnimatorOf("Player");
  for (const SwingClip& clip : kSwingClips) {
    std::vector<std::pair<std::string, int>> raised;
    int frame = 0;
    // The sink reads the frame counter by reference, so each event is stored with the frame in
    // which it was raised.
    hero.SetEventSink([&](const std::string& e) { raised.emplace_back(e, frame); });
    hero.SetTrigger(clip.name);
    // Forty frames cover even a clip of 0.5 seconds, which takes 30, so a late or repeated event
    // would be caught.
    for (frame = 1; frame <= 40; ++frame) hero.Update(1.f / 60);
    // Adding a half before the cast rounds to the nearest frame: an impact at 0.15 seconds gives
    // 9.5 and so frame 9. The hit must come before its sound within that frame.
    const int impact = static_cast<int>(clip.impact * 60 + 0.5f);
    const std::vector<std::pair<std::string, int>> expected = {
        {clip.name, 1}, {"HitEvent", impact}, {clip.hitSound, impact}};
    EXPECT_EQ(raised, expected) << clip.name;
    EXPECT_GE(clip.length, 0.3f);
    EXPECT_LE(clip.length, 0.5f);
  }
}

TEST_F(BattleHitTest, AttackSpeedFollowsTheCostume) {
  Animator& hero = scene().AnimatorOf("Player");
  EXPECT_EQ(hero.GetFloat("AttackSpeed"), 1.f);
  items().currentCostume = 13;
  // The costume's speed reaches the animator only as the scene updates, so one frame has to pass.
  Frames(1);
  EXPECT_EQ(hero.GetFloat("AttackSpeed"), 2.f);
  // At speed 2 the light slash lands on its fifth frame instead of its ninth.
  int landed = 0;
  // The sink cannot see the loop's frame number, so it leaves -1 as a mark and the loop replaces
  // it with the frame. The test for 0 keeps the first hit only.
  hero.SetEventSink([&](const std::string& e) {
    if (e == "HitEvent" && landed == 0) landed = -1;
  });
  hero.SetTrigger("Attack01");
  for (int f = 1; f <= 9 && landed == 0; ++f) {
    Frames(1);
    if (landed == -1) landed = f;
  }
  EXPECT_EQ(landed, 5);
}

}  // namespace
}  // namespace tb::test
