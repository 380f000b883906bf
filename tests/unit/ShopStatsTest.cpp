// The shop's pages and gem exchange, and the stats panel's lines, on the
// whole battle scene.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.h"
#include "battle/ClickScreen.h"
#include "battle/MonsterData.h"
#include "battle/MyInfoManager.h"
#include "economy/ShopManager.h"
#include "progression/UpgradeManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb::test {
namespace {

// Pages 0 to 3 form a ring: 3 forward gives 0 and 0 back gives 3. A start outside the ring is
// returned as it came, so 4 with step 1 stays 4 and -1 with step -1 stays -1.
TEST(ShopRule, PagesWrapAndAPageOutsideTheFourStays) {
  struct Case {
    int page, step, to;
  } cases[] = {{0, 1, 1}, {3, 1, 0}, {0, -1, 3}, {2, -1, 1}, {4, 1, 4}, {-1, -1, -1}};
  for (const Case& c : cases) EXPECT_EQ(ShopManager::TurnPage(c.page, c.step), c.to) << c.page << " " << c.step;
}

class ShopTest : public GameFixture {
protected:
  // The base fixture has to be set up before scene() is used. The frame after the panel call lets
  // the shop work out its rate and texts, so a test can read them without running another.
  void SetUp() override {
    GameFixture::SetUp();
    Frames(1);
    scene().Call("PanelOnOffManager.ShopGoldPanelOn");
    Frames(1);
  }
  ShopManager& shop() { return *ShopManager::shopManager; }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  Color LabelColor(const std::string& view) { return View(view).text->color; }
};

// The rate is the boss reward of the highest stage times 20 times the worn costume's factor. The
// smallest deal pays the rate once, the next 15 times and the largest 200 times.
TEST_F(ShopTest, TheRateFollowsTheHighestStagesBossAndTheCostume) {
  EXPECT_EQ(shop().ShopNum, 3);
  EXPECT_TRUE(View("ShopPage3").ShownInHierarchy());
  EXPECT_FALSE(View("ShopPage0").ShownInHierarchy());
  const ItemData& items = *ItemData::itemData;
  const double boss = MonsterData::monsterData->bossReward[0];
  EXPECT_EQ(shop().gemToGoldReward, boss * 20 * items.costumeGemToGoldBuff[0]);
  EXPECT_EQ(TextOf("GemToGold100Text"), Converter::Convert(shop().gemToGoldReward * 15));
  EXPECT_EQ(TextOf("GemToGold500Text"), Converter::Convert(shop().gemToGoldReward * 200));

  // Stage levels count from 1 and the reward table from 0, so level 12 reads entry 11, while
  // costume 5 reads entry 5 directly. The new rate appears only after a frame has run.
  data().stageLv = 12;
  ItemData::itemData->currentCostume = 5;
  Frames(1);
  EXPECT_EQ(shop().gemToGoldReward, MonsterData::monsterData->bossReward[11] * 20 * items.costumeGemToGoldBuff[5]);
  EXPECT_EQ(TextOf("GemToGold10Text"), Converter::Convert(shop().gemToGoldReward));
}

// Exactly the price must be enough. The 7 gold held beforehand shows that the payment is added to
// the purse and does not replace it.
TEST_F(ShopTest, TheHundredGemDealWithExactlyAHundredGems) {
  data().gem = 100;
  data().gold = 7;
  Frames(1);
  const double rate = shop().gemToGoldReward;
  Press("ShopManager.GemToGold100");
  EXPECT_EQ(data().gem, 0);
  EXPECT_EQ(data().gold, 7 + rate * 15);
  EXPECT_EQ(TextOf("MessageText"), Loc("shop14"));
}

// 999 is one gem short of the largest deal and plenty for the other two, so a limit that is off by
// one would change a colour or let the purchase through.
TEST_F(ShopTest, NineHundredNinetyNineGemsColourTheDealsAndRefuseTheLargest) {
  data().gem = 999;
  Frames(1);
  EXPECT_EQ(LabelColor("GemToGold10BtnText"), ShopManager::kAffordable);
  EXPECT_EQ(LabelColor("GemToGold100BtnText"), ShopManager::kAffordable);
  EXPECT_EQ(LabelColor("GemToGold500BtnText"), ShopManager::kTooFewGems);
  // The views of the largest deal carry 500 in their names, but its price is 1,000 gems and its
  // operation is GemToGold1000.
  EXPECT_EQ(TextOf("GemToGold500BtnText"), "1,000");
  Press("ShopManager.GemToGold1000");
  EXPECT_EQ(data().gem, 999);
  // A refused deal must leave both sides alone: no gems taken and no gold paid.
  EXPECT_EQ(data().gold, 0);
  EXPECT_EQ(TextOf("MessageText"), Loc("shop12"));
}

TEST_F(ShopTest, TheShopButtonOpensOnTheFirstPage) {
  // SetUp left the shop open on page 3. It is closed first, so that the next call opens it afresh
  // and has to go back to page 0.
  scene().Call("PanelOnOffManager.CloseBtn");
  scene().Call("PanelOnOffManager.ShopPanelOnOff");
  Frames(1);
  EXPECT_EQ(shop().ShopNum, 0);
  EXPECT_TRUE(View("ShopPage0").ShownInHierarchy());
  EXPECT_EQ(TextOf("ShopNameText"), Loc("shop1"));
  EXPECT_EQ(TextOf("ShopItemState0"), Loc("shopItem.NotOwned"));
  // One step back from page 0 wraps to page 3. The name texts count from 1, so page 0 shows shop1
  // and page 3 shows shop4.
  Press("ShopManager.PreShopBtn");
  EXPECT_EQ(shop().ShopNum, 3);
  EXPECT_EQ(TextOf("ShopNameText"), Loc("shop4"));
}

/// The stats panel, open, with every multiplier at 1 unless a test sets it.
class StatsTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    Frames(1);
    scene().Call("PanelOnOffManager.MyInfoPanelOnOff");
    Frames(1);
  }
  MyInfoManager& me() { return *MyInfoManager::myInfoManager; }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  /// What a swing with these rolls pays, by the battle's own sum.
  double Paid(int critical, int super) {
    // AttackSum takes no arguments and leaves its result in a field, so the rolls go into the
    // shared data first. They stay set there after the call.
    data().isCritical = critical;
    data().isSuperCritical = super;
    ClickScreen::clickScreen->AttackSum();
    return ClickScreen::clickScreen->attackSum;
  }
};

// The panel has two damage lines, and which kinds of swing they show depends on the caps. Once a
// chance reaches its cap the weaker swing no longer happens, so each line moves up to the next
// stronger kind.
TEST_F(StatsTest, TheDamageLinesShowWhatTheSwingsPayAtEachCap) {
  // The factors all differ from 1 and from each other, so a line that leaves one out or swaps two
  // is likely to show another sum.
  data().attack = 40;
  data().superAttack = 1.5;
  data().criticalPower = 2.5;
  data().superCriticalPower = 3;
  ItemData::itemData->currentSword = 4;
  ItemData::itemData->accessoryLv[0] = 2;
  const double cap = UpgradeManager::upgradeManager->maxCriticalNum;

  // Chances are held in tenths of a percent, so 125 reads as 12.5. Below the cap the first line is
  // the plain swing and the second the critical one.
  data().criticalProbability = 125;
  Frames(1);
  EXPECT_EQ(me().attack, Paid(0, 0));
  EXPECT_EQ(me().attackSum, Paid(1, 0));
  EXPECT_EQ(TextOf("MyInfoAttackText"), Loc("attackSum") + " : " + Converter::Convert(Paid(0, 0)));
  EXPECT_EQ(TextOf("MyInfoAttackSumText"), Loc("attackcriticalProbability", {"12.5"}) + " : " + Converter::Convert(Paid(1, 0)));

  // With every swing critical, the first line becomes the critical swing and the second the super
  // critical one, whose chance of 42 reads as 4.2.
  data().criticalProbability = cap;
  data().superCriticalProbability = 42;
  Frames(1);
  EXPECT_EQ(me().attack, Paid(1, 0));
  EXPECT_EQ(me().attackSum, Paid(1, 1));
  EXPECT_EQ(TextOf("MyInfoAttackSumText"),
            Loc("SuperCriticalcriticalProbability", {"4.2"}) + " : " + Converter::Convert(Paid(1, 1)));

  // With both chances at the cap only one kind of swing is left. The first line shows it, and the
  // second has a sum of 0 and an empty text.
  data().superCriticalProbability = cap;
  Frames(1);
  EXPECT_EQ(me().attack, Paid(1, 1));
  EXPECT_EQ(me().attackSum, 0);
  EXPECT_EQ(TextOf("MyInfoAttackText"), Loc("SuperCriticalattackSum") + " : " + Converter::Convert(Paid(1, 1)));
  EXPECT_EQ(TextOf("MyInfoAttackSumText"), "");
}

TEST_F(StatsTest, PlayTimeKillsAndTheRemainingBuffTime) {
  // 3725 seconds are 1 hour, 2 minutes and 5 seconds, and the 5 seconds are dropped. The 245
  // seconds of buff below read as 4:05, with the seconds padded to two digits.
  data().playTime = 3725;
  data().monsterKill = 12345;
  data().adsAttckBuff = 5;
  data().adsAttackRemainTime = 245;
  Frames(1);
  EXPECT_EQ(me().hrs, 1);
  EXPECT_EQ(me().min, 2);
  EXPECT_EQ(TextOf("MyInfoText"), Loc("monsterKillInfo", {"12,345", Loc("Monster1"), "1", "2"}));
  EXPECT_TRUE(View("MyInfoAttackBuff").ShownInHierarchy());
  EXPECT_EQ(TextOf("MyInfoAttackBuffText"), Loc("Ingame5") + "\n(4:05)");
  EXPECT_FALSE(View("MyInfoGoldBuff").ShownInHierarchy());
  data().attack5BuffItem = 1;  // owned for good: no clock
  Frames(1);
  EXPECT_EQ(TextOf("MyInfoAttackBuffText"), Loc("Ingame5"));
}

TEST_F(StatsTest, ItemsAndAccessoriesShowTheirGradeLevelAndBonus) {
  ItemData& items = *ItemData::itemData;
  items.currentSword = 2;
  items.swordLv[2] = 3;
  // The sword level was written straight into the array, so the test makes this call itself before
  // the damage factor is read.
  items.UpdateLvBuffSetting();
  items.accessoryLv[3] = 4;  // Gold
  Frames(1);
  EXPECT_EQ(TextOf("MyInfoSwordGradeText"), items.swordGrade[2]);
  EXPECT_EQ(TextOf("MyInfoSwordLvText"), "+ 3");
  EXPECT_EQ(TextOf("MyInfoSwordInfoText"),
            Loc("SwordInfoDamageText", {NumberText::Pattern(items.SwordAttackFactor(), "0.0")}));
  EXPECT_EQ(TextOf("MyInfoCostumeLvText"), "");  // the basic costume has no level line
  // Views count accessories from 1 and the array from 0, so entry 3 belongs to view 4. Accessory 1
  // stays hidden because its level is still 0.
  EXPECT_TRUE(View("MyInfoAccessory4").ShownInHierarchy());
  EXPECT_EQ(TextOf("MyInfoAccessoryLvText4"), "+ 4");
  EXPECT_FALSE(View("MyInfoAccessory1").ShownInHierarchy());
  items.accessoryLv[3] = 0;  // a load brought back a record without it
  Frames(1);
  EXPECT_FALSE(View("MyInfoAccessory4").ShownInHierarchy());
}

TEST_F(StatsTest, AStoredEnglishChoiceNamesTheItemsInEnglishFromTheStart) {
  data().LanguageSetting = 2;
  data().playTime = 10;  // not a first run: the stored choice wins over the device
  ItemData::itemData->currentSword = 5;
  // The choices above must survive in the store, since the restart builds a new scene from it. The
  // panel that SetUp opened belonged to the old scene and has to be opened again.
  Restart();
  Frames(1);
  scene().Call("PanelOnOffManager.MyInfoPanelOnOff");
  Frames(1);
  // The expected name is looked up for English explicitly, so it does not depend on the language
  // the game is running in.
  const std::string key = Svc().gameData->Get("Sword5").String("Name");
  EXPECT_EQ(TextOf("MyInfoSwordNameText"), *Svc().localization->Text(key, "English"));
}

}  // namespace
}  // namespace tb::test
