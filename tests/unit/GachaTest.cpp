// The gacha on the whole battle scene: buys and refusals, the first eleven
// items, the record, the accessory guard and roll, the rare effect, both
// reveals with close and retry refused while they run, price colours, the save.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "economy/GachaManager.h"
#include "engine/Scene.h"
#include "platform/Random.h"
#include "progression/UpgradeManager.h"
#include "shell/MessageManager.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb::test {
namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0, 0, 1};

class GachaTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    MessageManager::messageManager->onAutoSave = [this] { ++saves_; };
    Sounds();
  }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  ItemData& items() { return *ItemData::itemData; }
  GachaManager& gacha() { return *GachaManager::gachaManager; }
  int kind() { return MessageManager::messageManager->messageKind; }
  std::vector<std::string> Sounds() { return game_.sounds().Drain(); }
  static long Count(const std::vector<std::string>& sounds, const std::string& op) {
    return std::count(sounds.begin(), sounds.end(), op);
  }
  void Queue(std::initializer_list<int> rolls) {
    for (int r : rolls) game_.random().Queue(r);
  }
  void QueueMany(int n, int roll) {
    for (int i = 0; i < n; ++i) game_.random().Queue(roll);
  }
  /// Runs frames until the reveal has ended; returns how many it took (or -1 after 10 s).
  int FramesUntilRevealEnds() {
    for (int f = 1; f <= 600; ++f) {
      Frames(1);
      if (!gacha().isGachaResult) return f;
    }
    return -1;
  }
  Color ColorOf(const std::string& name) {
    SceneObject& v = View(name);
    return v.text ? v.text->color : Color{-1, -1, -1, -1};
  }
  /// Every accessory but SuperCritical at its top level.
  void MaxAllButSuperCritical() {
    for (int k = 1; k <= gacha::kAccessoryKinds; ++k)
      if (k != gacha::kSuperCriticalKind) items().accessoryLv[k - 1] = 10;
  }
  int saves_ = 0;
};

TEST_F(GachaTest, TenGemsBuyOneSwordDrawAndNineAreRefused) {
  data().gem = 9;
  gacha().SwordGacha1Btn();
  EXPECT_EQ(kind(), 2);
  EXPECT_EQ(Field("MessageManager.toast"), Loc("shop12"));
  EXPECT_EQ(static_cast<int>(data().gem), 9);
  EXPECT_EQ(static_cast<double>(data().gachaSum), 0);
  EXPECT_FALSE(gacha().isGachaResult);
  EXPECT_EQ(saves_, 0);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"BtnNoEffectPlay"});

  data().gem = 10;
  Queue({1});
  gacha().SwordGacha1Btn();
  EXPECT_EQ(static_cast<int>(data().gem), 0);
  EXPECT_EQ(static_cast<double>(data().gachaSum), 1);
  EXPECT_EQ(static_cast<double>(items().swordSum[1]), 1);
  EXPECT_EQ(static_cast<double>(items().swordCheck[1]), 1);
  EXPECT_EQ(saves_, 1);
  // A D sword beats the basic one the new player wears.
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"UpgradeEffectPlay", "GachaBtnEffectPlay", "GachaRareEffectPlay",
                                                "GachaOpenPlay"}));
  EXPECT_TRUE(View("Gacha1ResultPanel").shown());
  EXPECT_FALSE(View("Gacha11ResultPanel").shown());
}

TEST_F(GachaTest, EveryBuyChargesItsPriceAndDrawsItsItems) {
  struct Case {
    void (GachaManager::*buy)();
    int price, kind, items;
  };
  const Case cases[] = {
      {&GachaManager::SwordGacha1Btn, 10, gacha::kSword, 1},
      {&GachaManager::SwordGacha11Btn, 100, gacha::kSword, 11},
      {&GachaManager::CostumeGacha1Btn, 10, gacha::kCostume, 1},
      {&GachaManager::CostumeGacha11Btn, 100, gacha::kCostume, 11},
      {&GachaManager::AccessoryGacha1BtnFinal, 100, gacha::kAccessory, 1},
      {&GachaManager::AccessoryGacha11BtnFinal, 1000, gacha::kAccessory, 11},
  };
  double drawn = 0;
  for (const Case& c : cases) {
    data().gem = c.price;
    (gacha().*c.buy)();
    drawn += c.items;
    EXPECT_EQ(static_cast<int>(data().gem), 0) << c.price << " " << c.kind;
    EXPECT_EQ(gacha().itemKind, c.kind);
    EXPECT_EQ(gacha().GachaCount, c.items);
    EXPECT_EQ(static_cast<double>(data().gachaSum), drawn);
    FramesUntilRevealEnds();
  }
  EXPECT_EQ(saves_, 6);
}

TEST_F(GachaTest, ADrawThatReachesTwelveItemsUsesTheFullTableForAllOfThem) {
  // A new player's eleven-item draw: the roll that would be L gives B.
  data().gem = 200;
  QueueMany(11, 10000);
  gacha().SwordGacha11Btn();
  EXPECT_EQ(static_cast<double>(items().swordSum[3]), 11);
  EXPECT_EQ(static_cast<double>(items().swordSum[10]), 0);
  FramesUntilRevealEnds();
  // The next draw lifts gachaSum from 11 to 22: even its first item is from the full table.
  QueueMany(11, 10000);
  gacha().SwordGacha11Btn();
  EXPECT_EQ(static_cast<double>(items().swordSum[10]), 11);
  EXPECT_EQ(game_.random().QueuedCount(), 0u);
}

TEST_F(GachaTest, ADrawFromTheTwelfthSingleItemOnUsesTheFullTable) {
  data().gachaSum = 10;
  data().gem = 20;
  Queue({9999});
  gacha().CostumeGacha1Btn();  // the eleventh item
  FramesUntilRevealEnds();
  Queue({9999});
  gacha().CostumeGacha1Btn();  // the twelfth
  EXPECT_EQ(static_cast<double>(items().costumeSum[3]), 1);
  EXPECT_EQ(static_cast<double>(items().costumeSum[9]), 1);
  EXPECT_EQ(static_cast<double>(items().costumeCheck[9]), 1);
}

TEST_F(GachaTest, TheRareEffectNeedsAGradeAboveTheWornOne) {
  data().gachaSum = 100;
  items().currentSword = 4;  // A
  data().gem = 20;
  Queue({9500});  // A: the same grade
  gacha().SwordGacha1Btn();
  EXPECT_FALSE(View("RareItemParticle").shown());
  EXPECT_EQ(Count(Sounds(), "GachaRareEffectPlay"), 0);
  FramesUntilRevealEnds();
  Queue({9850});  // AA: one higher
  gacha().SwordGacha1Btn();
  EXPECT_TRUE(View("RareItemParticle").shown());
  EXPECT_EQ(Count(Sounds(), "GachaRareEffectPlay"), 1);
}

TEST_F(GachaTest, AccessoriesUnlockAtLevelOneWithTheFirstCopy) {
  data().gem = 200;
  Queue({1});
  gacha().AccessoryGacha1BtnFinal();
  EXPECT_EQ(static_cast<double>(items().accessorySum[0]), 1);
  EXPECT_EQ(items().AccessoryLevel(1), 1);
  FramesUntilRevealEnds();
  items().accessoryLv[0] = 4;
  Queue({1});
  gacha().AccessoryGacha1BtnFinal();
  EXPECT_EQ(static_cast<double>(items().accessorySum[0]), 2);
  EXPECT_EQ(items().AccessoryLevel(1), 4);  // the second copy only counts
  EXPECT_EQ(TextOf("SwordGacha1NameText"), items().accessoryName[0]);
  EXPECT_EQ(TextOf("SwordGacha1GradeText"), "");
}

TEST_F(GachaTest, SuperCriticalIsNeverDrawnBelowTheCriticalCap) {
  data().gem = 100;
  items().accessoryLv[1] = 10;  // Critical maxed: rejected too
  Queue({3, 3, 2, 3, 5});
  gacha().AccessoryGacha1BtnFinal();
  EXPECT_EQ(gacha().luckyKind, 5);
  EXPECT_EQ(game_.random().QueuedCount(), 0u);
  EXPECT_EQ(static_cast<double>(items().accessorySum[2]), 0);
  EXPECT_EQ(static_cast<double>(items().accessorySum[4]), 1);
}

TEST_F(GachaTest, TheGuardRefusesWhenEveryOpenKindIsAtItsTopLevel) {
  MaxAllButSuperCritical();
  data().gem = 5000;
  Queue({3});
  gacha().AccessoryGacha1BtnFinal();
  EXPECT_EQ(kind(), 45);
  gacha().AccessoryGacha11BtnFinal();
  EXPECT_EQ(kind(), 45);
  EXPECT_EQ(static_cast<int>(data().gem), 5000);
  EXPECT_EQ(static_cast<double>(data().gachaSum), 0);
  EXPECT_EQ(game_.random().QueuedCount(), 1u);  // no roll was made
  // At the critical cap SuperCritical opens, and it is the only kind that can come.
  data().criticalProbability = UpgradeManager::upgradeManager->maxCriticalNum;
  Queue({8, 3});
  gacha().AccessoryGacha1BtnFinal();
  EXPECT_EQ(static_cast<int>(data().gem), 4900);
  EXPECT_EQ(items().AccessoryLevel(3), 1);
}

TEST_F(GachaTest, TheUnguardedAccessoryBuyIsRefusedRatherThanRollingForever) {
  MaxAllButSuperCritical();
  data().gem = 100;
  gacha().AccessoryGacha1Btn();
  EXPECT_EQ(kind(), 45);
  EXPECT_EQ(static_cast<int>(data().gem), 100);
}

TEST_F(GachaTest, CloseAndRetryAreRefusedUntilTheSingleRevealEnds) {
  data().gem = 20;
  gacha().SwordGacha1Btn();
  Sounds();
  Frames(5);
  gacha().CloseGachaResultBtn();
  gacha().Gacha1ReBtn();
  EXPECT_EQ(Sounds(), (std::vector<std::string>{"BtnNo02EffectPlay", "BtnNo02EffectPlay"}));
  EXPECT_TRUE(View("Gacha1ResultPanel").shown());
  EXPECT_EQ(static_cast<int>(data().gem), 10);
  // Frame, name and info shrink from 2 to 1 in ten steps each, a frame a
  // step (the frame's first at the buy), with a frame's pause before the name
  // and before the info, and the end seen on the step after the info's last.
  EXPECT_EQ(FramesUntilRevealEnds() + 5, 32);
  EXPECT_EQ(View("Gacha1Thumnail").scale.x, View("Gacha1InfoText").scale.x);
  EXPECT_TRUE(View("Gacha1InfoText").shown());
  gacha().Gacha1ReBtn();  // buys the same kind again
  EXPECT_EQ(static_cast<int>(data().gem), 0);
  EXPECT_TRUE(gacha().isGachaResult);
  FramesUntilRevealEnds();
  Sounds();
  gacha().CloseGachaResultBtn();
  EXPECT_FALSE(View("Gacha1ResultPanel").shown());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"PanelOffEffectPlay"});
}

TEST_F(GachaTest, TheElevenRevealShowsTheSlotsOneByOneAndThenLetsClose) {
  data().gem = 100;
  data().gachaSum = 100;
  items().currentSword = 2;  // C: slot 0's B is rare, the others' D are not
  Queue({9000});
  QueueMany(10, 1);
  gacha().SwordGacha11Btn();
  EXPECT_EQ(Field("GachaManager.rareItemParticle11On[0]"), "1");
  EXPECT_EQ(Field("GachaManager.rareItemParticle11On[1]"), "0");
  // An eleven-item draw keeps its sounds for the reveal, whose first step (slot 0's, rare) runs at once.
  std::vector<std::string> sounds = Sounds();
  EXPECT_EQ(Count(sounds, "GachaOpenPlay"), 0);
  EXPECT_EQ(Count(sounds, "GachaRareEffectPlay"), 1);
  int frames = 0;
  while (gacha().gacha10ResultNum < 10) {
    Frames(1);
    ++frames;
    ASSERT_LT(frames, 600);
    if (gacha().gacha10ResultNum < 10) {
      gacha().CloseGachaResultBtn();
      ASSERT_TRUE(View("Gacha11ResultPanel").shown()) << "closed at frame " << frames;
    }
  }
  // The last slot is shrinking: the texts of slot 10 are not up yet.
  EXPECT_FALSE(View("Gacha10NameText10").shown());
  EXPECT_TRUE(View("Gacha10NameText9").shown());
  gacha().CloseGachaResultBtn();
  EXPECT_TRUE(View("Gacha11ResultPanel").shown());
  frames += FramesUntilRevealEnds();
  // Eight shrinking steps of 0.065 from 1.5 per slot, one frame each; a
  // slot's texts and the next slot's first step share a frame.
  EXPECT_EQ(frames, 88);
  EXPECT_TRUE(View("Gacha10NameText10").shown());
  EXPECT_TRUE(View("RareItemParticle11_0").shown());
  EXPECT_FALSE(View("RareItemParticle11_1").shown());
  sounds = Sounds();
  EXPECT_EQ(Count(sounds, "GachaOpenPlay"), 11);
  EXPECT_EQ(Count(sounds, "GachaRareEffectPlay"), 7);  // on each of the rare slot's other seven steps
  EXPECT_EQ(Count(sounds, "BtnNo02EffectPlay"), 80);   // every close tried before slot 10's turn
  gacha().CloseGachaResultBtn();
  EXPECT_FALSE(View("Gacha11ResultPanel").shown());
}

TEST_F(GachaTest, ElevenResultsGoIntoTheirSlotsInOrder) {
  data().gem = 100;
  data().gachaSum = 100;
  Queue({1, 6001, 8501, 9401, 9801, 9901, 9951, 9981, 9995, 10000, 1});
  gacha().CostumeGacha11Btn();
  for (int s = 0; s < 11; ++s) {
    const int grade = s < 10 ? s + 1 : 1;
    EXPECT_EQ(TextOf("Gacha10GradeText" + std::to_string(s)), items().costumeGrade[grade]) << "slot " << s;
    EXPECT_EQ(TextOf("Gacha10ItemNameText" + std::to_string(s)), items().costumeName[grade]) << "slot " << s;
  }
  // The L slot's frame and grade text take the top colour entry.
  EXPECT_EQ(View("Gacha10Thumnail9").picture->color, items().thumnailColor[10]);
  EXPECT_EQ(ColorOf("Gacha10GradeText9"), items().gradeTextColor[10]);
  EXPECT_EQ(View("Gacha10Thumnail4").picture->color, items().thumnailColor[4]);
}

TEST_F(GachaTest, PricesAreRedUntilTheGemsCoverThem) {
  View("GachaPanel").SetShown(true);
  data().gem = 99;
  Frames(1);
  EXPECT_EQ(ColorOf("SwordGacha1BtnText"), kWhite);
  EXPECT_EQ(ColorOf("CostumeGacha11BtnText"), kRed);
  EXPECT_EQ(ColorOf("AccessoryGacha1BtnText"), kRed);
  // Each caption shows the price the button charges.
  EXPECT_EQ(TextOf("SwordGacha1BtnText").rfind("10", 0), 0u);
  EXPECT_EQ(TextOf("CostumeGacha11BtnText").rfind("100", 0), 0u);
  EXPECT_EQ(TextOf("AccessoryGacha11BtnText").rfind("1,000", 0), 0u);
  data().gem = 999;
  Frames(1);
  EXPECT_EQ(ColorOf("AccessoryGacha1BtnText"), kWhite);
  EXPECT_EQ(ColorOf("AccessoryGacha11BtnText"), kRed);
  // The retry captions follow the kind last drawn.
  data().gem = 1000;
  gacha().AccessoryGacha11BtnFinal();
  Frames(1);
  EXPECT_EQ(TextOf("Gacha1ReBtnText"), TextOf("AccessoryGacha1BtnText"));
  EXPECT_EQ(TextOf("Gacha11ReBtnText"), TextOf("AccessoryGacha11BtnText"));
  EXPECT_EQ(ColorOf("Gacha11ReBtnText"), kRed);  // 0 gems left
  EXPECT_EQ(ColorOf("Gacha1ResultBtnRetryText"), kRed);
}

}  // namespace
}  // namespace tb::test
