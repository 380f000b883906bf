// The items screen on the whole battle scene: levelling, combining and
// hold-to-combine, equipping, refining, and item farming after kills.
#include <string>

#include "BattleFixture.h"
#include "items/ItemManager.h"
#include "state/KeyTable.h"
#include "shell/MessageManager.h"
#include "shell/PanelOnOffManager.h"

namespace tb::test {
namespace {

class ItemsTest : public BattleFixture {
protected:
  ItemManager& screen() { return *ItemManager::itemManager; }
  /// Opens the items panel and runs the frame that first refreshes it.
  void OpenItems() {
    if (!PanelOnOffManager::panelOnOffManager->IsOpen("ItemPanel")) {
      ASSERT_TRUE(scene().Call("PanelOnOffManager.ItemPanelOnOff"));
    }
    Frames(1);
    Sounds();
  }
  void Call(const std::string& op) { ASSERT_TRUE(scene().Call("ItemManager." + op)) << op; }
  int Toast() const { return MessageManager::messageManager->messageKind; }
  /// Lets the next monster appear, then lands a killing hit with `draws` queued.
  void Kill(std::initializer_list<int> draws) {
    Advance(1);
    Draws(draws);
    monsters().monsterCurrentHp = 1;
    events().HitEvent();
  }
};

TEST_F(ItemsTest, LevelPricesRestOnStageTwoForDAndStageThirtyEightForM) {
  items().swordLv[13] = 4;
  items().costumeLv[1] = 7;
  OpenItems();
  const auto& reward = monsters().reward;
  const auto& d = items();
  EXPECT_DOUBLE_EQ(screen().SwordLvUpCost[1], reward[1] * static_cast<double>(d.costumeBuff[0]) * d.LvUpCostPow[1]);
  EXPECT_DOUBLE_EQ(screen().SwordLvUpCost[13], reward[37] * static_cast<double>(d.costumeBuff[12]) * d.LvUpCostPow[4]);
  // Costumes price the same way, by their own level.
  ASSERT_TRUE(scene().Call("ItemManager.NextItemPanelBtn"));
  Frames(1);
  EXPECT_DOUBLE_EQ(screen().CostumeLvUpCost[1], reward[1] * static_cast<double>(d.costumeBuff[0]) * d.LvUpCostPow[7]);
}

TEST_F(ItemsTest, AtLevelNineNineGoldAttemptsInTenFailAndEveryOneSpends) {
  items().swordCheck[1] = 1;
  items().swordLv[1] = 9;
  OpenItems();
  const double price = screen().SwordLvUpCost[1];
  ASSERT_GT(price, 0);
  data().gold = price * 10;
  for (int draw = 1; draw <= 9; ++draw) {
    Draws({draw});
    Call("SwordDLvUp");
    EXPECT_EQ(Toast(), 42) << "draw " << draw;
    EXPECT_EQ(items().SwordLevel(1), 9);
  }
  Draws({10});
  Call("SwordDLvUp");
  EXPECT_EQ(Toast(), 41);
  EXPECT_EQ(items().SwordLevel(1), 10);
  EXPECT_DOUBLE_EQ(data().gold, AsStored(AsStored(price * 10) - 10 * price));
  EXPECT_EQ(Sounds(), "BtnNoEffectPlay BtnNoEffectPlay BtnNoEffectPlay BtnNoEffectPlay BtnNoEffectPlay BtnNoEffectPlay "
                      "BtnNoEffectPlay BtnNoEffectPlay BtnNoEffectPlay RefineEffectPlay");
}

TEST_F(ItemsTest, GoldAttemptsAreRefusedWithoutGoldAtTheTopOrForAGradeNeverOwned) {
  OpenItems();
  struct Case {
    int check, level;
    double gold;
  } cases[] = {{1, 3, 0}, {1, 10, 1e300}, {0, 1, 1e300}};
  for (const Case& c : cases) {
    items().swordCheck[2] = c.check;
    items().swordLv[2] = c.level;
    data().gold = c.gold;
    Frames(1);
    Sounds();
    Call("SwordCLvUp");
    EXPECT_EQ(Sounds(), "BtnNo02EffectPlay") << c.check << " " << c.level;
    EXPECT_EQ(items().SwordLevel(2), c.level);
    EXPECT_DOUBLE_EQ(data().gold, c.gold);
  }
}

TEST_F(ItemsTest, GemLevelsFromOneToTenCost4500AndAShortPurseIsRefused) {
  items().costumeCheck[3] = 1;
  data().gem = 4500;
  OpenItems();
  for (int i = 0; i < 9; ++i) Call("CostumeBLvUpGem");
  EXPECT_EQ(items().CostumeLevel(3), 10);
  EXPECT_EQ(static_cast<int>(data().gem), 0);
  data().gem = 1000;
  Sounds();
  Call("CostumeBLvUpGem");  // at the top
  EXPECT_EQ(Sounds(), "BtnNo02EffectPlay");
  EXPECT_EQ(static_cast<int>(data().gem), 1000);

  // 150 gems do not buy level 3 (200 gems).
  items().swordCheck[4] = 1;
  items().swordLv[4] = 2;
  data().gem = 150;
  Call("SwordALvUpGem");
  EXPECT_EQ(items().SwordLevel(4), 2);
  EXPECT_EQ(static_cast<int>(data().gem), 150);
}

TEST_F(ItemsTest, TwelveDSwordsCombineToSevenAndOneCOrAllToTwoAndTwo) {
  OpenItems();
  items().swordSum[1] = 12;
  Call("RefineSwordD");
  EXPECT_EQ(items().swordSum[1], 7);
  EXPECT_EQ(items().swordSum[2], 1);
  EXPECT_EQ(items().swordCheck[2], 1);
  EXPECT_EQ(Sounds(), "RefineEffectPlay");

  items().swordSum[1] = 12;
  items().swordSum[2] = 0;
  Call("RefineAllSwordD");
  EXPECT_EQ(items().swordSum[1], 2);
  EXPECT_EQ(items().swordSum[2], 2);

  // Too few: refused, nothing changes.
  Sounds();
  Call("RefineAllSwordD");
  Call("RefineSwordD");
  EXPECT_EQ(Sounds(), "BtnNo02EffectPlay BtnNo02EffectPlay");
  EXPECT_EQ(items().swordSum[1], 2);
}

TEST_F(ItemsTest, TheTopGradeNeverCombinesAndSaysSo) {
  OpenItems();
  items().swordSum[13] = 3;
  items().costumeSum[13] = 5;
  Call("RefineSwordM");
  EXPECT_EQ(Toast(), 21);
  Call("RefineAllCostumeM");
  EXPECT_EQ(Toast(), 22);
  EXPECT_EQ(items().swordSum[13], 3);
  EXPECT_EQ(items().costumeSum[13], 5);
  items().swordSum[13] = 2;
  Sounds();
  MessageManager::messageManager->messageKind = 0;
  Call("RefineAllSwordM");
  EXPECT_EQ(Sounds(), "BtnNo02EffectPlay");
  EXPECT_EQ(Toast(), 0);
}

TEST_F(ItemsTest, AOneSecondHoldWithAThousandDSwordsMakesAboutFortyEightSteps) {
  OpenItems();
  items().swordSum[1] = 1000;
  scene().input().Push({InputEvent::Kind::PointerDown, "ItemManager.IsRefineSwordDBtnDown", {}});
  Frames(1);   // the press arrives …
  Frames(60);  // … is held one second …
  scene().input().Push({InputEvent::Kind::PointerUp, "ItemManager.IsRefineSwordDBtnUp", {}});
  Frames(1);  // … and let go
  // The arming comes 12 frames (0.2 s) after the press, after that frame's
  // refresh; frames 13 to 60 of the second then combine once each.
  const double steps = items().swordSum[2];
  EXPECT_EQ(steps, 48);
  EXPECT_EQ(items().swordSum[1], 1000 - 5 * steps);
  Frames(10);
  EXPECT_EQ(items().swordSum[2], steps) << "the release stops the repetition";
}

TEST_F(ItemsTest, AReleaseBeforeTheArmingStartsNoRepetition) {
  OpenItems();
  items().costumeSum[1] = 100;
  ASSERT_TRUE(scene().Call("ItemManager.NextItemPanelBtn"));
  scene().input().Push({InputEvent::Kind::PointerDown, "ItemManager.IsRefineCostumeDBtnDown", {}});
  Frames(5);
  scene().input().Push({InputEvent::Kind::PointerUp, "ItemManager.IsRefineCostumeDBtnUp", {}});
  Frames(30);
  EXPECT_EQ(items().costumeSum[1], 100);
  EXPECT_EQ(items().costumeSum[2], 0);
}

TEST_F(ItemsTest, AHoldLeftOnAnotherTabGoesOnThereAndClosingThePanelLetsGo) {
  OpenItems();
  items().swordSum[1] = 1000;
  scene().input().Push({InputEvent::Kind::PointerDown, "ItemManager.IsRefineSwordDBtnDown", {}});
  Frames(20);
  const double afterHold = items().swordSum[2];
  ASSERT_GT(afterHold, 0);
  // On the costume tab the sword list is not refreshed, so it does not combine …
  ASSERT_TRUE(scene().Call("ItemManager.NextItemPanelBtn"));
  Frames(10);
  EXPECT_EQ(items().swordSum[2], afterHold);
  // … and back on the sword tab the hold goes on.
  ASSERT_TRUE(scene().Call("ItemManager.PreItemPanelBtn"));
  Frames(10);
  EXPECT_GT(items().swordSum[2], afterHold);
  // Closing the panel lets every held button go.
  ASSERT_TRUE(scene().Call("PanelOnOffManager.CloseBtn"));
  Frames(1);
  EXPECT_EQ(Field("ItemManager.isRefineSwordBtnDown[0]"), "0");
  const double atClose = items().swordSum[2];
  OpenItems();
  Frames(10);
  EXPECT_EQ(items().swordSum[2], atClose);
}

TEST_F(ItemsTest, EverySlotButtonIsBoundToItsGradesOperation) {
  // A slot button bound to a misspelt operation would do nothing when pressed.
  std::vector<std::string> ops;
  for (int g = 1; g < ItemManager::ItemTotalCount; ++g) {
    const std::string G = kGradeSuffix[g];
    for (const char* list : {"Sword", "Costume"}) {
      const std::string L = list;
      for (const std::string& op : {L + G + "LvUp", L + G + "LvUpGem", "Refine" + L + G, "RefineAll" + L + G, "Equip" + L + G})
        ops.push_back(op);
      if (g <= items::kHoldGrades) {
        ops.push_back("IsRefine" + L + G + "BtnDown");
        ops.push_back("IsRefine" + L + G + "BtnUp");
      }
    }
  }
  for (const char* kind : {"Attack", "Critical", "SuperCritical", "Gold", "GoldSwordReward", "GoldSwordTime",
                           "MonsterRespawn", "Farming"})
    ops.push_back(std::string("RefineAccessory_") + kind);
  for (const std::string& op : ops) {
    EXPECT_TRUE(scene().HasOperation("ItemManager." + op)) << op;
    EXPECT_EQ(scene().ButtonsFor("ItemManager." + op).size(), 1u) << op;
  }
}

TEST_F(ItemsTest, AReturningPlayersStoredLanguageNamesTheItemsOnAnotherDevice) {
  // Korean chosen before; the device now speaks English. The names must follow
  // the stored choice, as every other text does.
  data().playTime = 5;
  data().LanguageSetting = 1;
  game_.device().SetSystemLanguage("English");
  Restart();
  EXPECT_EQ(Svc().localization->Language(), "Korean");
  EXPECT_EQ(ItemData::itemData->swordName[1], Loc("SwordName1"));
  EXPECT_EQ(ItemData::itemData->swordName[1], "철검");
}

TEST_F(ItemsTest, EquipTogglesAndRefusesAGradeWithNoCopy) {
  OpenItems();
  items().swordSum[3] = 1;
  items().swordCheck[5] = 1;  // obtained once, combined away
  Call("EquipSwordB");
  EXPECT_EQ(items().currentSword, 3);
  Call("EquipSwordB");
  EXPECT_EQ(items().currentSword, 0);
  EXPECT_EQ(Sounds(), "EquipEffectPlay EquipEffectPlay");
  Call("EquipSwordAA");
  EXPECT_EQ(items().currentSword, 0);
  EXPECT_EQ(Sounds(), "BtnNo02EffectPlay");
}

TEST_F(ItemsTest, CombiningAwayTheWornGradesLastCopyTakesItOffWithinTheFrame) {
  items().swordSum[3] = 5;
  items().currentSword = 3;
  OpenItems();
  // The combine step of a held button runs in the refresh, before the guard.
  screen().refineHolds[ItemManager::kSword][2].Arm();
  Frames(1);
  EXPECT_EQ(items().swordSum[3], 0);
  EXPECT_EQ(items().swordSum[4], 1);
  EXPECT_EQ(items().currentSword, 0);
}

TEST_F(ItemsTest, EquippingOrCombiningRechecksTheItemCallIcon) {
  SceneObject& icon = View("CallIconForItem");
  items().swordSum[1] = 5;
  OpenItems();
  icon.SetShown(false);
  Call("RefineSwordD");  // a C sword now beats the basic one
  EXPECT_TRUE(icon.shown());
  items().swordSum[1] = 1;
  Call("EquipSwordC");
  EXPECT_FALSE(icon.shown()) << "nothing owned beats the C sword";
}

TEST_F(ItemsTest, RefiningAtLevelThreeWithFiveCopiesSpendsOneWhateverTheDraw) {
  OpenItems();
  struct Case {
    int draw, level, toast;
  } cases[] = {{12, 3, 42}, {13, 4, 41}, {1, 3, 42}, {20, 4, 41}};
  for (const Case& c : cases) {
    items().accessorySum[0] = 5;
    items().accessoryLv[0] = 3;
    Draws({c.draw});
    Call("RefineAccessory_Attack");
    EXPECT_EQ(items().accessorySum[0], 4) << c.draw;
    EXPECT_EQ(items().AccessoryLevel(1), c.level) << c.draw;
    EXPECT_EQ(Toast(), c.toast) << c.draw;
  }
}

TEST_F(ItemsTest, RefineIsRefusedWithoutASpareCopyOrAtTheTop) {
  OpenItems();
  struct Case {
    int copies, level;
  } cases[] = {{1, 1}, {0, 0}, {6, 10}};
  for (const Case& c : cases) {
    items().accessorySum[7] = c.copies;
    items().accessoryLv[7] = c.level;
    Sounds();
    Call("RefineAccessory_Farming");
    EXPECT_EQ(Sounds(), "BtnNo02EffectPlay");
    EXPECT_EQ(items().accessorySum[7], c.copies);
    EXPECT_EQ(items().AccessoryLevel(8), c.level);
  }
}

TEST_F(ItemsTest, AnOrdinaryKillRollsForAnItemAndABossKillNever) {
  data().currentStage = 20;
  // The roll comes after the swing's own draws; 15 finds a D, the kind draw 2 makes it a costume.
  Kill({15, 2});
  EXPECT_EQ(Field("ClickScreen.farmingProbability"), "15");
  EXPECT_EQ(items().costumeSum[1], 1);
  EXPECT_EQ(items().costumeCheck[1], 1);
  EXPECT_EQ(Toast(), 35);
  EXPECT_EQ(Field("MessageManager.toast"), Loc("shop49"));

  Kill({31});  // above stage 20's thresholds: nothing
  EXPECT_EQ(Field("ClickScreen.itemGrade"), "0");
  EXPECT_EQ(items().costumeSum[1], 1);

  // A boss kill draws no roll: the queued value is still there afterwards.
  Advance(1);
  data().isBoss = 1;
  if (monsters().Boss) monsters().Boss->SetShown(true);
  Draws({1});
  monsters().monsterCurrentHp = 1;
  events().HitEvent();
  EXPECT_EQ(Svc().random->QueuedCount(), 1u);
}

TEST_F(ItemsTest, TheSummaryListsTwoDSwordsThenOneCCostume) {
  data().currentStage = 20;
  Kill({1, 1});   // a D sword
  Kill({25, 2});  // a C costume
  Kill({2, 1});   // another D sword
  EXPECT_EQ(TextOf("FarmingInfoText0"), items().swordName[1] + " +2");
  EXPECT_EQ(TextOf("FarmingInfoText1"), items().costumeName[2] + " +1");
  EXPECT_EQ(TextOf("FarmingInfoText2"), "");

  // Opening the items panel clears the summary; the flags follow 0.1 s later.
  ASSERT_TRUE(scene().Call("PanelOnOffManager.ItemPanelOnOff"));
  Frames(1);
  EXPECT_EQ(TextOf("FarmingInfoText0"), "");
  EXPECT_EQ(Field("ClickScreen.farmedCount[1]"), "0");
  EXPECT_EQ(Field("ClickScreen.farmedCheck[1]"), "1");
  Advance(0.1);
  EXPECT_EQ(Field("ClickScreen.farmedCheck[1]"), "0");
}

}  // namespace
}  // namespace tb::test
