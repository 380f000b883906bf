#pragma once
#include <functional>
#include <iosfwd>
#include <map>
#include <string>
#include <vector>

#include "app/Game.h"

namespace tb {

/// One game minute of a simulated run (a row of the CSV, a point of the plot).
struct SimSample {
  double seconds = 0;  ///< Game seconds since the start.
  int stage = 1;       ///< currentStage.
  int stageLv = 1;     ///< The highest stage unlocked.
  double gold = 0;
  int gem = 0;
  double kills = 0;
  long long bossWins = 0;
  long long bossLosses = 0;
};

/// What `tapblade sim` was asked for.
struct SimOptions {
  double hours = 1;
  std::string strategy = "auto";
  unsigned long long seed = 0;
  std::string csvFile;    ///< One row per game minute; none if empty.
  std::string plotFile;   ///< A PNG of stage, gold and gems; none if empty.
  bool progress = true;   ///< The progress bar on standard error.
  bool trace = false;     ///< Every tap of the scripted player on standard error.
  /// Every frame presents, as in the window; else only the frames before the player's looks (same report).
  bool presentEveryFrame = false;
  std::string gameDataDir;
};

/// Everything a run measured.
struct SimResult {
  std::vector<SimSample> samples;          ///< One a game minute, then the end.
  std::vector<SimSample> hourly;           ///< At each whole hour, then the end.
  std::vector<double> secondsPerStage;     ///< Index stage − 1: game seconds spent on it.
  std::map<std::string, long long> gemsEarned, gemsSpent;  ///< By source.
  std::map<std::string, double> upgradeLevels;              ///< Stored level of each line at the end.
  long long upgradesBought = 0, advertsWatched = 0, draws = 0;
  long long combines = 0, equips = 0, itemLevels = 0;
  std::string worn;  ///< The worn sword and costume at the end ("sword=C+3 costume=D+1").
  double gameSeconds = 0, wallSeconds = 0;
  double speed() const { return wallSeconds > 0 ? gameSeconds / wallSeconds : 0; }
};

/// The balance simulator: the real game, headless, on an in-memory store in
/// a temporary data directory, played by a scripted player for a number of
/// game hours as fast as the machine allows.
class Simulator {
public:
  /// Draws the run's samples into a PNG (installed by a front end with a renderer).
  using PlotFn = std::function<bool(const std::vector<SimSample>&, const std::string& file, std::string& error)>;

  /// Checks the options; false with `error` set (an unknown strategy, hours
  /// not above zero, not finite or beyond kMaxHours).
  static bool Check(const SimOptions& options, std::string& error);
  static constexpr double kMaxHours = 1000;

  /// Plays the run; false with `error` set when the game cannot start or a file cannot be written.
  bool Run(const SimOptions& options, SimResult& result, std::ostream& progress, std::string& error);
  void SetPlot(PlotFn fn) { plot_ = std::move(fn); }

  /// The report: every line but the last is the same for the same seed; the last is the speed.
  static void Report(const SimOptions& options, const SimResult& result, std::ostream& out);
  /// The CSV: a header, then one row per sample.
  static bool WriteCsv(const std::string& file, const std::vector<SimSample>& samples, std::string& error);

private:
  PlotFn plot_;
};

}  // namespace tb
