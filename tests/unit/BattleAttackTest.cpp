// The tap screen: swing requests, the critical roll, the damage chain, the
// buff multipliers, auto touch, the first-run language and the play clock.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "engine/Animator.h"
#include "platform/Device.h"
#include "platform/Localization.h"

namespace tb::test {
namespace {

// The tests write player state straight into the shared DataCtrl and ItemData, call one
// ClickScreen method, and read the outcome from those objects, the tap screen or the hero's
// animator. A tap becomes an animator trigger, a critical roll becomes two flags, and the damage
// sum multiplies stats, buffs and those flags. Tables of cases run within one scene, so each loop
// rewrites the state its case depends on. The later tests let frames pass or restart the battle to
// check what a start resets and what the store carries over.
class BattleAttackTest : public BattleFixture {
protected:
  Animator& hero() { return scene().AnimatorOf("Player"); }
  // A trigger set by one case would still count in the next, so the table tests call this before
  // every tap.
  void ClearTriggers() {
    for (const char* t : {"Attack01", "Attack02", "Attack03"}) hero().ResetTrigger(t);
  }
  // Joins the names of all set triggers, so a tap that wrongly set two would read "Attack01
  // Attack02" and match no expected value. It only looks at the triggers and leaves them set.
  std::string SetTrigger() {
    std::string set;
    for (const char* t : {"Attack01", "Attack02", "Attack03"})
      if (hero().IsTriggerSet(t)) set += (set.empty() ? "" : " ") + std::string(t);
    return set.empty() ? "-" : set;
  }
};

TEST_F(BattleAttackTest, AttackNumPicksTheSwing) {
  struct Case {
    int attackNum;
    const char* swing;
  };
  // The cases sit on the edges of the ranges: 1 to 7 give the first swing, 8 and 9 the second, and
  // 10 alone the third. Numbers outside 1 to 10 set no trigger at all.
  const Case cases[] = {{1, "Attack01"}, {7, "Attack01"}, {8, "Attack02"}, {9, "Attack02"},
                        {10, "Attack03"}, {0, "-"},       {11, "-"},       {-3, "-"}};
  for (const Case& c : cases) {
    ClearTriggers();
    tap().attackNum = c.attackNum;
    tap().ScreenClick();
    EXPECT_EQ(SetTrigger(), c.swing) << "attackNum " << c.attackNum;
  }
}

TEST_F(BattleAttackTest, TapIsIgnoredOnlyWhileTheResultAndLoginPanelsAreBothShown) {
  SceneObject* result = scene().Find("BossStageResultUI");
  SceneObject* login = scene().Find("LoginPanel");
  ASSERT_NE(result, nullptr);
  ASSERT_NE(login, nullptr);
  struct Case {
    bool result, login;
    const char* swing;
  };
  // All four combinations are needed, because either panel alone must let the tap through. Only
  // the last row, with both shown, expects no swing.
  const Case cases[] = {{false, false, "Attack01"}, {true, false, "Attack01"}, {false, true, "Attack01"}, {true, true, "-"}};
  for (const Case& c : cases) {
    ClearTriggers();
    result->SetShown(c.result);
    login->SetShown(c.login);
    tap().attackNum = 1;
    tap().ScreenClick();
    EXPECT_EQ(SetTrigger(), c.swing) << "result " << c.result << " login " << c.login;
  }
}

TEST_F(BattleAttackTest, CriticalRollAgainstTheCap) {
  struct Case {
    double criticalProbability, superCriticalProbability;
    int draw;
    int superBefore;
    int critical, super;
  };
  // A roll is critical when the draw is not above the probability, counted in thousandths: with
  // 10, a draw of 10 hits and 11 misses. The cap is 1000, and only from there on is the draw also
  // compared with the super-critical chance.
  const Case cases[] = {
      {10, 10, 10, 1, 1, 0},       // a fresh player's 1 %: a critical clears the old super flag
      {10, 10, 11, 1, 0, 1},       // a miss leaves it as it was
      {999, 10, 999, 0, 1, 0},     // just below the cap
      {999, 10, 1000, 1, 0, 1},    // the last draw is no critical below the cap
      {999, 1000, 1, 0, 1, 0},     // no super-critical below the cap, whatever its chance
      {1000, 10, 1000, 1, 1, 0},   // at the cap every swing is critical
      {1000, 10, 10, 0, 1, 1},     // and the same draw decides the super-critical
      {1000, 10, 11, 1, 1, 0},
      {1200, 10, 5, 0, 1, 1},      // above the cap counts as the cap
  };
  for (const Case& c : cases) {
    data().criticalProbability = c.criticalProbability;
    data().superCriticalProbability = c.superCriticalProbability;
    data().isSuperCritical = c.superBefore;
    // Starts from the opposite of the expected flag, so a roll that forgot to write it would fail.
    data().isCritical = 1 - c.critical;
    // The 777 is a marker behind the real draw. A roll that drew twice would take it and leave the
    // queue empty.
    Draws({c.draw, 777});
    tap().IsCritical();
    EXPECT_EQ(data().isCritical, c.critical) << c.criticalProbability << " draw " << c.draw;
    EXPECT_EQ(data().isSuperCritical, c.super) << c.criticalProbability << " draw " << c.draw;
    // One draw per roll: the second queued value is still waiting.
    EXPECT_EQ(Svc().random->QueuedCount(), 1u);
    // Takes the leftover 777 off the queue, otherwise the next case would roll with it instead of
    // its own draw.
    Svc().random->Range(0, 1);
  }
}

TEST_F(BattleAttackTest, DamageChainsTheStatsLeftToRight) {
  struct Case {
    const char* what;
    double attack, superAttack, criticalPower, superCriticalPower;
    int adsAttckBuff, accAttack, accCritical, accSuper;  // accessory levels: 3 → ×4, 10 → ×20, 1 → ×2
    int critical, super;
    double expected;
  };
  // Worked through for the upgraded rows: 7 x 3 x 5 x 4 is 420 for an ordinary hit, times 1.5 x 20
  // is 12600 for a critical, times 15 x 2 is 378000 for a super-critical. The critical accessory
  // counts only on a critical, and the super accessory only when both flags are set.
  const Case cases[] = {
      {"fresh, ordinary", 1, 1, 1.5, 1.5, 1, 0, 0, 0, 0, 0, 1},
      {"fresh, critical", 1, 1, 1.5, 1.5, 1, 0, 0, 0, 1, 0, 1.5},
      {"fresh, super-critical is 1.5 x 15", 1, 1, 1.5, 1.5, 1, 0, 0, 0, 1, 1, 22.5},
      {"super flag without a critical", 1, 1, 1.5, 1.5, 1, 0, 0, 0, 0, 1, 1},
      {"upgraded, ordinary", 7, 3, 1.5, 1.5, 5, 3, 10, 1, 0, 0, 7.0 * 3 * 1 * 5 * 4},
      {"upgraded, critical", 7, 3, 1.5, 1.5, 5, 3, 10, 1, 1, 0, 7.0 * 3 * 1 * 5 * 4 * 1.5 * 20},
      {"upgraded, super-critical", 7, 3, 1.5, 1.5, 5, 3, 10, 1, 1, 1, 7.0 * 3 * 1 * 5 * 4 * 1.5 * 20 * (1.5 * 10) * 2},
      {"awkward decimals keep the order", 1.1, 1.3, 1.7, 1.9, 5, 0, 0, 0, 1, 1, 1.1 * 1.3 * 1 * 5 * 1 * 1.7 * 1 * (1.9 * 10) * 1},
  };
  for (const Case& c : cases) {
    data().attack = c.attack;
    data().superAttack = c.superAttack;
    data().criticalPower = c.criticalPower;
    data().superCriticalPower = c.superCriticalPower;
    data().adsAttckBuff = c.adsAttckBuff;
    items().accessoryLv[0] = c.accAttack;
    items().accessoryLv[1] = c.accCritical;
    items().accessoryLv[2] = c.accSuper;
    // The flags are set by hand and no roll is made, so the outcome depends on the row alone.
    data().isCritical = c.critical;
    data().isSuperCritical = c.super;
    tap().AttackSum();
    // Compared exactly, not within a tolerance. Floating-point products round differently when
    // regrouped, so the expected values are written in the same order as the chain.
    EXPECT_EQ(tap().attackSum, c.expected) << c.what;
  }
}

TEST_F(BattleAttackTest, LevelledSwordAddsItsSinglePrecisionBonus) {
  // Level 3 means two steps above level 1, so the bonus is 0.4f x 2. In single precision that is
  // about 0.800000012, which makes the sum slightly more than 4.8.
  items().currentSword = 2;  // C: attack 4, +0.4 a level
  items().swordLv[2] = 3;
  items().UpdateLvBuffSetting();
  tap().AttackSum();
  EXPECT_EQ(tap().attackSum, 4.0 + static_cast<double>(0.4f * 2.f));
  EXPECT_NE(tap().attackSum, 4.8);
}

// The same stats are summed twice. The panel forces 0, and once it is hidden 1000 x 1.5 gives
// 1500, so the zero came from the panel and not from the stats.
TEST_F(BattleAttackTest, NoDamageWhileTheResultPanelIsShown) {
  SceneObject* result = scene().Find("BossStageResultUI");
  ASSERT_NE(result, nullptr);
  data().attack = 1000;
  data().isCritical = 1;
  result->SetShown(true);
  tap().AttackSum();
  EXPECT_EQ(tap().attackSum, 0);
  result->SetShown(false);
  tap().AttackSum();
  EXPECT_EQ(tap().attackSum, 1500);
}

TEST_F(BattleAttackTest, BuffCheckFromItemsAndAdvertTimers) {
  struct Case {
    int attackItem, attackTime, goldItem, goldTime;
    int attackBuff, goldBuff;
  };
  // An item flag of 1 or a remaining time above zero gives 5. Flag 0 with a time of zero or below
  // gives 1, so an overrun timer such as -4 counts as expired.
  const Case cases[] = {
      {0, 0, 0, 0, 1, 1},     {1, 0, 0, 0, 5, 1},    {0, 120, 0, 0, 5, 1}, {0, 0, 1, 0, 1, 5},
      {0, 0, 0, 300, 1, 5},   {1, 0, 1, 0, 5, 5},    {0, -4, 0, -1, 1, 1},
      {2, 0, 7, 0, 3, 3},     // a flag the game never writes leaves the multiplier as it was
  };
  for (const Case& c : cases) {
    data().attack5BuffItem = c.attackItem;
    data().adsAttackRemainTime = c.attackTime;
    data().gold5BuffItem = c.goldItem;
    data().adsGoldRemainTime = c.goldTime;
    // Starts from 3, a value neither outcome writes, so a multiplier that was left alone can be
    // told from one that was set.
    data().adsAttckBuff = 3;
    data().adsGoldBuff = 3;
    tap().BuffCheck();
    EXPECT_EQ(data().adsAttckBuff, c.attackBuff) << c.attackItem << "/" << c.attackTime;
    EXPECT_EQ(data().adsGoldBuff, c.goldBuff) << c.goldItem << "/" << c.goldTime;
  }
}

TEST_F(BattleAttackTest, AutoTouchNeedsTheItemOrAdvertTime) {
  struct Case {
    int item, advertTime;
    bool before, after;
    const char* sound;
  };
  // A permitted press flips the switch and sounds. A refused one always ends switched off, even if
  // auto touch was on before. Unlike the buff check, an item value of 2 is accepted here.
  const Case cases[] = {
      {0, 0, false, false, "-"},  {0, 0, true, false, "-"},  // refused silently, and switched off
      {1, 0, false, true, "AutoTouchOnOffEffectPlay"},       {1, 0, true, false, "AutoTouchOnOffEffectPlay"},
      {0, 45, false, true, "AutoTouchOnOffEffectPlay"},      {2, 0, false, true, "AutoTouchOnOffEffectPlay"},
  };
  for (const Case& c : cases) {
    data().autoTouchItem = c.item;
    data().adsAutoTouchRemainTime = c.advertTime;
    tap().isAuto = c.before;
    // Empties the sound log, so the later comparison sees only this press.
    Sounds();
    tap().AutoTouchOnOff();
    EXPECT_EQ(tap().isAuto, c.after) << c.item << "/" << c.advertTime;
    EXPECT_EQ(Sounds(), c.sound) << c.item << "/" << c.advertTime;
  }
}

TEST_F(BattleAttackTest, AutoTouchSwingsEveryFrameAndOnlyThen) {
  Frames(60);
  EXPECT_EQ(monsters().monsterCurrentHp, 50);  // nobody tapped
  tap().isAuto = true;
  // With critical hits ruled out and a fresh attack of 1, the hit points lost equal the number of
  // hits.
  data().criticalProbability = 0;  // every hit does exactly 1
  Frames(60);
  // One second of back-to-back swings, each landing once: three land if all
  // are the light slash (21 frames each), two if all are the overhead (30).
  const double hits = 50 - monsters().monsterCurrentHp;
  EXPECT_GE(hits, 2);
  EXPECT_LE(hits, 3);
}

TEST_F(BattleAttackTest, LanguageOnStart) {
  struct Case {
    double playTime;
    int stored;
    const char* device;
    const char* language;
    int setting;
  };
  // At play time 0 the device language overwrites the stored choice, and anything but Korean
  // becomes English with setting 2. Later a stored 1 means Korean and other values fall back to
  // English, while the stored number itself stays as it is, as with 9.
  const Case cases[] = {
      {0, 1, "Korean", "Korean", 1},   {0, 1, "English", "English", 2},  // a first run follows the device
      {0, 2, "Korean", "Korean", 1},   {0, 2, "Japanese", "English", 2},
      {3, 1, "English", "Korean", 1},  {3, 2, "Korean", "English", 2},   // later the stored choice wins
      {3, 9, "Korean", "English", 9},
  };
  for (const Case& c : cases) {
    data().playTime = c.playTime;
    data().LanguageSetting = c.stored;
    game_.device().SetSystemLanguage(c.device);
    tap().SystemLanguageSetting();
    EXPECT_EQ(Svc().localization->Language(), c.language) << c.playTime << " " << c.device;
    EXPECT_EQ(data().LanguageSetting, c.setting) << c.playTime << " " << c.device;
  }
}

TEST_F(BattleAttackTest, FirstRunOnAKoreanDeviceRemembersKorean) {
  game_.device().SetSystemLanguage("Korean");
  RestartBattle();
  EXPECT_EQ(data().LanguageSetting, 1);
  EXPECT_EQ(Svc().localization->Language(), "Korean");
  // One second of play makes the next start no longer a first run, so the device's change to
  // English must be ignored.
  Advance(1);
  game_.device().SetSystemLanguage("English");
  RestartBattle();
  EXPECT_EQ(Svc().localization->Language(), "Korean");
}

// Sixty frames make one second. After 1 + 2.5 seconds the count is 3, as the half second is not
// rounded up, and the restart continues from 3 because the store is the same.
TEST_F(BattleAttackTest, PlayTimeCountsWholeSecondsAcrossRestarts) {
  Frames(59);
  EXPECT_EQ(data().playTime, 0);
  Frames(1);
  EXPECT_EQ(data().playTime, 1);
  Advance(2.5);
  EXPECT_EQ(data().playTime, 3);
  RestartBattle();
  Advance(1);
  EXPECT_EQ(data().playTime, 4);
}

TEST_F(BattleAttackTest, StartResetsTheSwingAndAutoTouch) {
  tap().attackNum = 10;
  tap().isAuto = true;
  // Set before the restart and never followed by a direct buff check, so the 5 expected below must
  // come from the start itself.
  data().attack5BuffItem = 1;
  RestartBattle();
  EXPECT_EQ(tap().attackNum, 1);
  EXPECT_FALSE(tap().isAuto);
  EXPECT_EQ(data().adsAttckBuff, 5);
}

}  // namespace
}  // namespace tb::test
