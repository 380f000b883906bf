// The bottom bar's panels, the more-options column, the gacha odds, the
// ranking button and the call icons, on the whole battle scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "ProbeController.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/UpgradeManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelOnOffManager.h"
#include "shell/PanelRegistry.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb::test {
namespace {

using Strings = std::vector<std::string>;
using P = PanelOnOffManager;

/// The battle scene's panels, in the bar's order, with their frames' title keys.
struct PanelCase {
  // The object's name in the scene and the stem of other names: ShopPanel also gives the operation
  // ShopPanelOnOff and the title object ShopPanelTitleText.
  const char* name;
  const char* titleKey;  ///< Null where the panel's screen writes its own title.
};
constexpr PanelCase kPanels[] = {{"MyInfoPanel", "MyInfoTitle"},   {"UpgradePanel", nullptr},
                                 {"ItemPanel", "ITEMS"},           {"MonsterPanel", nullptr},
                                 {"GachaPanel", "GachaRibonNameText"}, {"ShopPanel", "panelTitle.Shop"},
                                 {"OptionPanel", nullptr},  {"AdsPanel", nullptr},
                                 {"AchievePanel", "AchieveRibbonNameText"}};
// Indexes into kPanels, so both lists must keep the same order. A new panel goes in before
// kPanelCount, which every loop below uses as its bound.
enum { kMyInfo, kUpgrade, kItem, kMonster, kGacha, kShop, kOption, kAds, kAchieve, kPanelCount };

// Operations are reached in two ways. Press goes through the button on the screen and so also
// checks that it can be reached; Run calls the operation by name and works even when a veil covers
// the button.
class PanelsTest : public GameFixture {
protected:
  void SetUp() override {
    GameFixture::SetUp();
    // Throws away what start-up played, so a test sees only the sounds it caused.
    Sounds();
  }
  P& panels() { return *P::panelOnOffManager; }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  ItemData& items() { return *ItemData::itemData; }
  // Reading also empties the list, so each check covers the sounds since the last call. A bare
  // call to Sounds() is there to discard them.
  Strings Sounds() { return game_.sounds().Drain(); }
  static std::string ToggleOf(int panel) { return std::string("PanelOnOffManager.") + kPanels[panel].name + "OnOff"; }
  /// Runs an operation as its button would, whether or not a button for it is on screen.
  void Run(const std::string& op) {
    ASSERT_TRUE(scene().Call(op)) << op;
    Frames(1);
  }
  /// Exactly `open` is shown (or none for -1), with the veil exactly when one is.
  void ExpectOpen(int open) {
    // With open at -1 no index matches, so every panel is expected hidden. This reads each panel's
    // own flag, not whether its parents are shown.
    for (int p = 0; p < kPanelCount; ++p) EXPECT_EQ(View(kPanels[p].name).shown(), p == open) << kPanels[p].name;
    EXPECT_EQ(View("GrayImage").shown(), open >= 0);
  }
  /// Starts a fight by the boss button's operation (its button lies under an open panel's veil).
  void StartBossFight() {
    // Clears the cool-down so that the boss button can start the fight at once.
    data().bossCoolTime = 0;
    Run("DeongeonManager.BossBtn");
    ASSERT_EQ(data().isBoss, 1);
    // Drops the sounds of the fight's start, which would otherwise turn up in the caller's next
    // check.
    Sounds();
  }
  // Reads "-" as long as no toast has been raised.
  std::string Toast() { return Field("MessageManager.toast"); }
};

TEST_F(PanelsTest, OnStartEveryPanelIsClosedAndTheColumnShown) {
  // Puts everything into the opposite of the expected state first, so the result can only come
  // from the restart.
  for (int p = 0; p < kPanelCount; ++p) View(kPanels[p].name).SetShown(true);
  View("MoreOptionBtns").SetShown(false);
  Restart();
  ExpectOpen(-1);
  EXPECT_TRUE(View("MoreOptionBtns").ShownInHierarchy());
}

TEST_F(PanelsTest, EachToggleOpensItsPanelAndClosesItAgainWithTheOpenSound) {
  // Each round opens and closes the same panel, so the next one starts with nothing open.
  for (int p = 0; p < kPanelCount; ++p) {
    SCOPED_TRACE(kPanels[p].name);
    Run(ToggleOf(p));
    ExpectOpen(p);
    EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});
    Run(ToggleOf(p));
    ExpectOpen(-1);
    EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});  // the open sound, also on closing
  }
}

TEST_F(PanelsTest, AnotherPanelsButtonSwitchesInOnePress) {
  for (int from = 0; from < kPanelCount; ++from) {
    // Pairs each panel with the next and the last with the first: from 8, (8 + 1) % 9 gives 0.
    int to = (from + 1) % kPanelCount;
    SCOPED_TRACE(std::string(kPanels[from].name) + " to " + kPanels[to].name);
    Run(ToggleOf(from));
    Sounds();
    Run(ToggleOf(to));
    ExpectOpen(to);
    // One sound for the whole switch: closing the old panel adds none.
    EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});
    Run("PanelOnOffManager.AllPanelOff");
  }
}

TEST_F(PanelsTest, TheBarAndTheColumnReachTheirPanels) {
  // Every toggle but the adverts panel's has a button on the battle screen.
  const char* const pressed[] = {"MyInfoPanelOnOff", "UpgradePanelOnOff", "ItemPanelOnOff",   "MonsterPanelOnOff",
                                 "GachaPanelOnOff",  "ShopPanelOnOff",    "OptionPanelOnOff", "AchievePanelOnOff"};
  for (const char* op : pressed) {
    SCOPED_TRACE(op);
    Press(std::string("PanelOnOffManager.") + op);
    // Closes the panel again, since its veil would cover the bar's buttons for the next press.
    Run("PanelOnOffManager.AllPanelOff");
  }
}

TEST_F(PanelsTest, CloseButtonsCloseWithTheCloseSoundAndAllPanelOffIsSilent) {
  for (int p = 0; p < kPanelCount; ++p) {
    SCOPED_TRACE(kPanels[p].name);
    Run(ToggleOf(p));
    Sounds();
    Press("PanelOnOffManager.CloseBtn");  // the open panel's own close button
    ExpectOpen(-1);
    EXPECT_EQ(Sounds(), Strings{"PanelOffEffectPlay"});
  }
  Run(ToggleOf(kShop));
  Sounds();
  Run("PanelOnOffManager.AllPanelOff");
  ExpectOpen(-1);
  // Unlike CloseBtn, AllPanelOff plays nothing, so code can call it without adding a sound.
  EXPECT_EQ(Sounds(), Strings{});
}

TEST_F(PanelsTest, ShopGoldPanelOnAlwaysOpensTheShop) {
  Press("PanelOnOffManager.ShopGoldPanelOn");
  ExpectOpen(kShop);
  EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});
  // The veil lies over the gold button now; the operation itself never toggles.
  Run("PanelOnOffManager.ShopGoldPanelOn");
  ExpectOpen(kShop);
  EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});
  // Also from another panel: the operation switches to the shop in a single call.
  Run(ToggleOf(kUpgrade));
  Run("PanelOnOffManager.ShopGoldPanelOn");
  ExpectOpen(kShop);
}

TEST_F(PanelsTest, DuringABossFightEveryPanelButtonOnlyRaisesToast4) {
  Run(ToggleOf(kGacha));  // left open when the fight starts
  StartBossFight();
  // All nine toggles plus the gold shortcut and the ranking button: eleven operations that must be
  // refused alike.
  std::vector<std::string> refused;
  for (int p = 0; p < kPanelCount; ++p) refused.push_back(ToggleOf(p));
  refused.push_back("PanelOnOffManager.ShopGoldPanelOn");
  refused.push_back("PanelOnOffManager.RankingBtn");
  for (const std::string& op : refused) {
    SCOPED_TRACE(op);
    // Takes the last toast away, so each operation has to raise its own.
    MessageManager::messageManager->MessageOff();
    Run(op);
    ExpectOpen(kGacha);  // neither opened, closed nor switched
    EXPECT_EQ(MessageManager::messageManager->messageKind, 4);
    EXPECT_EQ(Toast(), Loc("shop42"));
    EXPECT_EQ(Sounds(), Strings{"BtnNo02EffectPlay"});  // the toast's own sound, no panel sound
  }
}

TEST_F(PanelsTest, DuringABossFightTheColumnAndTheOddsPanelStillWork) {
  Press(ToggleOf(kGacha));
  StartBossFight();
  // The column lies under the draw panel: its operation is what is checked.
  Run("PanelOnOffManager.MoreOptionBtnsOnOff");
  EXPECT_FALSE(View("MoreOptionBtns").shown());
  EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});
  Run("PanelOnOffManager.MoreOptionBtnsOnOff");
  EXPECT_TRUE(View("MoreOptionBtns").shown());
  EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});

  Press("PanelOnOffManager.GachaProbabilityPanelOn");
  EXPECT_TRUE(View("GachaProbabilityPanel").ShownInHierarchy());
  EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});
  Press("PanelOnOffManager.GachaProbabilityPanelOff");
  EXPECT_FALSE(View("GachaProbabilityPanel").shown());
  EXPECT_EQ(Sounds(), Strings{"PanelOffEffectPlay"});
  // No toast was raised during the whole test, so none of these operations was refused by the
  // fight.
  EXPECT_EQ(Toast(), "-");
}

TEST_F(PanelsTest, TheOddsPanelHasItsLabelsAndGoesWithTheGachaPanel) {
  Press(ToggleOf(kGacha));
  Press("PanelOnOffManager.GachaProbabilityPanelOn");
  EXPECT_EQ(TextOf("GachaProbabilityBtnText"), Loc("GachaProbabilityBtnText"));
  EXPECT_EQ(TextOf("GachaProbabilityInfoText"), Loc("GachaProbabilityInfoText"));
  // The button's text key differs from its object's name: it shares the result screen's
  // ResultBtnText.
  EXPECT_EQ(TextOf("OKBtnText"), Loc("ResultBtnText"));
  Press("PanelOnOffManager.CloseBtn");
  // Asks about the hierarchy rather than the panel's own flag, because being hidden along with a
  // closed parent counts as gone.
  EXPECT_FALSE(View("GachaProbabilityPanel").ShownInHierarchy());
}

TEST_F(PanelsTest, RankingButtonClosesThePanelsAndSaysTheRankingIsNotOpen) {
  Run(ToggleOf(kOption));
  Sounds();
  Run("PanelOnOffManager.RankingBtn");  // its button lies under the open panel's veil
  ExpectOpen(-1);
  // Kind 18 tells this message from the fight's refusal, which is kind 4 and leaves the panels as
  // they are.
  EXPECT_EQ(MessageManager::messageManager->messageKind, 18);
  EXPECT_EQ(Toast(), Loc("shop27"));
  // Only the toast is heard; closing the panels on this path is silent.
  EXPECT_EQ(Sounds(), Strings{"BtnNo02EffectPlay"});
}

TEST_F(PanelsTest, ClosingThePanelsCancelsAHeldUpgrade) {
  UpgradeManager& up = *UpgradeManager::upgradeManager;
  // Plenty of gold, so the held upgrade does not stop for lack of money.
  data().gold = 1e12;
  Press(ToggleOf(kUpgrade));
  // Held long enough to repeat, then the panels close under the finger.
  up.BtnDown(UpgradeManager::kAttack);
  Advance(0.3);
  // Makes sure the hold really was repeating; otherwise the check after closing would prove
  // nothing.
  ASSERT_TRUE(up.hold[UpgradeManager::kAttack].armed());
  Run("PanelOnOffManager.AllPanelOff");
  EXPECT_FALSE(up.hold[UpgradeManager::kAttack].armed());
  // Pressed but not yet armed: the arming is cancelled too.
  Press(ToggleOf(kUpgrade));
  up.BtnDown(UpgradeManager::kCriticalPower);
  Frames(1);
  Press("PanelOnOffManager.CloseBtn");
  // Longer than the 0.3 seconds that armed the first hold, so an arming still pending would have
  // happened by now.
  Advance(0.5);
  EXPECT_FALSE(up.hold[UpgradeManager::kCriticalPower].armed());
}

TEST_F(PanelsTest, FrameTitlesFollowTheLanguage) {
  for (int p = 0; p < kPanelCount; ++p) {
    // Panels without a title key write their own titles and have no frame title to compare.
    if (!kPanels[p].titleKey) continue;
    SCOPED_TRACE(kPanels[p].name);
    const std::string title = std::string(kPanels[p].name) + "TitleText";
    Run(ToggleOf(p));
    EXPECT_EQ(TextOf(title), Loc(kPanels[p].titleKey));
    // Checks that the key exists in the language table, which matching texts alone would not show.
    EXPECT_TRUE(Svc().localization->Has(kPanels[p].titleKey));
    Run(ToggleOf(p));
  }
  // The two checks below compare with literal English words, so the language must be fixed first.
  ASSERT_TRUE(Svc().localization->SetLanguage("English"));
  Run(ToggleOf(kOption));
  EXPECT_EQ(TextOf("OptionPanelTitleText"), "Settings");
  EXPECT_EQ(TextOf("SideRankingBtnText"), "Ranking");
}

// ---- The registry.

TEST_F(PanelsTest, TheRegistryHoldsTheScenesPanelsEachWithItsTitle) {
  std::vector<std::string> entered;
  for (const PanelRegistry::Entry& e : PanelRegistry::Of(scene()).panels()) entered.push_back(e.info.name);
  // Both lists are sorted because the order in which panels enter the registry is not part of the
  // rule.
  std::sort(entered.begin(), entered.end());
  std::vector<std::string> expected;
  for (const PanelCase& c : kPanels) expected.push_back(c.name);
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(entered, expected);
  for (const PanelCase& c : kPanels) {
    const PanelRegistry::Entry* e = PanelRegistry::Of(scene()).Find(c.name);
    ASSERT_NE(e, nullptr) << c.name;
    EXPECT_EQ(e->view, scene().Find(c.name));
    // A title object is held exactly for the panels that gave a title key.
    EXPECT_EQ(e->title != nullptr, c.titleKey != nullptr) << c.name;
  }
}

/// A panel entered by a controller of its own, as a new screen does.
class NewScreen : public Controller {
public:
  // Count the callbacks, so the test can tell a real opening or closing from a refused one.
  int opened = 0, closed = 0;
  void Awake() override {
    // The callbacks capture this, so the controller has to live as long as its entry is used.
    PanelRegistry::Register(*this, {.name = "TestPanel",
                                    .titleKey = "SettingTitle",
                                    .onOpen = [this] { ++opened; },
                                    .onClose = [this] { ++closed; }});
  }
};

TEST_F(PanelsTest, ANewPanelFollowsTheRulesWithNothingButItsOwnController) {
  // The panel and its title object must exist before the controller is added, because registering
  // looks both up by name and reports a build error for a missing one.
  SceneObject& panel = View("Panels").AddChild("TestPanel");
  panel.AddChild("TestPanelTitleText").text = TextView{};
  panel.SetShown(false);
  NewScreen& screen = scene().Add<NewScreen>();
  ASSERT_TRUE(scene().buildErrors().empty());

  Run(ToggleOf(kItem));
  Sounds();
  Run("PanelOnOffManager.TestPanelOnOff");
  EXPECT_TRUE(panel.shown());
  for (const PanelCase& c : kPanels) EXPECT_FALSE(View(c.name).shown()) << c.name;  // the item panel closed for it
  EXPECT_TRUE(View("GrayImage").shown());
  EXPECT_EQ(screen.opened, 1);
  EXPECT_EQ(TextOf("TestPanelTitleText"), Loc("SettingTitle"));
  EXPECT_EQ(Sounds(), Strings{"PanelOnEffectPlay"});

  Run(ToggleOf(kShop));  // another panel's button closes it
  EXPECT_FALSE(panel.shown());
  EXPECT_EQ(screen.closed, 1);
  Run("PanelOnOffManager.TestPanelOnOff");
  Run("PanelOnOffManager.CloseBtn");
  EXPECT_FALSE(panel.shown());
  // Closed once by the shop's toggle and once by the close button; both ways call onClose.
  EXPECT_EQ(screen.closed, 2);

  StartBossFight();
  Run("PanelOnOffManager.TestPanelOnOff");
  EXPECT_FALSE(panel.shown());
  EXPECT_EQ(MessageManager::messageManager->messageKind, 4);
  // Still the two openings from before the fight: a refused toggle does not call onOpen.
  EXPECT_EQ(screen.opened, 2);
}

TEST(PanelRegistryFaults, AMissingPanelTitleOrASecondEntryFailsTheBuildWithTheName) {
  // A bare scene with a single object, so the errors and entries counted below come from this test
  // alone.
  Scene s("RegistryTest");
  s.root().AddChild("KnownPanel");
  struct Case {
    PanelInfo info;
    const char* error;
  };
  // The order matters: the first entry succeeds and takes the name, which is what makes the third
  // a duplicate.
  Case cases[] = {
      {{.name = "KnownPanel"}, nullptr},
      {{.name = "MissingPanel"}, "the panel MissingPanel has no object of that name in the layout"},
      {{.name = "KnownPanel"}, "the panel KnownPanel is entered twice"},
  };
  auto& owner = s.Add<Probe>();
  for (Case& c : cases) {
    // Errors pile up in the scene, so each case compares with the count just before it.
    const std::size_t before = s.buildErrors().size();
    PanelRegistry::Register(owner, c.info);
    if (!c.error) {
      EXPECT_EQ(s.buildErrors().size(), before);
      EXPECT_TRUE(s.HasOperation("PanelOnOffManager.KnownPanelOnOff"));
      continue;
    }
    ASSERT_EQ(s.buildErrors().size(), before + 1);
    EXPECT_EQ(s.buildErrors().back(), c.error);
  }
  s.root().AddChild("Untitled");
  PanelRegistry::Register(owner, {.name = "Untitled", .titleKey = "SettingTitle"});
  EXPECT_EQ(s.buildErrors().back(), "the panel Untitled has no UntitledTitleText in the layout");
  EXPECT_FALSE(s.HasOperation("PanelOnOffManager.MissingPanelOnOff"));
  // KnownPanel and Untitled. The missing and the repeated panel were not entered, while a missing
  // title reports an error but keeps the entry.
  EXPECT_EQ(PanelRegistry::Of(s).panels().size(), 2u);
}

// ---- Call icons.

struct EveryFrameCase {
  const char* what;
  double gold;
  int gem;
  // The three upgrade prices are weighed one by one; gold covering a single one is enough for the
  // icon.
  double attackCost, powerCost, chanceCost;
  int currentStage, stageLv;
  // The icons expected on the upgrade, hunt and gacha buttons.
  bool upgrade, deongeon, gacha;
};

TEST_F(PanelsTest, TheThreeCallIconsFollowTheRecordsEveryFrame) {
  // The cases sit on the borders. Gold 100 against a price of 100 shows the icon and 99 does not;
  // ten gems show the gacha icon and nine do not. Stage 3 of 4 unlocked shows the hunt icon, but
  // stage 5 of 4 does not.
  const EveryFrameCase cases[] = {
      {"nothing affordable", 99, 9, 100, 100, 100, 1, 1, false, false, false},
      {"gold exactly the attack price", 100, 0, 100, 500, 500, 1, 1, true, false, false},
      {"gold covers only critical power", 300, 0, 1000, 300, 1000, 1, 1, true, false, false},
      {"gold covers only critical chance", 300, 0, 1000, 1000, 299, 1, 1, true, false, false},
      {"ten gems", 0, 10, 100, 100, 100, 1, 1, true, false, true},
      {"nine gems", 0, 9, 100, 100, 100, 1, 1, false, false, false},
      {"an earlier stage chosen", 0, 0, 100, 100, 100, 3, 4, false, true, false},
      {"a later stage chosen", 0, 0, 100, 100, 100, 5, 4, false, false, false},
  };
  for (const EveryFrameCase& c : cases) {
    SCOPED_TRACE(c.what);
    data().gold = c.gold;
    data().gem = c.gem;
    data().attackUpgradeCost = c.attackCost;
    data().criticalPowerUpgradeCost = c.powerCost;
    data().criticalProbabilityUpgradeCost = c.chanceCost;
    data().currentStage = c.currentStage;
    data().stageLv = c.stageLv;
    // A single frame and no explicit check: these three icons are worked out anew each frame,
    // unlike the item icon below.
    Frames(1);
    EXPECT_EQ(View("CallIconForUpgrade").ShownInHierarchy(), c.upgrade);
    EXPECT_EQ(View("CallIconForDeongeon").ShownInHierarchy(), c.deongeon);
    EXPECT_EQ(View("CallIconForGacha").ShownInHierarchy(), c.gacha);
  }
}

TEST_F(PanelsTest, CallIconsStayOnTheirButtonsWhenTheBarMovesDown) {
  const char* const pairs[][2] = {{"CallIconForUpgrade", "UpgradeBtn"},
                                  {"CallIconForItem", "ItemBtn"},
                                  {"CallIconForDeongeon", "HuntBtn"},
                                  {"CallIconForGacha", "GachaBtn"}};
  for (int removeAds = 0; removeAds <= 1; ++removeAds) {
    SCOPED_TRACE(removeAds ? "without the banner" : "with the banner");
    data().RemoveAdsItem = removeAds;
    // The scene starts again with the changed setting, so the bar and the icons take their places
    // for it.
    Restart();
    for (const auto& pair : pairs) {
      SCOPED_TRACE(pair[0]);
      // World positions, so icon and button can be compared even under different parents. The same
      // offset must hold with and without the banner.
      Vec2 icon = View(pair[0]).WorldPosition(), button = View(pair[1]).WorldPosition();
      EXPECT_EQ(icon.x - button.x, 66);  // the button's top right corner
      EXPECT_EQ(icon.y - button.y, 68);
    }
  }
}

struct GradeCase {
  int equipped;
  std::vector<int> owned;
  // Empty means the rule gives no answer and the icon is to stay as it is, which is not the same
  // as false, meaning hide it.
  std::optional<bool> shown;
};

TEST(PanelsItemRule, ABetterGradeOwnedShowsTheIcon) {
  const GradeCase cases[] = {
      {4, {7}, true},              // an S sword over a worn A one
      {7, {7}, false},             // the S sword is worn, nothing higher
      {7, {1, 2, 3, 4, 5, 6}, false},
      {0, {}, false},
      {0, {1}, true},
      {12, {13}, true},
      {12, {}, false},
      {13, {1, 12}, std::nullopt},  // the last grade leaves the icon as it is
      {13, {}, std::nullopt},
      {20, {13}, std::nullopt},     // a worn grade past the table has nothing above it
      {-3, {0}, false},             // below the table: grade 0 is never counted as owned
      {-3, {2}, true},
  };
  for (const GradeCase& c : cases) {
    SCOPED_TRACE("equipped " + std::to_string(c.equipped));
    std::array<bool, P::kGradeCount> owned{};
    // Grade 0 stays false even when a case lists it, so {-3, {0}} has nothing owned and must give
    // false.
    for (int g : c.owned) owned[g] = g != 0;
    EXPECT_EQ(P::BetterGradeOwned(c.equipped, owned), c.shown);
  }
}

TEST_F(PanelsTest, AnSSwordOverAWornASwordShowsTheItemIconUntilItIsWorn) {
  items().swordSum[7] = 1;  // S
  items().swordSum[4] = 1;  // A
  items().currentSword = 4;
  // The check refills the isSwordGet flags from the copy counts before it decides about the icon.
  panels().ItemCallIconCheck();
  EXPECT_TRUE(panels().isSwordGet[7]);
  EXPECT_TRUE(panels().isSwordGet[4]);
  EXPECT_FALSE(panels().isSwordGet[5]);
  EXPECT_TRUE(View("CallIconForItem").ShownInHierarchy());
  items().currentSword = 7;
  Frames(1);
  EXPECT_TRUE(View("CallIconForItem").shown());  // only a check moves it
  panels().ItemCallIconCheck();
  EXPECT_FALSE(View("CallIconForItem").shown());
}

TEST_F(PanelsTest, TheItemIconAsksTheCostumesOnlyWithoutABetterSword) {
  struct Case {
    const char* what;
    int sword, costume;
    std::vector<int> swords, costumes;
    bool before, after;  ///< The icon before the check, and after it.
  };
  // With sword 13 worn the sword rule gives no answer. The costume rule can then still show the
  // icon, as costume 4 over 0 does, but finding no better costume does not hide one already shown.
  // With sword 3 the rule answers false, so the shown icon goes when the costumes offer nothing
  // better either.
  const Case cases[] = {
      {"a better costume", 0, 2, {}, {5}, false, true},
      {"nothing better", 3, 2, {3}, {2}, true, false},
      {"the last sword worn keeps a shown icon", 13, 0, {13}, {}, true, true},
      {"the last sword worn, then a better costume", 13, 0, {13}, {4}, false, true},
      {"the last sword and costume worn leave it hidden", 13, 13, {13}, {13}, false, false},
      {"the last sword and costume worn leave it shown", 13, 13, {13}, {13}, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Clears what the previous case left. Starting at 1 is enough, because grade 0 is not counted
    // as owned.
    for (int g = 1; g < P::kGradeCount; ++g) {
      items().swordSum[g] = 0;
      items().costumeSum[g] = 0;
    }
    for (int g : c.swords) items().swordSum[g] = 1;
    // Two copies here and one for the swords: owning is a matter of having copies, not of an exact
    // number.
    for (int g : c.costumes) items().costumeSum[g] = 2;
    items().currentSword = c.sword;
    items().currentCostume = c.costume;
    // Sets the icon by hand beforehand; without a known start, left alone could not be told from
    // set.
    View("CallIconForItem").SetShown(c.before);
    panels().ItemCallIconCheck();
    EXPECT_EQ(View("CallIconForItem").shown(), c.after);
  }
}

TEST_F(PanelsTest, TheItemIconIsComputedOnStart) {
  items().costumeSum[9] = 1;
  // No direct check is called here: the restart itself has to fill the flags and show the icon for
  // costume 9.
  Restart();
  EXPECT_TRUE(View("CallIconForItem").ShownInHierarchy());
  EXPECT_EQ(Field("PanelOnOffManager.isCostumeGet[9]"), "1");
  EXPECT_EQ(Field("PanelOnOffManager.isCostumeGet[8]"), "0");
}

}  // namespace
}  // namespace tb::test
