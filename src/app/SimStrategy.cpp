#include "app/SimStrategy.h"

#include "state/DataCtrl.h"

namespace tb {

const std::vector<std::string>& SimStrategy::Names() {
  static const std::vector<std::string> names{"tap", "auto", "full"};
  return names;
}

std::unique_ptr<SimStrategy> SimStrategy::Make(const std::string& name) {
  if (name == "tap") return MakeTapStrategy();
  if (name == "auto") return MakeAutoStrategy();
  if (name == "full") return MakeFullStrategy();
  return nullptr;
}

bool SimStrategy::CloseStartPanels(SimContext& ctx) {
  if (!ctx.player.Shown("AttendanceCheckPanel")) return false;
  // The day's reward first (refused when already taken: the panel then just closes).
  static constexpr const char* kReward = "BugManager.AttendanceRewardBtn";
  if (!ctx.tally.attendanceTried && ctx.player.Press(kReward)) {
    ctx.tally.attendanceTried = true;
    ctx.BookGems("attendance", 1);
    return true;
  }
  return ctx.player.Press("BugManager.AttandaceCheckPanelOnOff");
}

bool SimStrategy::KeepAutoTouchOn(SimContext& ctx) {
  DataCtrl& d = *DataCtrl::dataCtrl;
  // The player owns the auto-touch item (as a purchase would leave it).
  if (d.autoTouchItem == 0) d.autoTouchItem = 1;
  std::string isAuto;
  if (!ctx.game.scene()->ReadField("ClickScreen.isAuto", isAuto) || isAuto == "1") return false;
  // A panel over the button is closed first.
  return ctx.player.Press("ClickScreen.AutoTouchOnOff") || ctx.player.Press("PanelOnOffManager.CloseBtn");
}

namespace {

/// A tap on the battle area every 0.15 s.
class TapStrategy : public SimStrategy {
public:
  void Frame(SimContext& ctx) override {
    if (ctx.now < next_) return;
    next_ += 0.15;
    if (!CloseStartPanels(ctx)) ctx.player.TapBattle();
  }
  double NextLook() const override { return next_; }

private:
  double next_ = 0;
};

/// Auto touch and nothing else, looked after once a second.
class AutoStrategy : public SimStrategy {
public:
  void Frame(SimContext& ctx) override {
    if (ctx.now < next_) return;
    next_ = ctx.now + (CloseStartPanels(ctx) || KeepAutoTouchOn(ctx) ? 0.1 : 1.0);
  }
  double NextLook() const override { return next_; }

private:
  double next_ = 0;
};

}  // namespace

std::unique_ptr<SimStrategy> MakeTapStrategy() { return std::make_unique<TapStrategy>(); }
std::unique_ptr<SimStrategy> MakeAutoStrategy() { return std::make_unique<AutoStrategy>(); }

}  // namespace tb
