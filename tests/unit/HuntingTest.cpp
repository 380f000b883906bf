// The hunting grounds panel, the boss challenge and the panel toggle, on the
// whole battle scene.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "battle/MonsterData.h"
#include "battle/UIManager.h"
#include "platform/sim/LocalCloudService.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "progression/GoldSwordManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelOnOffManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/KeyTable.h"

namespace tb::test {
namespace {

// The accessors follow the managers' static pointers anew on each call, so a test can keep using
// them after Restart(). Slots and the monster arrays count from 0 while stages count from 1: stage
// 3 is slot 2 and `reward[2]`.
class HuntingTest : public GameFixture {
protected:
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  DeongeonManager& hunt() { return *DeongeonManager::deongeonManager; }
  /// The sounds played since the last call.
  std::vector<std::string> Sounds() { return game_.sounds().Drain(); }
  // For tests that care whether one sound was played, whatever else is in the log; tests that
  // compare the whole vector also pin order and count.
  static bool Has(const std::vector<std::string>& sounds, const std::string& op) {
    return std::find(sounds.begin(), sounds.end(), op) != sounds.end();
  }
  bool PanelOpen() { return View("MonsterPanel").shown(); }
  // The button is a toggle, so pressing it with the panel open would close it; hence the check
  // before the press.
  void OpenPanel() {
    ASSERT_FALSE(PanelOpen());
    Press("PanelOnOffManager.MonsterPanelOnOff");
    ASSERT_TRUE(PanelOpen());
  }
  /// Starts a boss fight on the current stage (clearing any cool-down first).
  void StartBossFight() {
    // Every fight that is run away from leaves a 60 s cool-down, which would refuse the next start
    // when a test fights several times.
    data().bossCoolTime = 0;
    hunt().BossBtn();
    ASSERT_EQ(data().isBoss, 1);
  }
};

// What a slot shows: open, or locked with one of the two lock texts.
struct SlotRule {
  int first, last;  ///< Slots, inclusive.
  enum { Open, BeatBossOf, ClearArea } kind;
  int arg = 0;      ///< The stage whose monster is named, or the area to clear.
};

// One highest stage and what the slots must show for it. Slots that no rule covers are not
// checked, such as 20 to 39 in the stage 10 case.
struct LockCase {
  int stageLv;
  int area;  ///< The area the panel opens on.
  std::vector<SlotRule> rules;
};

// Slots below `stageLv` are open, the rest of its area names the monster of `stageLv`, and later
// areas name the area before them. With `stageLv` 11, slots 0 to 10 are open, 11 to 19 name
// monster 11, and 20 to 29 ask for area 2. The panel opens on area (stageLv − 1) / 10 + 1, so
// stage 10 is still area 1 and stage 11 is area 2.
TEST_F(HuntingTest, LocksAndLockTextsFollowTheHighestStage) {
  const LockCase cases[] = {
      {1, 1,
       {{0, 0, SlotRule::Open},
        {1, 9, SlotRule::BeatBossOf, 1},
        {10, 19, SlotRule::ClearArea, 1},
        {20, 29, SlotRule::ClearArea, 2},
        {30, 39, SlotRule::ClearArea, 3},
        {40, 49, SlotRule::ClearArea, 4}}},
      {10, 1, {{0, 9, SlotRule::Open}, {10, 19, SlotRule::ClearArea, 1}, {40, 49, SlotRule::ClearArea, 4}}},
      {11, 2, {{0, 10, SlotRule::Open}, {11, 19, SlotRule::BeatBossOf, 11}, {20, 29, SlotRule::ClearArea, 2}}},
      {31, 4, {{0, 30, SlotRule::Open}, {31, 39, SlotRule::BeatBossOf, 31}, {40, 49, SlotRule::ClearArea, 4}}},
      {41, 5, {{0, 40, SlotRule::Open}, {41, 49, SlotRule::BeatBossOf, 41}}},
      {50, 5, {{0, 49, SlotRule::Open}}},
  };
  for (const LockCase& c : cases) {
    SCOPED_TRACE("stageLv " + std::to_string(c.stageLv));
    // Set before the panel opens, because opening is what redraws the locks and picks the area.
    data().stageLv = c.stageLv;
    OpenPanel();
    EXPECT_EQ(Field("DeongeonManager.monsterStageLv"), std::to_string(c.area));
    for (int a = 1; a <= 5; ++a) EXPECT_EQ(View("MonsterLv" + std::to_string(a)).shown(), a == c.area) << a;
    EXPECT_EQ(TextOf("DeongeonNameText"), Loc("stage" + std::to_string(c.area)));
    EXPECT_EQ(TextOf("NameText"), Loc("HuntRibbonNameText"));
    EXPECT_EQ(Field("DeongeonManager.monsterNameForLockImage"), Loc("Monster" + std::to_string(c.stageLv)));
    for (const SlotRule& r : c.rules) {
      // Slots outside the displayed area are checked as well, so the locks must be right before
      // the player pages to them.
      for (int i = r.first; i <= r.last; ++i) {
        SCOPED_TRACE("slot " + std::to_string(i));
        const std::string n = std::to_string(i);
        bool locked = r.kind != SlotRule::Open;
        EXPECT_EQ(View("LockImage" + n).shown(), locked);
        EXPECT_EQ(View("SelectBtn" + n).shown(), !locked);  // a locked stage cannot be chosen
        if (r.kind == SlotRule::BeatBossOf) {
          EXPECT_EQ(TextOf("LockText" + n), Loc("deongeon1", {Loc("Monster" + std::to_string(r.arg))}));
        } else if (r.kind == SlotRule::ClearArea) {
          EXPECT_EQ(TextOf("LockText" + n), Loc("deongeon2", {Loc("stage" + std::to_string(r.arg))}));
        }
      }
    }
    // OpenPanel in the next case requires a closed panel.
    Press("PanelOnOffManager.CloseBtn");
  }
}

TEST_F(HuntingTest, PagingStopsAtBothEndsButAlwaysSoundsTheArrow) {
  OpenPanel();
  // Throws away the sound of opening, so that the comparison below sees the arrow alone.
  Sounds();
  Press("DeongeonManager.PreMonsterLvBtn");
  EXPECT_EQ(Field("DeongeonManager.monsterStageLv"), "1");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"ArrowEffectPlay"});
  // Four presses lead from area 1 to area 5; the next one is the press beyond the end.
  for (int a = 2; a <= 5; ++a) Press("DeongeonManager.NextMonsterLvBtn");
  Sounds();
  Press("DeongeonManager.NextMonsterLvBtn");
  EXPECT_EQ(Field("DeongeonManager.monsterStageLv"), "5");
  EXPECT_EQ(Sounds(), std::vector<std::string>{"ArrowEffectPlay"});
  EXPECT_TRUE(View("MonsterLv5").shown());
  EXPECT_FALSE(View("MonsterLv4").shown());
  EXPECT_EQ(TextOf("DeongeonNameText"), Loc("stage5"));
  // A fresh player sees the abyss locked behind the ice fields.
  EXPECT_TRUE(View("LockImage45").shown());
  EXPECT_EQ(TextOf("LockText45"), Loc("deongeon2", {Loc("stage4")}));
}

// Paging with the panel closed moves the area number but leaves the view alone. `stageLv` 50 would
// unlock slot 20 on a redraw, so its lock still showing proves that none took place.
TEST_F(HuntingTest, TheClosedPanelIsNotRedrawn) {
  data().stageLv = 50;
  // Called directly, since Press needs a shown button and the panel is closed.
  hunt().NextMonsterLvBtn();
  EXPECT_EQ(Field("DeongeonManager.monsterStageLv"), "2");
  EXPECT_TRUE(View("MonsterLv1").shown());
  EXPECT_FALSE(View("MonsterLv2").shown());
  EXPECT_TRUE(View("LockImage20").shown());  // the start's locks stay until the panel opens
}

TEST_F(HuntingTest, ChoosingAStageMarksItAndLoadsItsMonster) {
  // Makes stages 1 to 5 choosable, which puts the edge checked at the end between stages 5 and 6.
  data().stageLv = 5;
  OpenPanel();
  EXPECT_EQ(TextOf("SelectBtnText0"), Loc("menu16"));  // stage 1 is where a new player fights
  Sounds();
  Press("DeongeonManager.SelectMonsterStage:3");
  EXPECT_EQ(data().currentStage, 3);
  EXPECT_EQ(Sounds(), std::vector<std::string>{"MonsterSelectEffectPlay"});
  SceneObject& chosen = View("SelectBtnText2");
  ASSERT_TRUE(chosen.text);
  EXPECT_EQ(chosen.text->text, Loc("menu16"));
  EXPECT_EQ(chosen.text->color, (Color{0.45f, 1, 0.5f, 1}));
  // Slot 0 had the mark until now and must lose it; 1 is a neighbour, 4 the highest open slot, and
  // 49 a locked one.
  for (int i : {0, 1, 4, 49}) {
    SceneObject& other = View("SelectBtnText" + std::to_string(i));
    ASSERT_TRUE(other.text);
    EXPECT_EQ(other.text->text, Loc("menu17")) << i;
    EXPECT_EQ(other.text->color, (Color{1, 1, 1, 1})) << i;
  }
  const MonsterData& monsters = *MonsterData::monsterData;
  EXPECT_EQ(monsters.currentReward, monsters.reward[2]);
  EXPECT_EQ(monsters.currentMonsterMaxHp, monsters.monsterMaxHp[2]);
  // The highest stage reached can be chosen; the one above it cannot.
  EXPECT_NE(scene().ShownButtonFor("DeongeonManager.SelectMonsterStage:5"), nullptr);
  EXPECT_EQ(scene().ShownButtonFor("DeongeonManager.SelectMonsterStage:6"), nullptr);
}

// Stages run from 1 to 50, so 0 and 51 are the nearest values outside. The call itself succeeds,
// and the current stage must stay at 1.
TEST_F(HuntingTest, AStageOutsideTheFiftyIsNotSelected) {
  for (const char* op : {"DeongeonManager.SelectMonsterStage:0", "DeongeonManager.SelectMonsterStage:51"}) {
    EXPECT_TRUE(scene().Call(op));
    EXPECT_EQ(data().currentStage, 1) << op;
  }
}

TEST_F(HuntingTest, NamesAndRewardLinesAreFilledOnStart) {
  const MonsterData& monsters = *MonsterData::monsterData;
  // Both ends of the list and the border between areas 1 and 2. The fields are indexed from 0 but
  // the text keys from 1, so index 9 must hold Monster10.
  for (int i : {0, 9, 10, 49}) {
    const std::string n = std::to_string(i + 1), idx = "[" + std::to_string(i) + "]";
    EXPECT_EQ(Field("DeongeonManager.monsterName" + idx), Loc("Monster" + n));
    EXPECT_EQ(Field("DeongeonManager.bossmonsterName" + idx), Loc("BossMonster" + n));
    const std::string info = Loc("myinfo9", {Converter::Convert(monsters.reward[i])});
    EXPECT_EQ(Field("DeongeonManager.monsterInfo" + idx), info);
    EXPECT_EQ(TextOf("MonsterNameText" + std::to_string(i)), Loc("Monster" + n));
    EXPECT_EQ(TextOf("MonsterInfoText" + std::to_string(i)), info);
  }
  EXPECT_EQ(Field("DeongeonManager.bossCoolTimeMax"), "60");
  // The panel was never opened here: the start itself draws the locks, and a new player has only
  // slot 0 open.
  EXPECT_FALSE(View("LockImage0").shown());
  EXPECT_TRUE(View("LockImage1").shown());
  EXPECT_TRUE(View("LockImage49").shown());
}

TEST_F(HuntingTest, EveryMonsterAndBossHasItsOwnName) {
  std::vector<std::string> names;
  for (const char* lang : {"Korean", "English"}) {
    for (const char* family : {"Monster", "BossMonster"}) {
      for (int n = 1; n <= 50; ++n) {
        const std::string* t = Svc().localization->Text(family + std::to_string(n), lang);
        ASSERT_NE(t, nullptr) << family << n;
        EXPECT_FALSE(t->empty()) << family << n << " " << lang;
        // The language prefix lets a name be spelled alike in both languages, while a monster and
        // a boss sharing one within a language still collide.
        names.push_back(std::string(lang) + ":" + *t);
      }
    }
  }
  // Sorting brings equal names together, which adjacent_find needs because it compares neighbours
  // only.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(std::adjacent_find(names.begin(), names.end()), names.end()) << "a name is used twice";
}

TEST_F(HuntingTest, TheBossButtonStartsTheBossAgainstTheClock) {
  data().currentStage = 4;
  Sounds();
  Press("DeongeonManager.BossBtn");
  EXPECT_EQ(data().isBoss, 1);
  EXPECT_TRUE(Has(Sounds(), "BossGoEffectPlay"));
  const MonsterData& monsters = *MonsterData::monsterData;
  // Stage 4 is index 3, and the hit points come from the boss table, not the ordinary monsters'
  // one.
  EXPECT_EQ(monsters.currentMonsterMaxHp, monsters.bossMonsterMaxHp[3]);
  float clock = UIManager::uiManager->remainTime;
  // The press already ran a frame, so the clock may have dropped a little below its full 20 s.
  EXPECT_GT(clock, 19.5f);
  EXPECT_LE(clock, 20.f);
  Advance(1);
  EXPECT_LT(UIManager::uiManager->remainTime, clock);  // the clock runs
}

TEST_F(HuntingTest, TheBossButtonIsRefusedDuringTheCoolDown) {
  data().bossCoolTime = 30;
  Sounds();
  hunt().BossBtn();
  EXPECT_EQ(data().isBoss, 0);
  std::vector<std::string> played = Sounds();
  EXPECT_TRUE(Has(played, "BtnNo02EffectPlay"));
  EXPECT_FALSE(Has(played, "BossGoEffectPlay"));
  EXPECT_EQ(Field("MessageManager.toast"), "-");  // the sound only, no toast
}

TEST_F(HuntingTest, TheBossButtonIsRefusedWhileTheGoldenSwordRuns) {
  // The flag alone is enough for the refusal, so the bonus is not really started and no gauge is
  // needed.
  GoldSwordManager::goldSwordManager->isGoldsword = 1;
  hunt().BossBtn();
  EXPECT_EQ(data().isBoss, 0);
  EXPECT_EQ(MessageManager::messageManager->messageKind, 25);
  EXPECT_EQ(Field("MessageManager.toast"), Loc("shop34"));
}

TEST_F(HuntingTest, RunningAwayEndsTheFightWithTheCoolDown) {
  StartBossFight();
  // Any value but 0 would do: it makes the reset to 0 by running away visible.
  data().adsKind = 5;
  hunt().RunAwayBtn();
  EXPECT_EQ(data().isBoss, 0);
  EXPECT_EQ(data().bossCoolTime, 60);
  EXPECT_EQ(data().adsKind, 0);
  const MonsterData& monsters = *MonsterData::monsterData;
  // The ordinary monster of stage 1, the current stage here, is back in place of the boss.
  EXPECT_EQ(monsters.currentMonsterMaxHp, monsters.monsterMaxHp[0]);
  float clock = UIManager::uiManager->remainTime;
  Advance(2);
  EXPECT_EQ(UIManager::uiManager->remainTime, clock);  // the boss clock stopped
}

TEST_F(HuntingTest, TheNextChallengeWaitsSixtySeconds) {
  StartBossFight();
  hunt().RunAwayBtn();
  // Takes the cool-down from 60 to 1, so the challenge is still refused; one more second brings it
  // to 0.
  Advance(59);
  Sounds();
  hunt().BossBtn();
  EXPECT_EQ(data().isBoss, 0);
  EXPECT_TRUE(Has(Sounds(), "BtnNo02EffectPlay"));
  Advance(1);
  hunt().BossBtn();
  EXPECT_EQ(data().isBoss, 1);
}

// `adsKind` keeps its 5 and no cool-down begins, so outside a fight the button must change nothing
// at all. A stray call would otherwise block the next challenge for 60 s.
TEST_F(HuntingTest, RunningAwayOutsideABossFightDoesNothing) {
  data().adsKind = 5;
  hunt().RunAwayBtn();
  EXPECT_EQ(data().bossCoolTime, 0);
  EXPECT_EQ(data().adsKind, 5);
  EXPECT_TRUE(game_.cloud().reports().empty());
}

// A stage counts as cleared once the highest stage is beyond it: 10 reports nothing, 11 to 20
// report stage 10, 21 to 30 stage 20, and from 31 on stage 30. Running away is enough to send the
// report; the boss need not be beaten.
TEST_F(HuntingTest, EndingABossFightReportsTheStageAchievement) {
  const struct {
    int stageLv;
    const char* achievement;  ///< null: nothing reported
  } cases[] = {
      {1, nullptr},
      {10, nullptr},
      {11, achievement_clear_stage_10},
      {20, achievement_clear_stage_10},
      {21, achievement_clear_stage_20},
      {30, achievement_clear_stage_20},
      {31, achievement_clear_stage_30},
      {50, achievement_clear_stage_30},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("stageLv " + std::to_string(c.stageLv));
    data().stageLv = c.stageLv;
    StartBossFight();
    // Reports pile up over the cases, and an achievement already sent is sent again (stages 11 and
    // 20), so each case counts from here.
    size_t before = game_.cloud().reports().size();
    hunt().RunAwayBtn();
    const auto& reports = game_.cloud().reports();
    if (!c.achievement) {
      EXPECT_EQ(reports.size(), before);
      continue;
    }
    ASSERT_EQ(reports.size(), before + 1);
    EXPECT_EQ(reports.back().achievementId, c.achievement);
    EXPECT_EQ(reports.back().progress, 100);
  }
}

// The fight is not carried over a restart: the player comes back to the ordinary battle.
TEST_F(HuntingTest, ARestartDropsTheBossFight) {
  StartBossFight();
  Restart();
  EXPECT_EQ(data().isBoss, 0);
}

TEST_F(HuntingTest, ThePanelButtonTogglesThePanel) {
  Sounds();
  OpenPanel();
  EXPECT_TRUE(View("GrayImage").shown());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"PanelOnEffectPlay"});
  // The same button closes the open panel, but with the opening sound; only CloseBtn plays the
  // closing one. The gray backdrop follows the panel either way.
  Press("PanelOnOffManager.MonsterPanelOnOff");
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(View("GrayImage").shown());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"PanelOnEffectPlay"});  // the open sound, also on closing
  OpenPanel();
  Sounds();
  Press("PanelOnOffManager.CloseBtn");
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(View("GrayImage").shown());
  EXPECT_EQ(Sounds(), std::vector<std::string>{"PanelOffEffectPlay"});
}

TEST_F(HuntingTest, NoPanelOpensDuringABossFight) {
  StartBossFight();
  Sounds();
  // Call runs the handler without asking for a shown, uncovered button, so the refusal is tested
  // in the handler itself.
  ASSERT_TRUE(scene().Call("PanelOnOffManager.MonsterPanelOnOff"));
  EXPECT_FALSE(PanelOpen());
  EXPECT_FALSE(View("GrayImage").shown());
  EXPECT_EQ(MessageManager::messageManager->messageKind, 4);
  EXPECT_EQ(Field("MessageManager.toast"), Loc("shop42"));
  EXPECT_FALSE(Has(Sounds(), "PanelOnEffectPlay"));
}

TEST_F(HuntingTest, TheDragonHuntSwitchesOnOnceAndNotAcrossARestart) {
  EXPECT_EQ(Field("DragonManager.isdragon"), "0");
  EXPECT_FALSE(View("Dragon").shown());
  DragonManager::dragonManager->DragonHunt();
  EXPECT_EQ(Field("DragonManager.isdragon"), "1");
  EXPECT_TRUE(View("Dragon").shown());
  // A second call must leave the dragon on, so DragonHunt is a switch-on and not a toggle.
  DragonManager::dragonManager->DragonHunt();
  EXPECT_EQ(Field("DragonManager.isdragon"), "1");
  Restart();
  EXPECT_EQ(Field("DragonManager.isdragon"), "0");
  EXPECT_FALSE(View("Dragon").shown());
}

// Needs no scene, as it reads the key table directly. The kind matters as much as the default,
// since it sets how the record is stored.
TEST(DragonRecordTest, BestDragonDamageIsAStoredDoubleThatStartsAtZero) {
  const KeyInfo* k = FindKey("dragonHighDamage");
  ASSERT_NE(k, nullptr);
  EXPECT_EQ(k->kind, KeyKind::Double);
  EXPECT_EQ(k->numberDefault, 0);
}

}  // namespace
}  // namespace tb::test
