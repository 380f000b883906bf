// The monster roster: the stage tables, loading a stage, and the respawn.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "progression/DeongeonManager.h"

namespace tb::test {
namespace {

// Fixture for tests that drive the monster roster directly. A test puts the monster down with
// KnockDown, asks for the respawn itself, then steps frames and watches whether the picture comes
// back.
class BattleMonsterTest : public BattleFixture {
protected:
  SceneObject& Monster() { return *monsters().Monster; }
  /// Frames until the downed monster is back (the respawn is asked for now), at most `limit`.
  int FramesUntilBack(int limit = 120) {
    for (int f = 1; f <= limit; ++f) {
      Frames(1);
      if (Monster().shown()) return f;
    }
    // No expected frame count is negative, so a monster that never returns fails the comparison
    // instead of passing as a late one.
    return -1;
  }
  // Sets the downed state by hand and asks for no respawn, so each test chooses the moment the
  // wait begins.
  void KnockDown() {
    Monster().SetShown(false);
    monsters().monsterCurrentHp = 0;
  }
};

/// Stage s's table entry, multiplied up from stage 1 the way a designer would
/// write it out: hit points ×6, ×5, ×5, ×4, ×4, then ×3.5; rewards ×4 up to
/// stage 6, ×3 up to 11, ×2.5 up to 21, ×2.1 up to 31, ×1.8 after (the last two as floats).
double ByHand(int stage, bool hp) {
  double v = hp ? 50 : 70;
  // Here n is the stage being left, so its factor leads to stage n + 1. Stage 7 takes n = 1 to 6:
  // 50 × 6 × 5 × 5 × 4 × 4 × 3.5 = 420000.
  for (int n = 1; n < stage; ++n) {
    if (hp) {
      v *= n == 1 ? 6 : n <= 3 ? 5 : n <= 5 ? 4 : 3.5;
    } else {
      // 2.1f widened to double is not the double 2.1. The exact comparisons below hold only if the
      // factor carries the same single-precision error as the table.
      v *= n <= 5 ? 4.0 : n <= 10 ? 3.0 : n <= 20 ? 2.5 : n <= 30 ? static_cast<double>(2.1f) : static_cast<double>(1.8f);
    }
  }
  return v;
}

TEST_F(BattleMonsterTest, StageTablesAtTellingStages) {
  struct Case {
    int stage;
    double hp, reward;
  };
  // Stage 12 goes on from stage 7: five more steps of 3.5 for the hit points, and for the reward
  // four of 3 (leaving stages 7 to 10) and one of 2.5 (leaving 11).
  const Case cases[] = {
      {1, 50, 70},
      {2, 300, 280},
      {7, 50.0 * 6 * 5 * 5 * 4 * 4 * 3.5, 70.0 * 4 * 4 * 4 * 4 * 4 * 3},  // 420000, 215040
      {12, 420000.0 * 3.5 * 3.5 * 3.5 * 3.5 * 3.5, 215040.0 * 3 * 3 * 3 * 3 * 2.5},
      {50, ByHand(50, true), ByHand(50, false)},
  };
  for (const Case& c : cases) {
    // Tables are indexed from zero, so stage s sits at s - 1. EXPECT_EQ on doubles allows no
    // rounding difference.
    EXPECT_EQ(monsters().monsterMaxHp[c.stage - 1], c.hp) << "stage " << c.stage;
    EXPECT_EQ(monsters().reward[c.stage - 1], c.reward) << "stage " << c.stage;
    EXPECT_EQ(monsters().bossMonsterMaxHp[c.stage - 1], c.hp * 10) << "stage " << c.stage;
    EXPECT_EQ(monsters().bossReward[c.stage - 1], c.reward * 20) << "stage " << c.stage;
  }
  // Plain figures for the first boss, 50 × 10 and 70 × 20, that do not go through the case table.
  EXPECT_EQ(monsters().bossMonsterMaxHp[0], 500);
  EXPECT_EQ(monsters().bossReward[0], 1400);
}

TEST_F(BattleMonsterTest, GrowthBandsChangeOnTheirIndex) {
  struct Case {
    int stage;
    double hp, gold;  // the factor from the stage before
  };
  // The rows sit on both sides of the places where a factor changes. Stage 11 is the last reached
  // with a gold factor of 3 and stage 12 the first with 2.5; 21 and 22, then 31 and 32, do the
  // same for the later bands.
  const Case cases[] = {
      {2, 6, 4},     {3, 5, 4},   {4, 5, 4},     {5, 4, 4},     {6, 4, 4},
      {7, 3.5, 3},   {8, 3.5, 3}, {11, 3.5, 3},  {12, 3.5, 2.5}, {21, 3.5, 2.5},
      {22, 3.5, static_cast<double>(2.1f)},      {31, 3.5, static_cast<double>(2.1f)},
      {32, 3.5, static_cast<double>(1.8f)},      {50, 3.5, static_cast<double>(1.8f)},
  };
  for (const Case& c : cases) {
    const int i = c.stage - 1;
    // Multiplies the table's own previous entry, so a wrong factor shows at the stage where it
    // enters. The cases start at stage 2, which keeps i - 1 inside the table.
    EXPECT_EQ(monsters().monsterMaxHp[i], monsters().monsterMaxHp[i - 1] * c.hp) << "stage " << c.stage;
    EXPECT_EQ(monsters().reward[i], monsters().reward[i - 1] * c.gold) << "stage " << c.stage;
  }
  // Every stage is the same chain written out by hand.
  for (int s = 1; s <= MonsterData::MonsterTotalCount; ++s) {
    EXPECT_EQ(monsters().monsterMaxHp[s - 1], ByHand(s, true)) << "stage " << s;
    EXPECT_EQ(monsters().reward[s - 1], ByHand(s, false)) << "stage " << s;
  }
}

// currentStage and isBoss are the inputs. isBoss chooses which tables fill the hit points and
// reward, while both pictures follow the stage whichever of the two is fought.
TEST_F(BattleMonsterTest, StageSettingLoadsMonsterOrBossAtHomeWithPictures) {
  struct Case {
    int stage, isBoss;
    double maxHp, reward;
    const char *monsterPicture, *bossPicture;
  };
  const Case cases[] = {
      {1, 0, 50, 70, "Monster01", "Boss01"},
      {7, 0, 420000, 215040, "Monster07", "Boss07"},
      {7, 1, 4200000, 4300800, "Monster07", "Boss07"},
      {50, 1, ByHand(50, true) * 10, ByHand(50, false) * 20, "Monster50", "Boss50"},
  };
  const Vec2 home = monsters().MonsterOriginalPos;
  for (const Case& c : cases) {
    data().currentStage = c.stage;
    data().isBoss = c.isBoss;
    // Moves the enemy off its place first; without this the home check below would pass even if
    // the setting never touched the position.
    monsters().ShakingEnemy->localPosition = {home.x + 9, home.y - 4};  // mid-shake
    monsters().StageMonsterSetting();
    EXPECT_EQ(monsters().currentMonsterMaxHp, c.maxHp) << c.stage << "/" << c.isBoss;
    EXPECT_EQ(monsters().monsterCurrentHp, c.maxHp) << c.stage << "/" << c.isBoss;
    EXPECT_EQ(monsters().currentReward, c.reward) << c.stage << "/" << c.isBoss;
    EXPECT_EQ(monsters().ShakingEnemy->localPosition, home);
    EXPECT_EQ(Monster().picture->sprite, c.monsterPicture);
    EXPECT_EQ(monsters().Boss->picture->sprite, c.bossPicture);
  }
}

// Stage 3 has 50 × 6 × 5 = 1500 hit points. A stage outside 1 to 50 keeps that maximum and the
// picture, yet the current hit points still go back to full.
TEST_F(BattleMonsterTest, StageOffTheListLeavesTheMonsterButRefillsIt) {
  data().currentStage = 3;
  monsters().StageMonsterSetting();
  // Leaves 10 of the 1500, so the refill is visible on the first bad stage.
  monsters().monsterCurrentHp = 10;
  for (int bad : {0, 51, -7}) {
    data().currentStage = bad;
    monsters().StageMonsterSetting();
    EXPECT_EQ(monsters().currentMonsterMaxHp, 1500) << bad;
    EXPECT_EQ(monsters().monsterCurrentHp, 1500) << bad;
    EXPECT_EQ(Monster().picture->sprite, "Monster03") << bad;
  }
}

// The saved flag asks for a boss, but the restart clears it and loads the ordinary stage 4: 7500
// hit points and a reward of 4480, not the boss's 75000 and 89600.
TEST_F(BattleMonsterTest, StartNeverResumesABossFight) {
  data().currentStage = 4;
  data().isBoss = 1;
  RestartBattle();
  EXPECT_EQ(data().isBoss, 0);
  EXPECT_EQ(monsters().currentMonsterMaxHp, 7500);
  EXPECT_EQ(monsters().currentReward, 4480);
}

TEST_F(BattleMonsterTest, RespawnWaitShrinksWithTheAccessoryInSinglePrecision) {
  struct Case {
    int level;
    int frames;
  };
  // 0.5 − 0.04 × level in floats: level 5 waits 0.30000001 s and level 10
  // 0.10000002 s, each one frame past the round figure.
  const Case cases[] = {{0, 30}, {1, 28}, {5, 19}, {10, 7}};
  // Thirty frames for 0.5 s means 60 frames a second. Level 1 waits 0.46 s, or 27.6 frames, and so
  // returns on the 28th.
  for (const Case& c : cases) {
    items().accessoryLv[6] = c.level;
    KnockDown();
    monsters().MonsterRespawn();
    EXPECT_EQ(FramesUntilBack(), c.frames) << "level " << c.level;
    // KnockDown left zero hit points, so equality here proves that the return also refills them.
    EXPECT_EQ(monsters().monsterCurrentHp, monsters().currentMonsterMaxHp);
  }
}

// The second request comes 20 frames into the first wait. Had the first stayed alive, the monster
// would be back after 10 more frames instead of the full 30.
TEST_F(BattleMonsterTest, ANewRespawnReplacesThePendingOne) {
  KnockDown();
  monsters().MonsterRespawn();
  Frames(20);
  monsters().MonsterRespawn();
  EXPECT_EQ(FramesUntilBack(), 30);
}

TEST_F(BattleMonsterTest, RespawnWaitsOutABossFightOrTheDragon) {
  struct Case {
    int isBoss, isdragon;
    bool back;
  };
  const Case cases[] = {{1, 0, false}, {0, 1, false}, {2, 0, false}, {0, 0, true}};
  for (const Case& c : cases) {
    KnockDown();
    monsters().MonsterRespawn();
    // The flags go up after the respawn was asked for, so a fight that begins during the wait must
    // still hold the monster back.
    data().isBoss = c.isBoss;
    DragonManager::dragonManager->isdragon = c.isdragon;
    // Exactly the wait at accessory level 0: the row with both flags clear is back on this frame,
    // with stage 1's 50 hit points.
    Frames(30);
    EXPECT_EQ(Monster().shown(), c.back) << c.isBoss << "/" << c.isdragon;
    EXPECT_EQ(monsters().monsterCurrentHp, c.back ? 50 : 0) << c.isBoss << "/" << c.isdragon;
    // Both flags are lowered so that the next knock-down and respawn request start with no fight
    // under way.
    data().isBoss = 0;
    DragonManager::dragonManager->isdragon = 0;
  }
}

}  // namespace
}  // namespace tb::test
