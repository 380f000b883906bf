// The stat upgrades: prices and their bands, purchases and refusals, buy-max,
// hold-to-repeat, and the panel's texts, colours and lock cover, on the whole
// battle scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "engine/Scene.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "progression/UpgradeManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelOnOffManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"

namespace tb::test {
namespace {

using Row = UpgradeManager::Row;

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kRed{1, 0.45f, 0.42f, 1};
constexpr Color kGreen{0.45f, 1, 0.5f, 1};

/// A stored value as the game reads it (so a failed comparison prints the number).
template <class T>
T Num(const Stored<T>& s) {
  return static_cast<T>(s);
}

class UpgradeTest : public GameFixture {
protected:
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  UpgradeManager& up() { return *UpgradeManager::upgradeManager; }
  int kind() { return MessageManager::messageManager->messageKind; }
  std::string Toast() { return Field("MessageManager.toast"); }
  std::vector<std::string> Sounds() { return game_.sounds().Drain(); }
  long Count(const std::vector<std::string>& sounds, const std::string& op) {
    return std::count(sounds.begin(), sounds.end(), op);
  }
  /// Shows the upgrade panel and runs one frame, so it draws.
  void ShowPanel() {
    View("UpgradePanel").SetShown(true);
    Frames(1);
  }
  void HidePanel() { PanelOnOffManager::panelOnOffManager->AllPanelOff(); }
  /// Pointer down / up on the buy button of `op`, delivered with the next frame.
  void Pointer(InputEvent::Kind k, const std::string& op) {
    ASSERT_NE(scene().ShownButtonFor(op), nullptr) << op;
    scene().input().Push({k, op, {}});
    Frames(1);
  }
  Color ColorOf(const std::string& name) {
    SceneObject& v = View(name);
    return v.text ? v.text->color : Color{-1, -1, -1, -1};
  }
  static std::string Indexed(const char* prefix, int row) { return prefix + std::to_string(row); }
};

// ---- Gold lines.

TEST_F(UpgradeTest, FreshPlayerWithOneHundredGoldBuysOneAttack) {
  data().gold = 100;
  Sounds();
  up().PurchaseAttackUpgrade();
  EXPECT_EQ(Num(data().gold), 0);
  EXPECT_EQ(Num(data().attackLv), 2);
  EXPECT_EQ(Num(data().attack), 2);
  EXPECT_EQ(Num(data().attackPow), 2);
  EXPECT_EQ(Num(data().attackUpgradeCost), 150);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"UpgradeEffectPlay"});
}

TEST_F(UpgradeTest, TenPurchasesOfAttackAndOfCriticalPower) {
  data().gold = 1e9;
  for (int i = 0; i < 10; ++i) {
    up().PurchaseAttackUpgrade();
    up().PurchaseCriticalPowerUpgrade();
  }
  // attack = 1 + n(n+1)/2, attackPow = n + 1.
  EXPECT_EQ(Num(data().attack), 56);
  EXPECT_EQ(Num(data().attackPow), 11);
  EXPECT_EQ(Num(data().attackLv), 11);
  // 1.5 + 0.01 × 55 in single-precision steps, every write rounded to 15 digits.
  EXPECT_EQ(Num(data().criticalPower), 2.04999998770655);
  EXPECT_EQ(Num(data().criticalPowerLv), 11);
  EXPECT_EQ(Count(Sounds(), "UpgradeEffectPlay"), 20);
}

TEST_F(UpgradeTest, AttackPriceLeavesTheOneAndAHalfBandAfterTwelvePurchases) {
  data().gold = 1e9;
  // 100 × 1.5^n while the price paid stays at or below 10^4; the 13th pays
  // 12974.63 and steps by the widened 1.1.
  const struct {
    int purchases;
    double price;
  } cases[] = {{11, 8649.755859375}, {12, 12974.6337890625}, {13, 14272.0974773081}};
  int bought = 0;
  for (const auto& c : cases) {
    while (bought < c.purchases) {
      up().PurchaseAttackUpgrade();
      ++bought;
    }
    EXPECT_EQ(Num(data().attackUpgradeCost), c.price) << c.purchases << " purchases";
  }
}

TEST_F(UpgradeTest, PriceStepsAtAndAroundTheBandEdges) {
  // The price paid, the next price as stored. Exactly 10^4 steps by 1.5;
  // exactly 10^6 by 1.1 on attack but by 1.05 on critical chance; exactly
  // 10^8 by 1.01 on attack.
  const struct {
    Row row;
    double paid, next;
  } cases[] = {
      {Row::kAttack, 1e4, 15000},
      {Row::kAttack, 10001, 11001.1002384424},
      {Row::kAttack, 1e6, 1100000.02384186},
      {Row::kAttack, 1000001, 1050001.00231624},
      {Row::kAttack, 99999999, 104999994.181628},
      {Row::kAttack, 1e8, 100999999.046326},
      {Row::kCriticalPower, 1e4, 15000},
      {Row::kCriticalPower, 1e6, 1100000.02384186},
      {Row::kCriticalPower, 1e8, 100999999.046326},
      {Row::kCriticalProbability, 1e4, 15000},
      {Row::kCriticalProbability, 10001, 13001.2995231152},
      {Row::kCriticalProbability, 1e5, 129999.995231628},
      {Row::kCriticalProbability, 100001, 106001.054277897},
      {Row::kCriticalProbability, 1e6, 1049999.95231628},
      {Row::kCriticalProbability, 1e8, 104999995.231628},
  };
  Stored<double> DataCtrl::*price[] = {&DataCtrl::attackUpgradeCost, &DataCtrl::criticalPowerUpgradeCost,
                                       &DataCtrl::criticalProbabilityUpgradeCost};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(UpgradeManager::LineName(c.row)) + " paying " + std::to_string(c.paid));
    data().*price[c.row] = c.paid;
    data().gold = c.paid;
    up().Purchase(c.row);
    EXPECT_EQ(Num(data().gold), 0);
    EXPECT_EQ(Num(data().*price[c.row]), c.next);
  }
}

TEST_F(UpgradeTest, TooLittleGoldIsRefusedWithKindOneAndChangesNothing) {
  for (Row row : {Row::kAttack, Row::kCriticalPower, Row::kCriticalProbability}) {
    SCOPED_TRACE(UpgradeManager::LineName(row));
    data().gold = 99;
    Sounds();
    up().Purchase(row);
    Frames(1);
    EXPECT_EQ(kind(), 1);
    EXPECT_EQ(Toast(), Loc("shop11"));
    EXPECT_EQ(Num(data().gold), 99);
    EXPECT_EQ(Num(data().attackLv), 1);
    EXPECT_EQ(Num(data().criticalPowerLv), 1);
    EXPECT_EQ(Num(data().criticalProbabilityLv), 1);
    EXPECT_EQ(Num(data().criticalProbability), 10);
    EXPECT_EQ(Num(data().attackUpgradeCost), 100);
    EXPECT_EQ(Count(Sounds(), "UpgradeEffectPlay"), 0);
  }
}

TEST_F(UpgradeTest, CriticalChanceReachesItsCapThenRefusesWithKindThree) {
  data().criticalProbability = 999;
  data().gold = 1000;
  ShowPanel();
  EXPECT_TRUE(View("LockImage").shown());
  up().PurchaseCriticalProbabilityUpgrade();
  EXPECT_EQ(Num(data().criticalProbability), 1000);
  EXPECT_EQ(Num(data().criticalProbabilityLv), 2);
  EXPECT_EQ(Num(data().gold), 900);
  EXPECT_EQ(Num(data().criticalProbabilityUpgradeCost), 150);
  Sounds();
  up().PurchaseCriticalProbabilityUpgrade();
  Frames(1);
  EXPECT_EQ(kind(), 3);
  EXPECT_EQ(Toast(), Loc("shop13"));
  EXPECT_EQ(Num(data().criticalProbability), 1000);
  EXPECT_EQ(Num(data().gold), 900);
  EXPECT_EQ(Count(Sounds(), "UpgradeEffectPlay"), 0);
  // The row shows the maximum in green, and the super lines are uncovered.
  EXPECT_EQ(TextOf("UpgradeInfoText2"), Loc("Ingame9"));
  EXPECT_EQ(TextOf("UpgradeBtnText2"), Loc("MaximunUpgrade"));
  EXPECT_EQ(ColorOf("UpgradeBtnText2"), kGreen);
  EXPECT_FALSE(View("LockImage").shown());
  // At the cap the cap is the refusal, even with an empty purse.
  data().gold = 0;
  up().PurchaseCriticalProbabilityUpgrade();
  EXPECT_EQ(kind(), 3);
}

// ---- Gem lines.

TEST_F(UpgradeTest, GemLinesRefuseNineGemsAndTakeTen) {
  const struct {
    Row row;
    Stored<double> DataCtrl::*level;
    Stored<double> DataCtrl::*value;
    double after;  ///< The value after one purchase, as stored.
  } cases[] = {
      {Row::kSuperAttack, &DataCtrl::superAttackLv, &DataCtrl::superAttack, 1.00999999977648},
      {Row::kSuperCriticalPower, &DataCtrl::superCriticalPowerLv, &DataCtrl::superCriticalPower, 1.50999999977648},
      {Row::kSuperCriticalProbability, &DataCtrl::superCriticalProbabilityLv, &DataCtrl::superCriticalProbability, 11},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(UpgradeManager::LineName(c.row));
    const double before = data().*c.value;
    data().gem = 9;
    data().gold = 1e6;  // gold never pays for a gem line
    MessageManager::messageManager->messageKind = 0;
    up().Purchase(c.row);
    EXPECT_EQ(kind(), 2);
    EXPECT_EQ(Num(data().gem), 9);
    EXPECT_EQ(Num(data().*c.level), 1);
    EXPECT_EQ(Num(data().*c.value), before);
    Sounds();
    data().gem = 10;
    up().Purchase(c.row);
    EXPECT_EQ(Num(data().gem), 0);
    EXPECT_EQ(Num(data().gold), 1e6);
    EXPECT_EQ(Num(data().*c.level), 2);
    EXPECT_EQ(Num(data().*c.value), c.after);
    EXPECT_EQ(Count(Sounds(), "UpgradeEffectPlay"), 1);
  }
}

TEST_F(UpgradeTest, SuperCriticalChanceAtTheCapRefusesWithKindThreeEvenWithoutGems) {
  data().superCriticalProbability = 1000;
  data().gem = 0;
  up().PurchaseSuperCriticalProbabilityUpgrade();
  EXPECT_EQ(kind(), 3);
  data().gem = 50;
  up().PurchaseSuperCriticalProbabilityUpgrade();
  EXPECT_EQ(kind(), 3);
  EXPECT_EQ(Num(data().gem), 50);
  EXPECT_EQ(Num(data().superCriticalProbabilityLv), 1);
}

// ---- Buy max.

TEST_F(UpgradeTest, BuyMaxBuysWhileGoldCoversThePrice) {
  const struct {
    Row row;
    double gold;
    int bought;
    double left;
  } cases[] = {
      {Row::kAttack, 475, 3, 0},      // 100 + 150 + 225
      {Row::kAttack, 474, 2, 224},
      {Row::kAttack, 99, 0, 99},
      {Row::kCriticalPower, 812.5, 4, 0},  // + 337.5
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(UpgradeManager::LineName(c.row)) + " with " + std::to_string(c.gold));
    // A fresh pair of lines for each case.
    data().attackLv = 1;
    data().attackUpgradeCost = 100;
    data().criticalPowerLv = 1;
    data().criticalPowerUpgradeCost = 100;
    MessageManager::messageManager->messageKind = 0;
    data().gold = c.gold;
    Sounds();
    if (c.row == Row::kAttack)
      up().PurchaseMaxAttackUpgrade();
    else
      up().PurchaseMaxCriticalPowerUpgrade();
    EXPECT_EQ(Num(data().gold), c.left);
    EXPECT_EQ(Num(c.row == Row::kAttack ? data().attackLv : data().criticalPowerLv), 1 + c.bought);
    EXPECT_EQ(Count(Sounds(), "UpgradeEffectPlay"), c.bought);
    EXPECT_EQ(kind(), 0) << "buying stops before a refusal";
  }
}

TEST_F(UpgradeTest, BuyMaxEndsWhenAPurchaseTakesNoGold) {
  data().attackUpgradeCost = 0;  // a damaged record: the price never rises from 0
  data().gold = 500;
  up().PurchaseMaxAttackUpgrade();
  EXPECT_EQ(Num(data().attackLv), 2);
  EXPECT_EQ(Num(data().gold), 500);
}

// ---- The critical chance price from its level.

TEST_F(UpgradeTest, CriticalPriceRebuiltFromTheLevelMatchesThePurchases) {
  data().gold = 1e300;
  const int checkpoints[] = {1, 11, 12, 13, 25, 60, 100, 400};
  int bought = 0;
  for (int n : checkpoints) {
    SCOPED_TRACE(std::to_string(n) + " purchases");
    while (bought < n) {
      up().PurchaseCriticalProbabilityUpgrade();
      ++bought;
    }
    const double price = data().criticalProbabilityUpgradeCost;
    data().criticalProbabilityUpgradeCost = 1;
    up().CriticalUpgradeCostSetting();
    EXPECT_EQ(Num(data().criticalProbabilityUpgradeCost), price);
  }
  // A start does the same.
  const double price = data().criticalProbabilityUpgradeCost;
  data().criticalProbabilityUpgradeCost = 7;
  Restart();
  EXPECT_EQ(Num(data().criticalProbabilityUpgradeCost), price);
}

/// Passes everything to the store in force and counts the writes per key.
class CountingStore : public SettingsStore {
public:
  explicit CountingStore(SettingsStore& inner) : inner_(inner) {}
  int Writes(const std::string& key) const { return writes_.count(key) ? writes_.at(key) : 0; }

  bool HasKey(std::string_view k) const override { return inner_.HasKey(k); }
  int GetInt(std::string_view k, int d) const override { return inner_.GetInt(k, d); }
  float GetFloat(std::string_view k, float d) const override { return inner_.GetFloat(k, d); }
  std::string GetString(std::string_view k, std::string_view d) const override { return inner_.GetString(k, d); }
  void SetInt(std::string_view k, int v) override { Count(k), inner_.SetInt(k, v); }
  void SetFloat(std::string_view k, float v) override { Count(k), inner_.SetFloat(k, v); }
  void SetString(std::string_view k, std::string_view v) override { Count(k), inner_.SetString(k, v); }
  void DeleteKey(std::string_view k) override { inner_.DeleteKey(k); }
  void DeleteAll() override { inner_.DeleteAll(); }
  void Save() override { inner_.Save(); }
  std::vector<std::string> Keys() const override { return inner_.Keys(); }
  bool KindOf(std::string_view k, StoredKind& kind) const override { return inner_.KindOf(k, kind); }

private:
  void Count(std::string_view k) { ++writes_[std::string(k)]; }
  SettingsStore& inner_;
  std::map<std::string, int> writes_;
};

TEST_F(UpgradeTest, CriticalPriceRebuiltNearTheCapIsWrittenOnce) {
  data().criticalProbabilityLv = 990;
  data().criticalProbability = 999;
  CountingStore counting(*Svc().store);
  Svc().store = &counting;
  up().CriticalUpgradeCostSetting();
  Svc().store = &game_.store();
  EXPECT_EQ(counting.Writes("criticalProbabilityUpgradeCost"), 1);
  EXPECT_GT(Num(data().criticalProbabilityUpgradeCost), 1e20) << "989 price steps were taken";
}

TEST_F(UpgradeTest, CriticalPriceIsLeftAloneAtLevelOneAndAtTheCap) {
  data().criticalProbabilityUpgradeCost = 7;
  up().CriticalUpgradeCostSetting();
  EXPECT_EQ(Num(data().criticalProbabilityUpgradeCost), 7);
  data().criticalProbabilityLv = 991;
  data().criticalProbability = 1000;
  up().CriticalUpgradeCostSetting();
  EXPECT_EQ(Num(data().criticalProbabilityUpgradeCost), 7);
}

// ---- Hold to repeat.

TEST_F(UpgradeTest, APressReleasedBeforeTheArmingBuysOnce) {
  data().gold = 1e9;
  ShowPanel();
  const std::string buy = "UpgradeManager.PurchaseAttackUpgrade";
  // A real button: down; released 11 frames later with up and the click.
  Pointer(InputEvent::Kind::PointerDown, buy);
  Frames(10);
  scene().input().Push({InputEvent::Kind::PointerUp, buy, {}});
  scene().input().Push({InputEvent::Kind::Click, buy, {}});
  Frames(1);
  Advance(1);
  EXPECT_EQ(Num(data().attackLv), 2);
  EXPECT_EQ(Field("UpgradeManager.isUpgradeAttackBtnDown"), "0");
}

TEST_F(UpgradeTest, AOneSecondHoldBuysFortyEightTimes) {
  data().gold = 1e9;
  ShowPanel();
  const std::string buy = "UpgradeManager.PurchaseAttackUpgrade";
  Sounds();
  // The down arrives in frame 0 and schedules the arming 0.2 s = 12 frames
  // later; it fires after the updates of frame 12, so frame 13 is the first
  // to buy. One second more is frames 1 to 60: 13 to 60 buy, 48 purchases;
  // the up arrives before the updates of frame 61. (A real button's click at
  // the release would add one more.)
  Pointer(InputEvent::Kind::PointerDown, buy);
  Frames(11);
  EXPECT_EQ(Field("UpgradeManager.isUpgradeAttackBtnDown"), "0");
  Frames(1);
  EXPECT_EQ(Field("UpgradeManager.isUpgradeAttackBtnDown"), "1");
  EXPECT_EQ(Num(data().attackLv), 1);
  Frames(1);
  EXPECT_EQ(Num(data().attackLv), 2);
  // In the frame's order the prices are redrawn after the purchase, the names before it.
  EXPECT_EQ(TextOf("UpgradeBtnText0"), Converter::Convert(data().attackUpgradeCost));
  EXPECT_EQ(TextOf("UpgradeNameText0"), Loc("upgrade1", {"1"}));
  Frames(47);
  Pointer(InputEvent::Kind::PointerUp, buy);
  EXPECT_EQ(Num(data().attackLv), 49);
  EXPECT_EQ(Count(Sounds(), "UpgradeEffectPlay"), 48);
  Advance(1);
  EXPECT_EQ(Num(data().attackLv), 49);
}

TEST_F(UpgradeTest, HeldLinesBuyInRowOrderEachWithItsOwnRefusal) {
  data().gold = 200;  // one attack and one critical power, 100 each, in the first frame
  data().gem = 10;
  ShowPanel();
  up().BtnDownTrue(Row::kAttack);
  up().BtnDownTrue(Row::kCriticalPower);
  up().BtnDownTrue(Row::kSuperAttack);
  Frames(1);
  EXPECT_EQ(Num(data().attackLv), 2);
  EXPECT_EQ(Num(data().criticalPowerLv), 2);
  EXPECT_EQ(Num(data().superAttackLv), 2);
  EXPECT_EQ(Num(data().gold), 0);
  // The next frame every line is refused; the last refusal (gems) is the one shown.
  Frames(1);
  EXPECT_EQ(kind(), 2);
  EXPECT_EQ(Num(data().attackLv), 2);
}

TEST_F(UpgradeTest, NothingRepeatsWhileThePanelIsHiddenAndHidingLetsGo) {
  data().gold = 1e9;
  up().BtnDownTrue(Row::kAttack);
  Advance(1);
  EXPECT_EQ(Num(data().attackLv), 1);
  EXPECT_FALSE(up().hold[Row::kAttack].armed());
  ShowPanel();  // a finger that was down while the panel was away is not held on it
  Advance(1);
  EXPECT_EQ(Num(data().attackLv), 1);
}

TEST_F(UpgradeTest, ClosingThePanelsDisarmsEvenAPendingArming) {
  data().gold = 1e9;
  ShowPanel();
  const std::string buy = "UpgradeManager.PurchaseCriticalPowerUpgrade";
  Pointer(InputEvent::Kind::PointerDown, buy);
  up().BtnDownTrue(Row::kAttack);
  Frames(1);
  EXPECT_EQ(Num(data().attackLv), 2);
  HidePanel();  // the critical power arming is still pending
  Advance(1);
  ShowPanel();
  Advance(1);
  EXPECT_EQ(Num(data().attackLv), 2);
  EXPECT_EQ(Num(data().criticalPowerLv), 1);
  for (int row = 0; row < UpgradeManager::kLineCount; ++row)
    EXPECT_EQ(Field(std::string("UpgradeManager.isUpgrade") + UpgradeManager::LineName(row) + "BtnDown"), "0");
}

// ---- The panel.

TEST_F(UpgradeTest, FreshPanelTexts) {
  ShowPanel();
  const struct {
    std::string name, info, btn;
  } rows[] = {
      {Loc("upgrade1", {"1"}), Loc("upgrade2", {"1", "2"}), "100"},
      {Loc("upgrade3", {"1"}), Loc("upgrade4", {"150", "151"}), "100"},
      {Loc("upgrade5", {"1"}), Loc("upgrade6", {"1.0", "1.1"}), "100"},
      {Loc("upgrade7", {"1"}), Loc("upgrade8", {"100", "101"}), "10"},
      {Loc("upgrade9", {"1"}), Loc("upgrade10", {"150", "151"}), "10"},
      {Loc("upgrade11", {"1"}), Loc("upgrade12", {"1.0", "1.1"}), "10"},
  };
  for (int row = 0; row < UpgradeManager::kLineCount; ++row) {
    SCOPED_TRACE(row);
    EXPECT_EQ(TextOf(Indexed("UpgradeNameText", row)), rows[row].name);
    EXPECT_EQ(TextOf(Indexed("UpgradeInfoText", row)), rows[row].info);
    EXPECT_EQ(TextOf(Indexed("UpgradeBtnText", row)), rows[row].btn);
  }
  EXPECT_EQ(TextOf("RibonNameText"), Loc("Ingame2"));
  EXPECT_EQ(TextOf("LockText01"), Loc("UpgradeLockText"));
  EXPECT_EQ(TextOf("LockText02"), Loc("UpgradeLockText"));
  EXPECT_TRUE(View("LockImage").ShownInHierarchy());
}

TEST_F(UpgradeTest, PanelNumbersUseThousandsSeparatorsAndBigNumbers) {
  data().attackLv = 1234;
  data().attack = 1234567;
  data().attackPow = 1000;
  data().attackUpgradeCost = 2.5e7;
  data().criticalPower = 123.456;  // × 100 = 12345.6, shown whole
  data().criticalPowerPow = 0.01;
  data().criticalProbability = 995;
  data().superCriticalProbability = 999;
  ShowPanel();
  EXPECT_EQ(TextOf("UpgradeNameText0"), Loc("upgrade1", {"1,234"}));
  EXPECT_EQ(TextOf("UpgradeInfoText0"), Loc("upgrade2", {"1,234,567", "1,235,567"}));
  EXPECT_EQ(TextOf("UpgradeBtnText0"), Converter::Convert(2.5e7));
  EXPECT_EQ(TextOf("UpgradeInfoText1"), Loc("upgrade4", {"12,346", "12,347"}));
  // Thousandths × the single-precision 0.1, one decimal.
  EXPECT_EQ(TextOf("UpgradeInfoText2"), Loc("upgrade6", {"99.5", "99.6"}));
  EXPECT_EQ(TextOf("UpgradeInfoText5"), Loc("upgrade12", {"99.9", "100.0"}));
}

TEST_F(UpgradeTest, SuperCriticalChanceAtTheCapShowsItsMaximum) {
  data().superCriticalProbability = 1000;
  data().gem = 100;
  ShowPanel();
  EXPECT_EQ(TextOf("UpgradeInfoText5"), Loc("SuperCritical100"));
  EXPECT_EQ(TextOf("UpgradeBtnText5"), Loc("InGame.MaxUpGrade"));
  EXPECT_EQ(ColorOf("UpgradeBtnText5"), kGreen);
  EXPECT_EQ(ColorOf("UpgradeBtnText4"), kWhite);
}

TEST_F(UpgradeTest, ButtonColoursFollowThePurse) {
  const struct {
    double gold;
    int gem;
    Color gold0, gold1, gold2, gem3;
  } cases[] = {
      {0, 0, kRed, kRed, kRed, kRed},
      {99, 9, kRed, kRed, kRed, kRed},
      {100, 10, kWhite, kWhite, kWhite, kWhite},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.gold);
    data().gold = c.gold;
    data().gem = c.gem;
    ShowPanel();
    EXPECT_EQ(ColorOf("UpgradeBtnText0"), c.gold0);
    EXPECT_EQ(ColorOf("UpgradeBtnText1"), c.gold1);
    EXPECT_EQ(ColorOf("UpgradeBtnText2"), c.gold2);
    for (int row = 3; row < 6; ++row) EXPECT_EQ(ColorOf(Indexed("UpgradeBtnText", row)), c.gem3) << row;
  }
  // A dearer critical power line turns red on its own.
  data().criticalPowerUpgradeCost = 101;
  Frames(1);
  EXPECT_EQ(ColorOf("UpgradeBtnText0"), kWhite);
  EXPECT_EQ(ColorOf("UpgradeBtnText1"), kRed);
}

TEST_F(UpgradeTest, PanelIsNotRedrawnWhileHidden) {
  ShowPanel();
  HidePanel();
  data().attackLv = 5;
  Frames(2);
  EXPECT_EQ(TextOf("UpgradeNameText0"), Loc("upgrade1", {"1"}));
  ShowPanel();
  EXPECT_EQ(TextOf("UpgradeNameText0"), Loc("upgrade1", {"5"}));
}

TEST_F(UpgradeTest, EveryButtonIsBoundToItsLine) {
  for (int row = 0; row < UpgradeManager::kLineCount; ++row) {
    const std::string line = UpgradeManager::LineName(row);
    SCOPED_TRACE(line);
    SceneObject& btn = View(Indexed("UpgradeBtn", row));
    ASSERT_TRUE(btn.button.has_value());
    EXPECT_EQ(btn.button->onClick, "UpgradeManager.Purchase" + line + "Upgrade");
    EXPECT_EQ(btn.button->onDown, "UpgradeManager.IsUpgrade" + line + "BtnDown");
    EXPECT_EQ(btn.button->onUp, "UpgradeManager.IsUpgrade" + line + "BtnUp");
    EXPECT_TRUE(scene().HasOperation(btn.button->onClick));
    EXPECT_TRUE(scene().HasOperation(btn.button->onDown));
    EXPECT_TRUE(scene().HasOperation(btn.button->onUp));
  }
  for (const char* op : {"UpgradeManager.PurchaseMaxAttackUpgrade", "UpgradeManager.PurchaseMaxCriticalPowerUpgrade"}) {
    EXPECT_EQ(scene().ButtonsFor(op).size(), 1u) << op;
    EXPECT_TRUE(scene().HasOperation(op));
  }
}

}  // namespace
}  // namespace tb::test
