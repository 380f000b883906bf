// The developer panel on the tap screen: offered only in a developer run.
#include <gtest/gtest.h>

#include "BattleFixture.h"
#include "platform/SettingsStore.h"

namespace tb::test {
namespace {

// Runs the battle scene as a developer and presses the panel's buttons through the scene, checking
// the effect on the shared player data, the monster and the store. The neighbouring fixture keeps
// the default run and checks that the same panel exists but stays hidden.
class BattleDeveloperTest : public BattleFixture {
protected:
  // GoogleTest constructs the fixture before calling SetUp, so the flag is already in place when
  // SetUp runs.
  BattleDeveloperTest() { dev_ = true; }
};

class BattlePlayerRunTest : public BattleFixture {};

TEST_F(BattlePlayerRunTest, PanelIsHiddenOutsideADeveloperRun) {
  ASSERT_NE(tap().objCheat, nullptr);
  Frames(1);
  EXPECT_FALSE(tap().objCheat->ShownInHierarchy());
  EXPECT_EQ(scene().ShownButtonFor("ClickScreen.GoldPlusBtn"), nullptr);
}

TEST_F(BattleDeveloperTest, ButtonsGrantAndStepWithoutChecks) {
  Frames(1);
  ASSERT_TRUE(tap().objCheat->ShownInHierarchy());
  data().gold = 5;
  Press("ClickScreen.GoldPlusBtn");
  // The button adds 9999999 to the 5 set above.
  EXPECT_EQ(data().gold, 10000004);
  Press("ClickScreen.GemPlusBtn");
  Press("ClickScreen.GemPlusBtn");
  EXPECT_EQ(data().gem, 2800);
  // Auto touch without the item or advert time.
  Press("ClickScreen.AutoBtn");
  EXPECT_TRUE(tap().isAuto);
  Press("ClickScreen.AutoBtn");
  EXPECT_FALSE(tap().isAuto);
  // The unlocked stage moves without bounds.
  Press("ClickScreen.PreMonsterLv");
  EXPECT_EQ(data().stageLv, 0);
  for (int i = 0; i < 52; ++i) Press("ClickScreen.NextMonsterLv");
  EXPECT_EQ(data().stageLv, 52);
}

TEST_F(BattleDeveloperTest, ResetWipesTheStoreAndReloadsStageOne) {
  data().gold = 123;
  data().currentStage = 5;
  // Loads stage 5 first, so the stage 1 picture and full 50 hit points below can only come from
  // the reset.
  monsters().StageMonsterSetting();
  monsters().monsterCurrentHp = 17;
  Press("ClickScreen.ResetBtn");
  EXPECT_FALSE(game_.store().HasKey("gold"));
  EXPECT_EQ(data().gold, 0);
  EXPECT_EQ(monsters().currentMonsterMaxHp, 50);
  EXPECT_EQ(monsters().monsterCurrentHp, 50);
  EXPECT_EQ(monsters().Monster->picture->sprite, "Monster01");
}

}  // namespace
}  // namespace tb::test
