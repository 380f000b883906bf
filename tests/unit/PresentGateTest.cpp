// The presentation gate: a game that presents only the last frame of each
// run of frames must show, on that frame, exactly the view tree of a game
// that presented every frame. Both play the same inputs through countdowns,
// the golden sword, an advert video that ends on its own, floating numbers
// and open panels; every object's every view field is compared after each run.
#include <gtest/gtest.h>

#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/Game.h"
#include "engine/TapInput.h"
#include "platform/Clock.h"
#include "progression/GoldSwordManager.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"
#include "ScratchDir.h"

namespace tb::test {
namespace {

void Describe(const SceneObject& o, const std::string& path, std::ostream& out) {
  const auto f = [](float v) { return NumberText::Shortest(v); };
  const auto c = [&](const Color& k) { return f(k.r) + "," + f(k.g) + "," + f(k.b) + "," + f(k.a); };
  out << path << " shown=" << o.shown() << " pos=" << f(o.localPosition.x) << "," << f(o.localPosition.y)
      << " scale=" << f(o.scale.x) << "," << f(o.scale.y) << " rot=" << f(o.rotationZ);
  if (o.text) out << " text=" << o.text->text << " tcolor=" << c(o.text->color) << " size=" << o.text->fontSize;
  if (o.picture) out << " sprite=" << o.picture->sprite << " pcolor=" << c(o.picture->color) << " fill=" << f(o.picture->fillAmount);
  if (o.slider) out << " slider=" << f(o.slider->minValue) << "/" << f(o.slider->value) << "/" << f(o.slider->maxValue);
  if (o.button) out << " interactable=" << o.button->interactable;
  out << "\n";
  for (const auto& child : o.children()) Describe(*child, path + "/" + child->name(), out);
}

/// One step of the play: what is done between frames, then how many frames run.
struct Step {
  std::function<void(Game&)> act;
  int frames;
};

void Press(Game& game, const char* op) {
  Scene& s = *game.scene();
  const TapInput::Aim aim = TapInput::AimAt(s.root(), op);
  ASSERT_TRUE(aim.button && aim.reached()) << op << " covered by " << (aim.top ? aim.top->name() : "-");
  s.input().Push({InputEvent::Kind::Click, op, aim.point});
}

/// Plays `steps`; after each the whole tree as text.
std::vector<std::string> Play(const std::vector<Step>& steps, bool everyFrame) {
  ScratchDir dir;
  GameOptions o;
  o.dataDir = dir.Path();
  o.seeded = true;
  o.seed = 7;
  o.echoLog = false;
  o.systemLanguage = "English";
  Game game;
  game.clock().Set(*Clock::Parse("2026-01-05T09:00:00"), 0);
  std::string error;
  EXPECT_TRUE(game.Start(o, error)) << error;
  game.ads().SetVideoLoaded(true);
  std::vector<std::string> trees;
  for (const Step& step : steps) {
    step.act(game);
    for (int i = 0; i < step.frames; ++i) {
      Scene& s = *game.scene();
      s.SetPresentEveryFrame(everyFrame);
      if (i + 1 == step.frames) s.PresentNextFrame();
      game.RunFrame();
    }
    std::ostringstream out;
    Describe(game.scene()->root(), "", out);
    trees.push_back(out.str());
  }
  return trees;
}

TEST(PresentGate, TheLastFrameOfEachRunShowsWhatEveryFrameShows) {
  const auto press = [](const char* op) { return [op](Game& g) { Press(g, op); }; };
  const auto nothing = [](Game&) {};
  const std::vector<Step> steps = {
      {press("BugManager.AttandaceCheckPanelOnOff"), 1},
      // Auto touch: swings, damage and gold numbers, kills, the monster's pop-in.
      {[](Game&) { DataCtrl::dataCtrl->autoTouchItem = 1; }, 1},
      {press("ClickScreen.AutoTouchOnOff"), 47},
      {nothing, 601},
      // The golden sword: its pulse and countdown, and its end on its own between presented frames.
      {[](Game&) { DataCtrl::dataCtrl->goldSwordTouchCount = 500; }, 1},
      {press("GoldSwordManager.GoldSwordMode"), 133},
      {nothing, 2000},
      // An advert watched to its end (the cover's texts, then the result panel), the buff running out.
      {press("PanelOnOffManager.AdsPanelOnOff"), 1},
      {press("AdsRewardManager.AdsAttack5Btn"), 150},
      {nothing, 400},
      {press("AdsRewardManager.CloseAdsResultPanel"), 1},
      {press("PanelOnOffManager.CloseBtn"), 3001},
      {nothing, 40000},
      // Panels open over the battle going on.
      {[](Game&) { DataCtrl::dataCtrl->gold = 1e9; }, 1},
      {press("PanelOnOffManager.UpgradePanelOnOff"), 95},
      {press("UpgradeManager.PurchaseAttackUpgrade"), 61},
      {press("PanelOnOffManager.CloseBtn"), 1},
      {press("PanelOnOffManager.MoreOptionBtnsOnOff"), 30},
      {press("PanelOnOffManager.MoreOptionBtnsOnOff"), 1},
      // A boss fight lost on the clock between presented frames (its bars and clock stop where they were)...
      {[](Game&) { DataCtrl::dataCtrl->bossCoolTime = 0; }, 1},
      {press("DeongeonManager.BossBtn"), 333},
      {nothing, 1500},
      {press("UIManager.BossFailBtn"), 30},
      // ...and one won by a swing between presented frames, then the stages it opens.
      {[](Game&) {
         DataCtrl::dataCtrl->bossCoolTime = 0;
         DataCtrl::dataCtrl->attack = 1e6;
       }, 1},
      {press("DeongeonManager.BossBtn"), 2},
      {nothing, 500},
      {press("UIManager.BossSuccessBtn"), 700},
  };
  const std::vector<std::string> every = Play(steps, true);
  const std::vector<std::string> lazy = Play(steps, false);
  ASSERT_EQ(every.size(), lazy.size());
  // The play went where it was meant to: the advert's cover was up mid-video, the golden sword ran.
  EXPECT_NE(every[8].find("/AdVideoPanel shown=1"), std::string::npos);
  EXPECT_NE(every[5].find("/GoldSwordGlow shown=1"), std::string::npos);
  EXPECT_NE(every[21].find("/BossHpSlider shown=1"), std::string::npos);
  for (std::size_t i = 0; i < every.size(); ++i) {
    if (every[i] == lazy[i]) continue;
    // The first line that differs says which view was left behind.
    std::istringstream a(every[i]), b(lazy[i]);
    std::string la, lb;
    while (std::getline(a, la) && std::getline(b, lb) && la == lb) {
    }
    ADD_FAILURE() << "after step " << i << "\n  every frame: " << la << "\n  lazily:      " << lb;
  }
}

}  // namespace
}  // namespace tb::test
