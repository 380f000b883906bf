// The battle screen: its per-stage tables, and its every-frame rules, modes
// and boss result on the whole battle scene.
#include <gtest/gtest.h>

#include <cmath>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "battle/MonsterData.h"
#include "battle/UIManager.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"

namespace tb::test {
namespace {

// ---- The per-stage tables.

struct HeroCase {
  // A row with `scene` set expects the hero to keep its layout place, so its position and scale
  // are fillers that are not compared.
  int stage;
  bool boss;
  bool scene;
  float x, y, scale;
};

TEST(UIManagerTables, HeroPlacementByStageAndFight) {
  // The rows sit on both sides of the table's changes. Stage 18 differs by fight, 0.8 against 0.7,
  // and stage 34 leaves the layout place for its boss alone. Stages 0 and 51 lie outside the fifty
  // and fall back to the layout place.
  const HeroCase cases[] = {
      {1, false, true, 0, 0, 1},          {10, true, true, 0, 0, 1},
      {11, false, false, -255, -132, 0.9f}, {17, true, false, -255, -132, 0.9f},
      {18, false, false, -258, -161, 0.8f}, {18, true, false, -253, -188, 0.7f},
      {22, true, false, -264, -247, 0.5f},  {23, false, false, -264, -243, 0.6f},
      {26, true, false, -256, -321, 0.3f},  {29, false, false, -211, -368, 0.2f},
      {29, true, false, -256, -354, 0.15f}, {30, false, false, -145, -387, 0.1f},
      {30, true, false, -162, -407, 0.07f}, {34, false, true, 0, 0, 1},
      {34, true, false, -255, -132, 0.9f},  {35, true, false, -256, -321, 0.3f},
      {36, false, true, 0, 0, 1},           {37, true, false, -256, -287, 0.4f},
      {39, true, false, -256, -321, 0.3f},  {40, false, false, -255, -132, 0.9f},
      {49, true, false, -211, -368, 0.2f},  {50, false, false, -256, -287, 0.4f},
      {50, true, false, -211, -368, 0.2f},  {0, true, true, 0, 0, 1},
      {51, false, true, 0, 0, 1},
  };
  for (const HeroCase& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage) + (c.boss ? " boss" : " ordinary"));
    UIManager::Placement p = UIManager::HeroPlacement(c.stage, c.boss);
    EXPECT_EQ(p.scene, c.scene);
    if (c.scene) continue;
    EXPECT_FLOAT_EQ(p.pos.x, c.x);
    EXPECT_FLOAT_EQ(p.pos.y, c.y);
    EXPECT_FLOAT_EQ(p.scale, c.scale);
  }
}

// Compares two functions with each other instead of with fixed rows, so a change to the placement
// table needs no change here unless it touches the smallest spot.
TEST(UIManagerTables, TheHeroIsNeverDrawnSmallerThanItReads) {
  // Every stage and fight: the table's own placement at 0.6 and above, the
  // smallest readable spot below it.
  for (int stage = 1; stage <= 50; ++stage) {
    for (bool boss : {false, true}) {
      SCOPED_TRACE("stage " + std::to_string(stage) + (boss ? " boss" : " ordinary"));
      UIManager::Placement table = UIManager::HeroPlacement(stage, boss);
      UIManager::Placement shown = UIManager::ReadableHeroPlacement(stage, boss);
      EXPECT_EQ(shown.scene, table.scene);
      if (table.scene) continue;
      // Stage 23's ordinary fight, at exactly 0.6, keeps its own row. Stage 22's boss fight, at
      // 0.5, is moved to (-264, -243) at 0.6, which is that same stage 23 row. Position and scale
      // are replaced together.
      if (table.scale >= 0.6f) {
        EXPECT_EQ(shown.pos, table.pos);
        EXPECT_FLOAT_EQ(shown.scale, table.scale);
      } else {
        EXPECT_EQ(shown.pos, (Vec2{-264, -243}));
        EXPECT_FLOAT_EQ(shown.scale, 0.6f);
      }
    }
  }
}

TEST(UIManagerTables, DamageAnchorOffsets) {
  struct Case {
    int stage;
    bool boss;
    float offset;
  };
  // An ordinary fight expects 50 at both stages tried, while a boss's offset depends on its stage.
  // The boss rows include neighbours that differ: 2, 3 and 4 give 100, 0 and -100, and stage 13
  // stands apart from 12 and 14.
  const Case cases[] = {
      {1, false, 50},  {30, false, 50},  {1, true, 100},  {2, true, 100},   {3, true, 0},
      {4, true, -100}, {5, true, -100},  {13, true, -100}, {26, true, -100}, {30, true, -100},
      {6, true, -10},  {12, true, -10},  {14, true, -10},  {50, true, -10},
  };
  for (const Case& c : cases)
    EXPECT_FLOAT_EQ(UIManager::DamageAnchorOffsetY(c.stage, c.boss), c.offset)
        << "stage " << c.stage << (c.boss ? " boss" : " ordinary");
}

TEST(UIManagerTables, BarWidthAndColourByStage) {
  const Color red{233 / 255.f, 0, 0, 1}, green{0, 233 / 255.f, 50 / 255.f, 1};
  struct Case {
    int stage;
    float width;
    Color color;
  };
  // The widths fit 1 + stage / 10 up to stage 30, so 10 gives 2.0 and 30 gives 4.0. From 31 they
  // fit 1 + (stage - 20) / 10, so the bar drops back to 2.1 and reaches 4.0 again at 50. The
  // colour changes at the same step.
  const Case cases[] = {{1, 1.1f, red}, {10, 2.0f, red}, {30, 4.0f, red}, {31, 2.1f, green}, {50, 4.0f, green}};
  for (const Case& c : cases) {
    EXPECT_FLOAT_EQ(UIManager::HpBarWidthScale(c.stage), c.width) << "stage " << c.stage;
    EXPECT_EQ(UIManager::HpFillColor(c.stage), c.color) << "stage " << c.stage;
  }
}

TEST(UIManagerTables, AreasRunInTens) {
  // The pairs straddle the borders: a multiple of ten still belongs to the area it ends, so 20 is
  // in area 2 and 21 opens area 3.
  const std::pair<int, int> cases[] = {{1, 1}, {10, 1}, {11, 2}, {20, 2}, {21, 3}, {40, 4}, {41, 5}, {50, 5}};
  for (auto [stage, area] : cases) EXPECT_EQ(UIManager::AreaOf(stage), area) << "stage " << stage;
}

TEST(UIManagerTables, AutoTouchButtonMovesUpPerBuffItem) {
  // Each owned item adds 115 to the height: 400, then 515, then 630. Either item alone gives the
  // same place, so what matters is how many are owned, not which.
  const Vec2 home{-468, 400};
  EXPECT_EQ(UIManager::AutoTouchBtnPosFor(0, 0, home), home);
  EXPECT_EQ(UIManager::AutoTouchBtnPosFor(1, 0, home), (Vec2{-468, 515}));
  EXPECT_EQ(UIManager::AutoTouchBtnPosFor(0, 1, home), (Vec2{-468, 515}));
  EXPECT_EQ(UIManager::AutoTouchBtnPosFor(1, 1, home), (Vec2{-468, 630}));
}

TEST(UIManagerTables, FireOnlyOnTheVolcanoStages) {
  struct Case {
    int stage;
    bool shown, worldOrigin;
    Vec2 pos;
    float scale;
  };
  // Stages 20 and 31 are the hidden neighbours of the shown range. Stages 27 and 28 ask for the
  // world's origin instead of a place relative to the parent.
  const Case cases[] = {
      {20, false, false, {}, 1},          {21, true, false, {-22, 293}, 0.8f}, {24, true, false, {-22, 293}, 0.8f},
      {25, true, false, {13, 270}, 0.62f}, {26, true, false, {13, 270}, 0.62f}, {27, true, true, {0, 0}, 1},
      {28, true, true, {0, 0}, 1},         {29, true, false, {6, 152}, 0.41f},  {30, true, false, {6, 100}, 0.28f},
      {31, false, false, {}, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("stage " + std::to_string(c.stage));
    UIManager::Decoration d = UIManager::FireParticlePlacement(c.stage);
    EXPECT_EQ(d.shown, c.shown);
    // A hidden decoration's place and scale have no effect on the screen, so they are left
    // unchecked.
    if (!c.shown) continue;
    EXPECT_EQ(d.worldOrigin, c.worldOrigin);
    EXPECT_EQ(d.pos, c.pos);
    EXPECT_EQ(d.scale, (Vec2{c.scale, c.scale}));
  }
  // This second fire is absent at 29 and present at 30, where its place and size depend on the
  // fight. The boss's version is stretched sideways only, 1.2 by 1.
  EXPECT_FALSE(UIManager::BallockFirePlacement(29, false).shown);
  UIManager::Decoration ordinary = UIManager::BallockFirePlacement(30, false);
  EXPECT_TRUE(ordinary.shown);
  EXPECT_EQ(ordinary.pos, (Vec2{-50, 350}));
  EXPECT_EQ(ordinary.scale, (Vec2{0.8f, 0.8f}));
  UIManager::Decoration boss = UIManager::BallockFirePlacement(30, true);
  EXPECT_EQ(boss.pos, (Vec2{-240, 370}));
  EXPECT_EQ(boss.scale, (Vec2{1.2f, 1}));
}

TEST(UIManagerTables, MonsterTonesByStageGroup) {
  auto rgb = [](float r, float g, float b) { return Color{r / 255.f, g / 255.f, b / 255.f, 1}; };
  EXPECT_EQ(UIManager::MonsterTone(1), rgb(217, 236, 234));
  EXPECT_EQ(UIManager::MonsterTone(11), rgb(229, 204, 204));
  EXPECT_EQ(UIManager::MonsterTone(30), rgb(221, 230, 234));
  EXPECT_EQ(UIManager::MonsterTone(31), rgb(240, 192, 192));
  EXPECT_EQ(UIManager::MonsterTone(50), rgb(240, 192, 192));
  // Outside stages 1 to 50 the result is an empty optional, so callers must test it before
  // dereferencing.
  EXPECT_FALSE(UIManager::MonsterTone(0).has_value());
  EXPECT_FALSE(UIManager::MonsterTone(51).has_value());
}

// ---- The battle screen on the whole scene.

class UIManagerTest : public GameFixture {
protected:
  DataCtrl& data() { return *DataCtrl::dataCtrl; }
  UIManager& ui() { return *UIManager::uiManager; }
  /// Moves to a stage as a fresh start would find it.
  void StartOnStage(int stage) {
    // Both values are set before the restart so that the new scene starts on them. The frame after
    // it lets the every-frame rules run once before a test looks.
    data().stageLv = 50;
    data().currentStage = stage;
    Restart();
    Frames(1);
  }
};

TEST_F(UIManagerTest, StageTitleForms) {
  // The name lists count from zero, so stage 20 reads index 19 and stage 21 reads index 20.
  // Setting ordinary and boss names apart shows which list a title came from.
  DeongeonManager& dm = *DeongeonManager::deongeonManager;
  dm.monsterName[19] = "Mon20";
  dm.bossmonsterName[19] = "Boss20";
  dm.monsterName[20] = "Mon21";
  dm.bossmonsterName[20] = "Boss21";

  // Stage 20 is the last of area 2, so its title carries the boss's name and no number. Stage 21
  // is the first of area 3 and shows a 1 with the ordinary name.
  data().currentStage = 20;
  Frames(1);
  EXPECT_EQ(TextOf("StageText"), Loc("myinfo8", {Loc("stage2"), "Boss20"}));

  data().currentStage = 21;
  Frames(1);
  EXPECT_EQ(TextOf("StageText"), Loc("myinfo7", {Loc("stage3"), "1", "Mon21"}));

  // A boss fight names the stage's ordinary monster.
  data().isBoss = 1;
  Frames(1);
  EXPECT_EQ(TextOf("StageText"), Loc("myinfo6", {"Mon21"}));
  data().isBoss = 0;

  // The boss flag was cleared just above, so the dragon's title is tested without a boss fight
  // going on.
  DragonManager::dragonManager->isdragon = 1;
  Frames(1);
  EXPECT_EQ(TextOf("StageText"), Loc("Ingame8"));
}

TEST_F(UIManagerTest, EveryFrameTextsChangeOnTheFrameTheirInputsDo) {
  // The battle screen's texts are made again only when what they show
  // changes; each change below must show after exactly one frame.
  DeongeonManager& dm = *DeongeonManager::deongeonManager;
  MonsterData& md = *MonsterData::monsterData;
  data().currentStage = 21;
  data().attack5BuffItem = 0;
  Frames(1);
  // Built when called, not when defined, so the expected title follows the language and the
  // monster name in force at that step.
  auto title = [&] { return Loc("myinfo7", {Loc("stage3"), "1", dm.monsterName[20]}); };
  // The steps share one scene and run in order, each on what the last one left: both notation
  // steps need the 1e20 gold set before them. The static notation switch is turned off again by
  // the step after it, so it does not leak into other tests. The step that writes "stray" changes
  // no input, so it passes only if the screen also notices that the text itself was altered.
  const struct {
    const char* what;
    std::function<void()> change;
    const char* view;
    std::function<std::string()> shows;
  } steps[] = {
      {"gold", [&] { data().gold = 12345; }, "GoldText", [] { return std::string("12.34K"); }},
      {"gems", [&] { data().gem = 7; }, "GemText", [] { return std::string("7"); }},
      {"gold past the letters", [&] { data().gold = 1e20; }, "GoldText", [] { return Converter::Convert(1e20); }},
      {"the notation", [] { Converter::scienceNotation = true; }, "GoldText", [] { return std::string("1e20"); }},
      {"the notation back", [] { Converter::scienceNotation = false; }, "GoldText", [] { return Converter::Convert(1e20); }},
      {"the monster's hit points", [&] { md.monsterCurrentHp = 1500, md.currentMonsterMaxHp = 2000; }, "EnemyHpText",
       [] { return std::string("1.5K/2K"); }},
      {"the language", [] { Svc().localization->SetLanguage("English"); }, "StageText", title},
      {"the language, on a side label", [] { Svc().localization->SetLanguage("Korean"); }, "SideMoreBtnText",
       [] { return Loc("panelBtn.More"); }},
      {"the language, back", [] { Svc().localization->SetLanguage("English"); }, "SideMoreBtnText",
       [] { return Loc("panelBtn.More"); }},
      {"the monster's name", [&] { dm.monsterName[20] = "Renamed"; }, "StageText", title},
      {"the title written over", [&] { View("StageText").text->text = "stray"; }, "StageText", title},
      {"a buff starts", [&] { data().adsAttackRemainTime = 65; }, "AttackBuffBtnText", [] { return std::string("1:05"); }},
      {"its clock ticks", [&] { data().adsAttackRemainTime = 64; }, "AttackBuffBtnText", [] { return std::string("1:04"); }},
      {"it ends", [&] { data().adsAttackRemainTime = 0; }, "AttackBuffBtnText", [] { return std::string("x5"); }},
  };
  for (const auto& step : steps) {
    step.change();
    Frames(1);
    EXPECT_EQ(TextOf(step.view), step.shows()) << step.what;
  }
}

TEST_F(UIManagerTest, AStoredStageOutsideTheFiftyStillDrawsTheScreen) {
  // Area and monster are held at the last valid ones, but the number is not. By tens, 57 would be
  // area 6; the screen shows area 5 and the fiftieth monster, at index 49, with the number 7 from
  // 57 - 50.
  data().currentStage = 57;
  Frames(1);
  EXPECT_EQ(TextOf("StageText"),
            Loc("myinfo7", {Loc("stage5"), "7", DeongeonManager::deongeonManager->monsterName[49]}));
  EXPECT_EQ(View("BG").picture->sprite, "BG5");
}

TEST_F(UIManagerTest, TheBarStretchesWithTheStageButItsNumbersDoNot) {
  StartOnStage(31);
  SceneObject& anchor = View("EnemyHpSliderPos");
  EXPECT_FLOAT_EQ(anchor.scale.x, 2.1f);
  EXPECT_FLOAT_EQ(anchor.scale.y, 1.f);
  // The anchor's 2.1 stretch also reaches the text, so the text must carry the inverse, about
  // 0.476, for the product to be 1.
  EXPECT_FLOAT_EQ(anchor.scale.x * View("EnemyHpText").scale.x, 1.f);
  EXPECT_EQ(View("EnemyHpFill").picture->color, UIManager::HpFillColor(31));
  const MonsterData& md = *MonsterData::monsterData;
  EXPECT_FLOAT_EQ(View("EnemyHpSlider").slider->maxValue, static_cast<float>(md.currentMonsterMaxHp));
  EXPECT_FLOAT_EQ(View("EnemyHpSlider").slider->value, static_cast<float>(md.monsterCurrentHp));
}

TEST_F(UIManagerTest, DamageAnchorMovesFromItsLayoutPlaceWithoutDrifting) {
  // The place recorded from the layout is the base for both checks, so neither depends on where
  // the anchor stood before.
  Vec2 home = ui().DamageTextSpawnPosOriginalPos;
  data().currentStage = 4;
  // Several frames are run because an offset added to the current place would pile up: three
  // frames of 50 would leave the anchor 150 above home. The boss offset is likewise taken from
  // home, not from the ordinary fight's place.
  Frames(3);
  EXPECT_EQ(View("DamageTextSpawnPos").localPosition, (Vec2{home.x, home.y + 50}));
  data().isBoss = 1;
  Frames(3);
  EXPECT_EQ(View("DamageTextSpawnPos").localPosition, (Vec2{home.x, home.y - 100}));
}

TEST_F(UIManagerTest, HeroStandsByTheTableOrOnItsLayoutPlace) {
  SceneObject& hero = View("PlayerPos");
  const Vec2 layoutPos = ui().PlayerOriginalPos, layoutScale = ui().PlayerOriginalScale;
  data().currentStage = 18;
  data().isBoss = 1;
  // The setting is called directly, so no frame is needed between the cases. Going from a table
  // row to stage 34 shows that the layout place and scale are put back, not merely left alone.
  ui().PlayerPosScaleSetting();
  EXPECT_EQ(hero.localPosition, (Vec2{-253, -188}));
  EXPECT_EQ(hero.scale, (Vec2{0.7f, 0.7f}));
  data().isBoss = 0;
  data().currentStage = 34;
  ui().PlayerPosScaleSetting();
  EXPECT_EQ(hero.localPosition, layoutPos);
  EXPECT_EQ(hero.scale, layoutScale);
  // Stage 30's boss row asks for a speck; the hero stays readable.
  data().currentStage = 30;
  data().isBoss = 1;
  ui().PlayerPosScaleSetting();
  EXPECT_EQ(hero.scale, (Vec2{0.6f, 0.6f}));
}

TEST_F(UIManagerTest, ARestartPlacesTheHeroForTheStage) {
  data().currentStage = 18;
  // No frame is run after the restart, so the placement has to come from the scene's start. Stage
  // 18's ordinary row at 0.8 is large enough to be used unchanged.
  Restart();
  EXPECT_EQ(View("PlayerPos").localPosition, (Vec2{-258, -161}));
  EXPECT_EQ(View("PlayerPos").scale, (Vec2{0.8f, 0.8f}));
}

TEST_F(UIManagerTest, TheHeroFollowsTheStageWhileTheHuntingPanelIsOpen) {
  SceneObject* panel = scene().Find("MonsterPanel");
  ASSERT_NE(panel, nullptr);
  data().currentStage = 18;
  // With the panel closed, a frame leaves the hero where it was although the stage has changed.
  // Opening the panel is the sole difference before the second frame.
  Frames(1);
  EXPECT_EQ(View("PlayerPos").localPosition, ui().PlayerOriginalPos);  // not redrawn while closed
  panel->SetShown(true);
  Frames(1);
  EXPECT_EQ(View("PlayerPos").localPosition, (Vec2{-258, -161}));
}

TEST_F(UIManagerTest, FireAtTheWorldOriginOnStage27) {
  StartOnStage(27);
  SceneObject& fire = View("FireParticlePos");
  EXPECT_TRUE(fire.ShownInHierarchy());
  // The world position is compared, not the local one, because the effect has to sit at the origin
  // whatever its parents' offsets are.
  EXPECT_EQ(fire.WorldPosition(), (Vec2{0, 0}));
  EXPECT_EQ(fire.scale, (Vec2{1, 1}));
  EXPECT_FALSE(View("BallockFire").shown());
}

TEST_F(UIManagerTest, AutoTouchButtonPlaceFollowsTheOwnedBuffItems) {
  const Vec2 home = ui().AutoTouchBtnOriginalPos;
  data().autoTouchItem = 1;
  data().attack5BuffItem = 1;
  data().gold5BuffItem = 1;
  Frames(1);
  EXPECT_EQ(View("AutoTouchBtn").localPosition, (Vec2{-468, 630}));
  // Taking items away again shows that the place is worked out from home each time. A button that
  // merely moved up for each item would stay at 630.
  data().gold5BuffItem = 0;
  Frames(1);
  EXPECT_EQ(View("AutoTouchBtn").localPosition, (Vec2{-468, 515}));
  data().attack5BuffItem = 0;
  Frames(1);
  EXPECT_EQ(View("AutoTouchBtn").localPosition, home);
}

TEST_F(UIManagerTest, WithoutTheBannerTheBottomLayoutMovesDown) {
  const Vec2 bar = View("BottomBtns").localPosition;
  // Guards the test itself: if the layout already had the bar at -854, the check after the restart
  // would pass without any move.
  EXPECT_NE(bar, (Vec2{0, -854}));
  data().RemoveAdsItem = 1;
  Restart();
  EXPECT_EQ(View("BottomBtns").localPosition, (Vec2{0, -854}));
  EXPECT_EQ(View("Panels").localPosition, (Vec2{0, -45}));
  EXPECT_EQ(View("FarmingTexts").localPosition, (Vec2{-282, -642}));
}

TEST_F(UIManagerTest, FloatingTextsAreShownCopiesAtTheirAnchors) {
  SceneObject& anchor = View("DamageTextSpawnPos");
  // Counted before spawning, since the anchor may already have children. The reward text goes to
  // an anchor of its own, so two spawns add just one child here.
  std::size_t before = anchor.children().size();
  ui().SpawnDamageText();
  ui().SpawnRewardText(70);
  ASSERT_EQ(anchor.children().size(), before + 1);
  SceneObject& copy = *anchor.children().back();
  EXPECT_EQ(copy.name(), "DamageText");
  EXPECT_TRUE(copy.ShownInHierarchy());
  // At the anchor, a little to one side.
  EXPECT_LE(std::abs(copy.localPosition.x), 60.f);
  EXPECT_EQ(copy.localPosition.y, 0.f);
  EXPECT_FALSE(View("DamageText").shown());  // the template stays hidden
  EXPECT_TRUE(View("RewardTextSpawnPos").children().back()->ShownInHierarchy());
}

TEST_F(UIManagerTest, RunningAwayWithTheResultUpTakesTheResultAlong) {
  Press("DeongeonManager.BossBtn");
  // Just over twenty seconds without a win brings up the result, which the next line requires
  // before the escape is tried.
  Advance(20.1);
  ASSERT_TRUE(View("BossStageResultUI").shown());
  // Away before the result's buttons appear: nothing is left on screen that
  // would keep the next fights' hits at zero. (The result's veil keeps a tap
  // off the button; the operation must stay sound on its own.)
  ASSERT_TRUE(scene().Call("DeongeonManager.RunAwayBtn"));
  Advance(1);
  EXPECT_FALSE(View("BossStageResultUI").ShownInHierarchy());
  EXPECT_FALSE(View("FailBtn").ShownInHierarchy());
  EXPECT_EQ(data().isBoss, 0);
}

TEST_F(UIManagerTest, LanguageChangeKeepsARunningCoolDownsCount) {
  // The count is set before the cool-down starts and must survive the relabelling: the text keeps
  // 42 and takes its unit from the new language. A restarted count would show another number.
  data().bossCoolTime = 42;
  ui().StartBossCoolTime();
  ui().SetLocalization("English");
  ui().UpdateLanguageText();
  EXPECT_EQ(TextOf("BossCoolTimeText"), "42" + Loc("Sec"));
  EXPECT_EQ(TextOf("HuntText"), Loc("bottomName3"));
  EXPECT_EQ(View("HuntText").text->fontSize, 50);
  ui().SetLocalization("Klingon");  // unknown: the language stays
  EXPECT_EQ(Svc().localization->Language(), "English");
}

TEST_F(UIManagerTest, ColourToneTintsMonsterAndBoss) {
  data().currentStage = 11;
  ui().PlayerMonsterColorToneSetting();
  // Stage 11 has a tone, so the optional may be dereferenced. Both pictures are tinted, whichever
  // of the two is fighting.
  EXPECT_EQ(View("Monster").picture->color, *UIManager::MonsterTone(11));
  EXPECT_EQ(View("Boss").picture->color, *UIManager::MonsterTone(11));
}

TEST_F(UIManagerTest, TheDragonHuntShowsTheDragonAndItsRunAwayButton) {
  Press("DragonManager.DragonHunt");
  // The dragon is taken from its manager after the press, and its own name is then used to find
  // its animator.
  SceneObject* dragon = DragonManager::dragonManager->Dragon;
  ASSERT_NE(dragon, nullptr);
  EXPECT_TRUE(dragon->ShownInHierarchy());
  EXPECT_TRUE(scene().AnimatorOf(dragon->name()).IsTriggerSet("IsDragonOn"));
  EXPECT_TRUE(View("RunAwayBtn").ShownInHierarchy());
  EXPECT_EQ(TextOf("RunAwayBtnText"), Loc("menu8"));
  // The ordinary fight's views and both ways into another fight must be off the screen.
  // ShownInHierarchy also accepts a view that is hidden through a parent.
  for (const char* hidden : {"Monster", "EnemyHpSlider", "BossGoBtn", "DragonHuntBtn"})
    EXPECT_FALSE(View(hidden).ShownInHierarchy()) << hidden;
  EXPECT_EQ(TextOf("StageText"), Loc("Ingame8"));
}

class UIManagerDevTest : public UIManagerTest {
protected:
  void SetUp() override {
    // The flag has to be set before the shared set-up runs; set afterwards, it would come too late
    // for anything decided there.
    dev_ = true;
    UIManagerTest::SetUp();
  }
};

// View must still find the panel here: in a player's run it is part of the scene but switched off,
// not left out.
TEST_F(UIManagerTest, TheDeveloperPanelIsHiddenInAPlayersRun) { EXPECT_FALSE(View("objCheat").shown()); }

TEST_F(UIManagerDevTest, TheDeveloperPanelIsOfferedInADeveloperRun) { EXPECT_TRUE(View("objCheat").shown()); }

/// The battle scene with stand-ins for the views of screens still to come
/// (the more-options group, the call icons), laid out in a copy of the game data.
class UIManagerLaterScreensTest : public UIManagerTest {
protected:
  // Replaces the shared set-up instead of calling it, because the game must start on the altered
  // data. The extra scene file is written before Start, and the copy keeps the real game data
  // unchanged.
  void SetUp() override {
    namespace fs = std::filesystem;
    fs::copy(Game::FindGameDataDir(), data_.Path(), fs::copy_options::recursive);
    WriteBytes(data_.File("scenes/main/90_later_screens.json"), R"({ "parent": "Canvas", "children": [
      { "name": "MoreOptionBtns", "pos": [0, 0], "size": [100, 100] },
      { "name": "CallIcons", "pos": [0, -6], "size": [100, 100] } ] })");
    GameOptions o;
    o.dataDir = dir_.Path();
    o.gameDataDir = data_.Path();
    o.seeded = true;
    o.echoLog = false;
    std::string error;
    ASSERT_TRUE(game_.Start(o, error)) << error;
  }
  // Holds the copied game data, apart from dir_, which receives what the run itself stores.
  ScratchDir data_;
};

TEST_F(UIManagerLaterScreensTest, TheAdvertButtonLightsWhileSomeAdvertIsReady) {
  SceneObject& ads = View("AdsBtn");
  // An advert counts as ready once its remaining time is zero. With all three clocks running the
  // icon is grey, and clearing the gold clock alone turns it yellow.
  data().adsGemRemainTime = 100;
  data().adsAttackRemainTime = 100;
  data().adsGoldRemainTime = 100;
  Frames(1);
  EXPECT_EQ(ads.picture->sprite, "Simple_ICON_Play_Gray");
  data().adsGoldRemainTime = 0;
  Frames(1);
  EXPECT_EQ(ads.picture->sprite, "Simple_ICON_Play_Yellow");
  // With the more-options buttons put away the picture is left as it is.
  View("MoreOptionBtns").SetShown(false);
  // All three clocks run again, so the icon would turn grey if it were still being updated.
  data().adsGoldRemainTime = 100;
  Frames(1);
  EXPECT_EQ(ads.picture->sprite, "Simple_ICON_Play_Yellow");
}

TEST_F(UIManagerLaterScreensTest, WithoutTheBannerTheCallIconsMoveDownToo) {
  // The starting height is checked first, so the -140 after the restart is known to be a move and
  // not the layout's own value.
  EXPECT_EQ(View("CallIcons").localPosition, (Vec2{0, -6}));
  data().RemoveAdsItem = 1;
  Restart();
  EXPECT_EQ(View("CallIcons").localPosition, (Vec2{0, -140}));
}

}  // namespace
}  // namespace tb::test
