// The battle's sums over the records: every factor of the damage chain and
// of the payouts counts, in its place.
#include <gtest/gtest.h>

#include <optional>

#include "GameFixture.h"
#include "state/BattleRules.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb::test {
namespace {

class BattleRulesTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Every factor distinct from 1, so a factor left out or counted twice shows.
    DataCtrl& d = *DataCtrl::dataCtrl;
    ItemData& items = *ItemData::itemData;
    d.attack = 10;
    d.superAttack = 2;
    d.adsAttckBuff = 5;
    d.criticalPower = 1.5;
    d.superCriticalPower = 0.5;
    d.adsGoldBuff = 5;
    items.currentSword = 0;
    items.currentCostume = 0;
    items.swordBuff[0] = 3;
    items.costumeBuff[0] = 1.5f;
    items.accessoryAttackBuff[0] = 2;  // every accessory kind is at level 0
    items.accessoryGoldBuff[0] = 2;
  }
  const DataCtrl& d() { return *DataCtrl::dataCtrl; }
  const ItemData& items() { return *ItemData::itemData; }
};

TEST_F(BattleRulesTest, TheDamageChainMultipliesEveryFactorOnce) {
  EXPECT_EQ(rules::BaseAttack(d(), items()), 10 * 2 * 3 * 5 * 2);                   // 600
  EXPECT_EQ(rules::CriticalAttack(d(), items()), 600 * 1.5 * 2);                    // 1800
  EXPECT_EQ(rules::SuperCriticalAttack(d(), items()), 1800 * (0.5 * 10) * 2);       // 18000
}

TEST_F(BattleRulesTest, TheRollsPickTheFigureAndAnUnknownPairPicksNone) {
  struct Case {
    int critical, super;
    std::optional<double> damage;
  };
  const Case cases[] = {{0, 0, 600}, {0, 1, 600}, {1, 0, 1800}, {1, 1, 18000}, {2, 0, std::nullopt}, {1, 2, std::nullopt}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.critical) + "," + std::to_string(c.super));
    EXPECT_EQ(rules::HitDamage(d(), items(), c.critical, c.super), c.damage);
  }
}

TEST_F(BattleRulesTest, PayoutsCarryTheGoldFactors) {
  EXPECT_EQ(rules::KillGold(1000, d(), items()), 1000 * 1.5 * 5 * 2);
  EXPECT_EQ(rules::BossReward(4000, d(), items()), 4000 * 1.5 * 5 * 2);
  // A tenth (in single precision) of the stage's reward, then the GoldSwordReward accessory.
  EXPECT_DOUBLE_EQ(rules::GoldSwordPayout(1000, d(), items()), 1000 * static_cast<double>(0.1f) * 1.5 * 5 * 2 * 2);
}

}  // namespace
}  // namespace tb::test
