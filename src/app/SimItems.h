#pragma once
#include <string>

#include "app/SimStrategy.h"

namespace tb {

/// The full player's hand on the items screen: it combines the swords and
/// costumes it has drawn, wears the best grade of each, and levels what it
/// wears, every step a tap on the screen's own buttons (the items panel
/// opened, its tab and page turned first, one tap a call).
class SimItems {
public:
  /// Combines a grade with copies enough for the next, else wears the best
  /// grade held; true when it tapped.
  bool Tidy(SimContext& ctx);
  /// A gem level of the worn sword or costume when it costs no more than
  /// `drawPrice` (what an eleven-item draw costs); true when it tapped.
  bool LevelWithGems(SimContext& ctx, int drawPrice);
  /// The gold price of a level of the worn sword or costume, over its
  /// chance (what a level costs on average); 0 when none can be bought.
  double GoldLevelCost(int& list) const;
  /// Tries a gold level of the worn `list`; true when it tapped.
  bool LevelWithGold(SimContext& ctx, int list);
  /// "sword=C+3 costume=D+1": the worn grades and their levels.
  static std::string Worn();

private:
  /// Taps toward `operation` on `grade`'s slot of `list`: the panel, the
  /// tab, the page, then the button. True when it tapped; `pressed` says the
  /// button itself was.
  bool Reach(SimContext& ctx, int list, int grade, const std::string& operation, bool& pressed);
};

}  // namespace tb
