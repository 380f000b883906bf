#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Game.h"
#include "app/SimPlayer.h"

namespace tb {

/// What the simulator counts beyond the store: the fights the scripted
/// player settled and the gem flows by what the player was doing.
struct SimTally {
  long long bossWins = 0;
  long long bossLosses = 0;
  long long upgradesBought = 0;  ///< Buy presses the player made (each a line bought once).
  long long advertsWatched = 0;
  long long draws = 0;
  long long combines = 0;    ///< Combine-all presses on the items screen.
  long long equips = 0;      ///< Equip presses.
  long long itemLevels = 0;  ///< Level presses (gold or gems) for a worn sword or costume.
  bool attendanceTried = false;  ///< The attendance reward was pressed for once.
  /// The source gem changes are booked to, and until when (game seconds).
  std::string gemSource;
  double gemSourceUntil = 0;
};

/// One frame's view of the run for a strategy.
struct SimContext {
  Game& game;
  SimPlayer& player;
  SimTally& tally;
  double now = 0;  ///< Game seconds since the simulation began.
  /// Books the gem changes of the next few seconds to `source` (an advert
  /// pays when its video ends, a draw at once).
  void BookGems(const char* source, double seconds = 8) {
    tally.gemSource = source;
    tally.gemSourceUntil = now + seconds;
  }
};

/// A scripted player: called once a frame, before the frame runs; it taps
/// at most once a call, as a finger would.
class SimStrategy {
public:
  virtual ~SimStrategy() = default;
  virtual void Frame(SimContext& ctx) = 0;
  /// The game time (SimContext::now) of the next call of Frame that looks at
  /// the game; 0 (the default) looks on every call. The simulator presents the
  /// frame before each look.
  virtual double NextLook() const { return 0; }
  /// Whether the call of Frame at game time `now` looks.
  bool LooksAt(double now) const { return !(now < NextLook()); }

  /// "tap", "auto" or "full"; null for an unknown name.
  static std::unique_ptr<SimStrategy> Make(const std::string& name);
  static const std::vector<std::string>& Names();

protected:
  /// Closes what a start opens over the battle (the attendance panel, after
  /// taking its reward). True when it tapped.
  static bool CloseStartPanels(SimContext& ctx);
  /// Gives the game the auto-touch item and switches auto touch on; true when it tapped.
  static bool KeepAutoTouchOn(SimContext& ctx);
};

std::unique_ptr<SimStrategy> MakeTapStrategy();
std::unique_ptr<SimStrategy> MakeAutoStrategy();
std::unique_ptr<SimStrategy> MakeFullStrategy();

}  // namespace tb
