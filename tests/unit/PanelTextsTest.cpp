// The open panels' texts are made again only when what they show changes
// (the advert, items, gacha, shop, stats and achievement panels refresh
// every frame while shown); each change below must show after exactly one
// frame, and a text written over by something else is put back.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "GameFixture.h"
#include "battle/MonsterData.h"
#include "battle/MyInfoManager.h"
#include "economy/AdsRewardManager.h"
#include "economy/GachaManager.h"
#include "economy/GachaRules.h"
#include "economy/ShopManager.h"
#include "items/ItemManager.h"
#include "items/ItemRules.h"
#include "progression/AchieveManager.h"
#include "progression/DeongeonManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb::test {
namespace {

// Opens one panel per test on the whole scene and checks that its texts follow the state behind
// them. Each test hands Run a table of steps; Run calls the opening operation, then applies a
// step's change, lets one frame pass, looks up the view and compares its text with the expected
// one. The steps of a table share one running game, so each starts from what the earlier ones left
// behind and their order matters. Changes go straight into the managers' and records' fields, with
// no notification, so the panel itself has to notice them.
class PanelTextsTest : public GameFixture {
protected:
  void SetUp() override {
    // Set ahead of the base SetUp, so the choice is already in place when the base builds the
    // game. The step tables count on starting in English: their first language step switches to
    // Korean.
    systemLanguage_ = "English";
    GameFixture::SetUp();
    Frames(1);
  }
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  ItemData& items() { return *ItemData::itemData; }

  // The view and the expected text are functions, not values, because both are worked out after
  // the change and its frame. A step that switches to Korean therefore compares against the Korean
  // text, and a countdown against the clock as it stands then.
  struct Step {
    const char* what;
    std::function<void()> change;
    std::function<SceneObject*()> view;
    std::function<std::string()> shows;
  };
  /// Opens the panel with `open` (an operation), then runs each step: its
  /// change, one frame, its view's text.
  void Run(const char* open, const std::vector<Step>& steps) {
    // A failed fatal assertion leaves Run only; the calling test carries on with whatever follows
    // its Run call.
    ASSERT_TRUE(scene().Call(open)) << open;
    // The opening gets a frame of its own, so the texts written on opening are already there and a
    // step can only pass through its own change.
    Frames(1);
    for (const Step& step : steps) {
      step.change();
      // Exactly one frame: raising the count would let a panel that refreshes late pass.
      Frames(1);
      SceneObject* v = step.view();
      ASSERT_TRUE(v && v->text) << step.what;
      // Not fatal, so one stale text does not hide the results of the later steps.
      EXPECT_EQ(v->text->text, step.shows()) << open << ": " << step.what;
    }
    // Puts back what the steps may have switched. The notation flag is static and would otherwise
    // carry over into the next test.
    Svc().localization->SetLanguage("English");
    Converter::scienceNotation = false;
  }
  SceneObject* Named(const char* name) { return &View(name); }
  // Returns the switch as a change to be run later. The lambda keeps only the pointer, so pass a
  // string literal or something else that outlives Run.
  static std::function<void()> Language(const char* language) {
    return [language] { Svc().localization->SetLanguage(language); };
  }
};

TEST_F(PanelTextsTest, TheAdvertPanelsLabelsAndCountdowns) {
  // With the item owned the button would show menu7 instead of its countdown, so the table has to
  // begin without it.
  data().attack5BuffItem = 0;
  // Takes the seconds from the cover's own field after the frame, so the expected line is right
  // whichever second the clock has reached.
  auto videoCountdown = [&] { return Loc("adsVideoCountdown", {Field("AdVideoScreen.secondsLeft")}); };
  // Clocks read as minutes and two-digit seconds with their leading spaces: 65 gives " 1 : 05",
  // and 0 brings the plain label back. The attack item is bought while its countdown still runs,
  // which shows that owning it wins over the clock. For the video, the 59 frames in the change and
  // the one Run adds make 60.
  Run("PanelOnOffManager.AdsPanelOnOff",
      {{"the gem cool-down starts", [&] { data().adsGemRemainTime = 65; }, [&] { return Named("AdsGemBtnText"); },
        [] { return std::string(" 1 : 05"); }},
       {"its clock ticks", [&] { data().adsGemRemainTime = 64; }, [&] { return Named("AdsGemBtnText"); },
        [] { return std::string(" 1 : 04"); }},
       {"it ends", [&] { data().adsGemRemainTime = 0; }, [&] { return Named("AdsGemBtnText"); },
        [] { return Loc("menu5"); }},
       {"an attack buff runs", [&] { data().adsAttackRemainTime = 30; }, [&] { return Named("AdsAttack5BtnText"); },
        [] { return std::string("       0 : 30"); }},
       {"its item is bought", [&] { data().attack5BuffItem = 1; }, [&] { return Named("AdsAttack5BtnText"); },
        [] { return Loc("menu7"); }},
       {"the language, on a countdown's label", Language("Korean"), [&] { return Named("AdsGemBtnText"); },
        [] { return Loc("menu5"); }},
       {"the language, on the ribbon", Language("English"),
        [&] { return AdsRewardManager::adsRewardManager->RibbonNameText; }, [] { return Loc("AdsRibbonNameText"); }},
       {"a line written over", [&] { AdsRewardManager::adsRewardManager->AdsText[2]->text->text = "stray"; },
        [&] { return AdsRewardManager::adsRewardManager->AdsText[2]; }, [] { return Loc("AdsText2"); }},
       // The video's cover counts its seconds down.
       {"a video starts", [&] { ASSERT_TRUE(scene().Call("AdsRewardManager.AdsGemBtn")); },
        [&] { return Named("AdVideoCountdown"); }, videoCountdown},
       {"its clock runs on", [&] { Frames(59); }, [&] { return Named("AdVideoCountdown"); }, videoCountdown},
       {"the language, on the cover", Language("Korean"), [&] { return Named("AdVideoCountdown"); }, videoCountdown},
       {"its close written over", [&] { Named("AdVideoCloseText")->text->text = "stray"; },
        [&] { return Named("AdVideoCloseText"); }, [] { return Loc("adsVideoClose"); }}});
  EXPECT_NE(TextOf("AdVideoCountdown"), Loc("adsVideoCountdown", {"5"})) << "the clock must have moved";
}

TEST_F(PanelTextsTest, TheItemsPanelsSlots) {
  ItemManager& m = *ItemManager::itemManager;
  // Returns a reference into the manager's sword slots, so a step reads the slot's live views.
  auto slot = [&m](int grade) -> ItemManager::GradeSlot& { return m.gradeSlots[ItemManager::kSword][grade]; };
  constexpr int kC = 2;  // a grade the player holds from the first step on
  // One lambda serves the price step and both notation steps: level, price and notation are read
  // when the step is checked, so the expected line changes along with them.
  auto costLine = [&] {
    const int level = items().SwordLevel(kC);
    return Loc("CostumeLvUpCostText", {std::to_string(items::GoldChancePercent(level)),
                                       Converter::Convert(m.LvUpCost[ItemManager::kSword][kC])});
  };
  // A price past 10^15, where the two notations differ.
  MonsterData::monsterData->reward[items::PriceStage(kC) - 1] = 1e18;
  // A step with an empty change looks at another text touched by the step before it. The gem price
  // uses level 3 because the earlier step set that level. The page count rounds up at four slots a
  // page: 13 items would give (13 + 3) / 4 = 4 pages. No step gives copies of grade 5, so its
  // overwritten price must come back as the plain SwordLvUpCostText.
  Run("PanelOnOffManager.ItemPanelOnOff",
      {{"copies drawn", [&] { items().swordSum[kC] = 5, items().swordCheck[kC] = 1; }, [&] { return slot(kC).SumText; },
        [] { return std::string("x5"); }},
       {"a revealed slot's name", [] {}, [&] { return slot(kC).NameText; }, [&] { return items().swordName[kC]; }},
       {"a level gained", [&] { items().swordLv[kC] = 3; }, [&] { return slot(kC).LvText; },
        [] { return std::string("+ 3"); }},
       {"its price line", [] {}, [&] { return slot(kC).LvUpCostText; }, costLine},
       {"the notation", [] { Converter::scienceNotation = true; }, [&] { return slot(kC).LvUpCostText; }, costLine},
       {"the notation back", [] { Converter::scienceNotation = false; }, [&] { return slot(kC).LvUpCostText; },
        costLine},
       {"the gem level's price", [] {}, [&] { return slot(kC).LvUpGemBtnText; },
        [] { return Loc("CostumeLvUpGemRefine", {std::to_string(items::GemLevelUpPrice(3))}); }},
       {"the top level", [&] { items().swordLv[kC] = items::kMaxLevel; }, [&] { return slot(kC).LvUpGemBtnText; },
        [] { return Loc("RefineMaximum2"); }},
       {"worn", [&] { items().currentSword = kC; }, [&] { return slot(kC).EquipBtnText; },
        [] { return Loc("Equiping"); }},
       {"the copies gone: the slot hides its name", [&] { items().swordSum[kC] = 0, items().currentSword = 0; },
        [&] { return slot(kC).SumText; }, [] { return std::string("x0"); }},
       {"the language", Language("Korean"), [&] { return slot(1).RefineAllBtnText; },
        [] { return Loc("CombineAllBtnText"); }},
       {"the next page", [&] { m.NextSlotPageBtn(); }, [&] { return m.PageText; },
        [&] { return "2 / " + std::to_string((ItemManager::ItemTotalCount + 3) / 4); }},
       {"a price written over", [&] { slot(5).LvUpCostText->text->text = "stray"; },
        [&] { return slot(5).LvUpCostText; }, [] { return Loc("SwordLvUpCostText"); }}});
}

TEST_F(PanelTextsTest, TheGachaPanelsCaptions) {
  GachaManager& g = *GachaManager::gachaManager;
  // The retry step changes only itemKind and makes no draw, so the caption must follow that field.
  // Its expected key is picked from the price rule: a price of 100 gives GachaBtnText3, any other
  // GachaBtnText4.
  Run("PanelOnOffManager.GachaPanelOnOff",
      {{"the language, on a box's title", Language("Korean"), [&] { return g.labels[1]; },
        [] { return Loc("SowrdGachaText"); }},
       {"the language, on a price", Language("English"), [&] { return g.BuyPriceText[1]; },
        [] { return Loc("GachaBtnText3"); }},
       {"the retry's kind", [&] { g.itemKind = gacha::kAccessory; }, [&] { return g.GachaBtnText[3]; },
        [] { return Loc(gacha::Price(gacha::kAccessory, gacha::kElevenCount) == 100 ? "GachaBtnText3" : "GachaBtnText4"); }},
       {"a caption written over", [&] { g.BtnText[0]->text->text = "stray"; }, [&] { return g.BtnText[0]; },
        [] { return Loc("GachaBtnText0"); }}});
}

TEST_F(PanelTextsTest, TheShopsPages) {
  ShopManager& shop = *ShopManager::shopManager;
  // Converts the shop's current reward when the step is checked, so the same lambda fits the stage
  // step and both notations.
  auto gold = [&shop] { return Converter::Convert(shop.gemToGoldReward); };
  MonsterData::monsterData->bossReward[11] = 1e18;  // past 10^15, where the two notations differ
  // Stage 12's boss sits at index 11, so raising stageLv to 12 brings in the 1e18 reward set
  // above. PreShopBtn steps back from the shop4 page to shop3; from there two NextShopBtn calls
  // pass shop4 and come round to the first page, where the item's state is read.
  Run("PanelOnOffManager.ShopGoldPanelOn",
      {{"a stage unlocked (the rate follows its boss)", [&] { data().stageLv = 12; },
        [&] { return Named("GemToGold10Text"); }, gold},
       {"the notation", [] { Converter::scienceNotation = true; }, [&] { return Named("GemToGold10Text"); }, gold},
       {"the notation back", [] { Converter::scienceNotation = false; }, [&] { return Named("GemToGold10Text"); }, gold},
       {"the language", Language("Korean"), [&] { return shop.ShopNameText; }, [] { return Loc("shop4"); }},
       {"the page", [&] { shop.PreShopBtn(); }, [&] { return shop.ShopNameText; }, [] { return Loc("shop3"); }},
       {"the rate page's costume", [&] { items().currentCostume = 5; }, [&] { return shop.rateCostumeText; },
        [&] {
          return Loc("shopRate.Costume", {items().costumeName[5], std::to_string(items().CostumeGemToGoldFactor())});
        }},
       {"an item bought, on the first page", [&] { shop.NextShopBtn(), shop.NextShopBtn(), data().gold5BuffItem = 1; },
        [&] { return shop.itemStateText[2]; }, [] { return Loc("shopItem.Owned"); }}});
}

TEST_F(PanelTextsTest, TheStatsPanel) {
  MyInfoManager& me = *MyInfoManager::myInfoManager;
  // Stages count from 1 and monsterName from 0, hence the minus one. Hours and minutes come from
  // the panel's own fields, so the play time passing during the test does not upset the
  // comparison.
  auto kills = [&] {
    return Loc("monsterKillInfo", {NumberText::Pattern(data().monsterKill, "{0:#,###0}"),
                                   DeongeonManager::deongeonManager->monsterName[data().stageLv - 1],
                                   std::to_string(me.hrs), std::to_string(me.min)});
  };
  // The buff's clock needs three fields at once: the permanent item off, a factor of 5 and some
  // time left. The next step changes the time alone, from 75 to 74.
  Run("PanelOnOffManager.MyInfoPanelOnOff",
      {{"a kill", [&] { data().monsterKill = 1234; }, [&] { return me.MyInfoText; }, kills},
       {"a stage unlocked", [&] { data().stageLv = 3; }, [&] { return me.MyInfoText; }, kills},
       {"the critical chance", [&] { data().criticalProbability = 125; }, [&] { return me.AttackSumText; },
        [&] {
          // The chance is stored in tenths of a percent, so 125 shows as 12.5. The float 0.1
          // widened to double is a hair above 0.1, which the one-decimal pattern rounds away.
          return Loc("attackcriticalProbability", {NumberText::Pattern(125 * static_cast<double>(0.1f), "{0:#,###0.0}")}) +
                 " : " + Converter::Convert(me.attackSum);
        }},
       {"a sword worn", [&] { items().swordSum[3] = 1, items().currentSword = 3; }, [&] { return me.sword.NameText; },
        [&] { return items().swordName[3]; }},
       {"its level", [&] { items().swordLv[3] = 4; }, [&] { return me.sword.LvText; }, [] { return std::string("+ 4"); }},
       {"a buff's clock", [&] { data().attack5BuffItem = 0, data().adsAttckBuff = 5, data().adsAttackRemainTime = 75; },
        [&] { return me.AttackBuffText; }, [] { return MyInfoManager::BuffText(Loc("Ingame5"), false, 75); }},
       {"it ticks", [&] { data().adsAttackRemainTime = 74; }, [&] { return me.AttackBuffText; },
        [] { return MyInfoManager::BuffText(Loc("Ingame5"), false, 74); }},
       {"the language", Language("Korean"), [&] { return me.NameText; }, [] { return Loc("MyInfoTitle"); }}});
}

TEST_F(PanelTextsTest, TheAchievementPanel) {
  AchieveManager& a = *AchieveManager::achieveManager;
  constexpr int kKills = 6;  // the monster-kill line
  // Guards the index above: if the lines are reordered, the test stops here instead of comparing
  // another achievement's text.
  ASSERT_EQ(achieve::kLines[kKills].shape, achieve::Shape::Kills);
  auto killLine = [&] {
    return Loc("achive1", {NumberText::Pattern(data().monsterKill, "{0:#,###0}"),
                           NumberText::Pattern(data().achieveMonsterKill, "{0:#,###0}")});
  };
  // The first step moves the count to 57 and leaves the threshold; the second moves only the
  // threshold to 500. Each half of the slider text is thus shown to refresh by itself.
  Run("PanelOnOffManager.AchievePanelOnOff",
      {{"a kill", [&] { data().monsterKill = 57; }, [&] { return a.lines[kKills].SliderText; }, killLine},
       {"the next threshold", [&] { data().achieveMonsterKill = 500; }, [&] { return a.lines[kKills].SliderText; },
        killLine},
       {"the language", Language("Korean"), [&] { return a.lines[0].AchieveName; }, [] { return Loc("AchieveName0"); }},
       {"a title written over", [&] { a.lines[3].AchieveName->text->text = "stray"; },
        [&] { return a.lines[3].AchieveName; }, [] { return Loc("AchieveName3"); }}});
}

}  // namespace
}  // namespace tb::test
