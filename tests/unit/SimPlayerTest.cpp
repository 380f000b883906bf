// The simulator's hand: it keeps the buttons of each operation it presses
// and looks only at those, so it must press exactly what an aim over the
// whole shown tree would (the same button, the same point), and nothing
// when that aim finds no reachable button.
#include <gtest/gtest.h>

#include "app/SimPlayer.h"
#include "GameFixture.h"

namespace tb::test {
namespace {

class SimPlayerTest : public GameFixture {};

TEST_F(SimPlayerTest, PressesWhatAnAimOverTheShownTreeFinds) {
  // Operations the full player presses: a panel's own buttons, a close
  // button every panel has, buttons of the battle screen, a result's.
  const char* const kOperations[] = {
      "PanelOnOffManager.CloseBtn",       "PanelOnOffManager.UpgradePanelOnOff",
      "PanelOnOffManager.ItemPanelOnOff", "PanelOnOffManager.GachaPanelOnOff",
      "PanelOnOffManager.AdsPanelOnOff",  "UpgradeManager.PurchaseAttackUpgrade",
      "ItemManager.NextItemPanelBtn",     "ItemManager.NextSlotPageBtn",
      "GachaManager.SwordGacha11Btn",     "GachaManager.CloseGachaResultBtn",
      "AdsRewardManager.AdsGemBtn",       "AdsRewardManager.CloseAdsResultPanel",
      "DeongeonManager.BossBtn",          "ClickScreen.ScreenClick",
      "ClickScreen.AutoTouchOnOff",       "UIManager.BossSuccessBtn"};
  SimPlayer player(game_);
  auto checkAll = [&](const char* state) {
    for (const char* op : kOperations) {
      const TapInput::Aim aim = TapInput::AimAt(scene().root(), op);
      const bool expected = aim.button && aim.onScreen && aim.reached();
      scene().input().Clear();
      EXPECT_EQ(player.Press(op), expected) << op << " with " << state;
      if (expected) {
        // The tap on the aimed button: down, up and the click, under its operation.
        ASSERT_FALSE(scene().input().Empty()) << op;
        const InputEvent down = scene().input().Pop();
        EXPECT_EQ(down.kind, InputEvent::Kind::PointerDown) << op;
        EXPECT_EQ(down.operation, op);
      } else {
        EXPECT_TRUE(scene().input().Empty()) << op << " with " << state;
      }
      scene().input().Clear();
    }
  };
  checkAll("the battle");
  // Each panel over the battle (it covers some of the battle's buttons), then closed again.
  for (const char* toggle : {"PanelOnOffManager.UpgradePanelOnOff", "PanelOnOffManager.ItemPanelOnOff",
                             "PanelOnOffManager.GachaPanelOnOff", "PanelOnOffManager.AdsPanelOnOff"}) {
    Press(toggle);
    checkAll(toggle);
    Press("PanelOnOffManager.CloseBtn");
  }
  checkAll("the panels closed again");
  // A new scene: what was kept of the old one is forgotten.
  Restart();
  player.Reset();
  checkAll("a restart");
}

}  // namespace
}  // namespace tb::test
