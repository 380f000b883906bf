// The golden-sword bonus on the whole battle scene: the gauge and its button,
// starting and refusing, the drain by the GoldSwordTime accessory, the music,
// the gold it pays per hit, and the button's place under the buff buttons.
#include <gtest/gtest.h>

#include <string>

#include "BattleFixture.h"
#include "progression/GoldSwordManager.h"
#include "shell/MessageManager.h"

namespace tb::test {
namespace {

constexpr const char* kGoldSwordMode = "GoldSwordManager.GoldSwordMode";
constexpr int kFramesPerStep = 6;  // 0.1 s

class GoldSwordTest : public BattleFixture {
protected:
  void SetUp() override {
    BattleFixture::SetUp();
    Sounds();
  }
  GoldSwordManager& goldSword() { return *GoldSwordManager::goldSwordManager; }
  float Gauge() { return data().goldSwordTouchCount; }
  bool Running() { return goldSword().isGoldsword == 1; }
  const PictureView& Image() { return *View("GoldSwordImage").picture; }
  /// A swing's impact on a monster that survives it.
  void HitThatLands() {
    monsters().monsterCurrentHp = 1e15;
    events().HitEvent();
  }
  void StartFromFullGauge() {
    data().goldSwordTouchCount = 500;
    Press(kGoldSwordMode);
    ASSERT_TRUE(Running());
  }
};

TEST_F(GoldSwordTest, FiveHundredthHitFillsTheGaugeAndMakesTheButtonUsable) {
  data().goldSwordTouchCount = 499;
  Frames(1);
  EXPECT_FLOAT_EQ(Image().fillAmount, 0.998f);
  EXPECT_EQ(Image().color, (Color{1, 1, 1, 0.5f}));

  // One point short: refused with toast 24 and nothing starts.
  Press(kGoldSwordMode);
  EXPECT_FALSE(Running());
  EXPECT_EQ(MessageManager::messageManager->messageKind, 24);
  EXPECT_EQ(Field("MessageManager.toast"), Loc("shop33"));
  EXPECT_EQ(Sounds(), "BtnNo02EffectPlay");
  EXPECT_EQ(Gauge(), 499);

  HitThatLands();
  EXPECT_EQ(Gauge(), 500);
  HitThatLands();
  EXPECT_EQ(Gauge(), 500);  // a full gauge takes no more
  Frames(1);
  EXPECT_EQ(Image().fillAmount, 1.f);
  EXPECT_EQ(Image().color, (Color{1, 1, 1, 1}));

  Sounds();
  Press(kGoldSwordMode);
  EXPECT_TRUE(Running());
  EXPECT_EQ(Sounds(), "AudioMainPause GoldSwordBGMPlay GachaRareEffectPlay");
  EXPECT_EQ(Gauge(), 495);  // the first drain step comes with the start
  EXPECT_EQ(Image().color, (Color{1, 1, 1, 1}));  // bright while it runs though no longer full
  EXPECT_FLOAT_EQ(Image().fillAmount, 0.99f);
}

TEST_F(GoldSwordTest, DrainLastsByTheGoldSwordTimeAccessory) {
  // A step is 500 × (0.01 − 0.0005 × level) in single precision: exact quarters
  // up to level 3, one unit in the last place short of them from level 4 on,
  // so those gauges need one step more than the quarters would (level 10:
  // 201 steps, 20.1 s, where 2.5 exactly would have made 200).
  const float ulp = 0x1p-22f;
  struct Case {
    int level;
    float step;
    int steps;
  };
  const Case cases[] = {
      {0, 5.f, 100},          {1, 4.75f, 106},        {2, 4.5f, 112},         {3, 4.25f, 118},
      {4, 4.f - ulp, 126},    {5, 3.75f - ulp, 134},  {6, 3.5f - ulp, 143},   {7, 3.25f - ulp, 154},
      {8, 3.f - ulp, 167},    {9, 2.75f - ulp, 182},  {10, 2.5f - ulp, 201},
      // A stored level outside 0..10 drains as the nearest real one, so the bonus still ends.
      {25, 2.5f - ulp, 201},  {-3, 5.f, 100},
  };
  for (const Case& c : cases) {
    items().accessoryLv[5] = c.level;
    EXPECT_EQ(goldSword().DrainPerStep(), c.step) << c.level;
    StartFromFullGauge();
    EXPECT_EQ(Gauge(), 500.f - c.step) << c.level;
    Frames(kFramesPerStep);
    EXPECT_EQ(Gauge(), 500.f - c.step - c.step) << c.level;

    // Step n drains on frame 6 (n − 1) after the press; the empty gauge is seen one step later.
    Frames(kFramesPerStep * (c.steps - 1) - 1);
    EXPECT_TRUE(Running()) << c.level;
    EXPECT_LE(Gauge(), 0.f) << c.level;
    Frames(1);
    EXPECT_FALSE(Running()) << c.level;
    EXPECT_EQ(Gauge(), 0.f) << c.level;  // an overshoot below zero is not kept
  }
}

TEST_F(GoldSwordTest, TenSecondsAtLevelZero) {
  StartFromFullGauge();
  Frames(9 * Scene::kFramesPerSecond + 54);  // the hundredth step, 9.9 s in, empties it
  EXPECT_EQ(Gauge(), 0.f);
  Frames(5);
  EXPECT_TRUE(Running());
  Frames(1);
  EXPECT_FALSE(Running());
}

TEST_F(GoldSwordTest, HitsDuringTheBonusPayInsteadOfFilling) {
  const double tenth = static_cast<double>(0.1f);
  struct Case {
    const char* what;
    int stage, isBoss, adsGoldBuff, goldAccessory, rewardAccessory;
    double paid;
  };
  const Case cases[] = {
      {"stage 3, no factors", 3, 0, 1, 0, 0, 1120 * tenth},
      {"gold buff, Gold 2 and GoldSwordReward 4", 3, 0, 5, 2, 4, 1120 * tenth * 5 * 2.0 * 3.0},
      {"a boss fight pays from the stage's ordinary monster", 3, 1, 1, 0, 0, 1120 * tenth},
  };
  StartFromFullGauge();
  for (const Case& c : cases) {
    data().currentStage = c.stage;
    data().isBoss = c.isBoss;
    data().adsGoldBuff = c.adsGoldBuff;
    items().accessoryLv[3] = c.goldAccessory;
    items().accessoryLv[4] = c.rewardAccessory;
    data().gold = 0;
    const float before = Gauge();
    Sounds();
    HitThatLands();
    EXPECT_EQ(data().gold, AsStored(c.paid)) << c.what;
    EXPECT_EQ(Gauge(), before) << c.what;  // no filling while it runs
    EXPECT_EQ(Sounds(), "EffectCoinsPlay") << c.what;
  }
  ASSERT_EQ(monsters().reward[2], 1120);
}

TEST_F(GoldSwordTest, PressWhileRunningDoesNothing) {
  StartFromFullGauge();
  Frames(kFramesPerStep);
  EXPECT_EQ(Gauge(), 490);
  Sounds();
  Press(kGoldSwordMode);
  EXPECT_EQ(Sounds(), "-");
  EXPECT_EQ(Field("MessageManager.toast"), "-");
  Frames(kFramesPerStep - 1);
  EXPECT_EQ(Gauge(), 485);  // still one drain, not two
}

TEST_F(GoldSwordTest, BossFightRefusesTheStartWithToastFour) {
  data().goldSwordTouchCount = 500;
  data().isBoss = 1;
  Press(kGoldSwordMode);
  EXPECT_FALSE(Running());
  EXPECT_EQ(MessageManager::messageManager->messageKind, 4);
  EXPECT_EQ(Gauge(), 500);
  EXPECT_EQ(Sounds(), "BtnNo02EffectPlay");
}

TEST_F(GoldSwordTest, BossChallengeIsRefusedWhileItRuns) {
  StartFromFullGauge();
  Sounds();
  Press("DeongeonManager.BossBtn");
  EXPECT_EQ(data().isBoss, 0);
  EXPECT_EQ(MessageManager::messageManager->messageKind, 25);
  EXPECT_EQ(Sounds(), "BtnNo02EffectPlay");
}

TEST_F(GoldSwordTest, MusicSwitchesToTheGoldenSwordAndBack) {
  ASSERT_EQ(Field("AudioManager.BGMMain"), "playing");
  StartFromFullGauge();
  EXPECT_EQ(Field("AudioManager.BGMMain"), "paused");
  EXPECT_EQ(Field("AudioManager.BGMGoldSword"), "playing");
  Sounds();
  Frames(kFramesPerStep * 100);
  ASSERT_FALSE(Running());
  EXPECT_EQ(Sounds(), "AudioMainUnPause GoldSwordBGMStop");
  EXPECT_EQ(Field("AudioManager.BGMMain"), "playing");
  EXPECT_EQ(Field("AudioManager.BGMGoldSword"), "stopped");
}

TEST_F(GoldSwordTest, MusicOffTheBonusRunsSilently) {
  data().isBGM = 0;
  RestartBattle();
  ASSERT_EQ(Field("AudioManager.BGMMain"), "stopped");
  Sounds();
  StartFromFullGauge();
  EXPECT_EQ(Sounds(), "GachaRareEffectPlay");
  EXPECT_EQ(Field("AudioManager.BGMGoldSword"), "stopped");
  Frames(kFramesPerStep * 100);
  EXPECT_FALSE(Running());
  EXPECT_EQ(Field("AudioManager.BGMMain"), "stopped");
}

TEST_F(GoldSwordTest, RestartCutsTheBonusShortAndKeepsWhatIsLeft) {
  StartFromFullGauge();
  Frames(kFramesPerStep * 10);
  ASSERT_EQ(Gauge(), 445);
  RestartBattle();
  EXPECT_FALSE(Running());
  EXPECT_EQ(Gauge(), 445);
  EXPECT_EQ(Field("GoldSwordManager.isGoldsword"), "0");
  EXPECT_EQ(Field("GoldSwordManager.goldSwordTouchMax"), "500");
  EXPECT_EQ(Field("AudioManager.BGMMain"), "playing");
  EXPECT_EQ(Field("AudioManager.BGMGoldSword"), "stopped");
  Frames(kFramesPerStep * 5);
  EXPECT_EQ(Gauge(), 445);  // no drain left behind
  HitThatLands();
  EXPECT_EQ(Gauge(), 446);
}

TEST_F(GoldSwordTest, ButtonSitsUnderTheBuffButtons) {
  struct Case {
    int autoTouchItem, attack5, gold5, adsAutoTouchSeconds;
    float y;
  };
  const Case cases[] = {
      {0, 0, 0, 0, 353}, {0, 0, 0, 30, 200}, {0, 1, 0, 0, 460}, {0, 0, 1, 30, 303},
      {0, 1, 1, 0, 576}, {0, 1, 1, 1, 420}, {1, 0, 0, 0, 200}, {1, 0, 0, 30, 200},
      {1, 0, 1, 0, 303}, {1, 1, 0, 30, 303}, {1, 1, 1, 0, 420}, {1, 1, 1, 30, 420},
  };
  for (const Case& c : cases) {
    data().autoTouchItem = c.autoTouchItem;
    data().attack5BuffItem = c.attack5;
    data().gold5BuffItem = c.gold5;
    data().adsAutoTouchRemainTime = c.adsAutoTouchSeconds;
    Frames(1);
    EXPECT_EQ(View("GoldSwordBtnPos").localPosition, (Vec2{-468, c.y}))
        << c.autoTouchItem << c.attack5 << c.gold5 << " ads " << c.adsAutoTouchSeconds;
  }
}

TEST_F(GoldSwordTest, ButtonIsPlacedOnStart) {
  data().autoTouchItem = 1;
  data().gold5BuffItem = 1;
  RestartBattle();
  EXPECT_EQ(View("GoldSwordBtnPos").localPosition, (Vec2{-468, 303}));
}

TEST_F(GoldSwordTest, NameLabelFollowsTheLanguage) {
  Frames(1);
  EXPECT_EQ(TextOf("GoldSwordText"), "황금검");
  Svc().localization->SetLanguage("English");
  Frames(1);
  EXPECT_EQ(TextOf("GoldSwordText"), "Gold Sword");
}

}  // namespace
}  // namespace tb::test
