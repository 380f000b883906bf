/*
 * Plays a scripted strategy against a real headless game for a fixed number of frames, then turns
 * the measurements into a report, a CSV and an optional plot. Run validates the options through
 * Check, starts a seeded game on a fixed date, and loops: the strategy acts, the game runs one
 * frame, and the stored state is read back. What the game holds comes from DataCtrl, while counts
 * such as boss wins and upgrades bought come from a SimTally that lives for the whole run and
 * reaches the strategy through each frame's context. Report reads a result that Run has filled.
 */
#include "app/Simulator.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <memory>
#include <ostream>

#include "app/SimItems.h"
#include "app/SimStrategy.h"
#include "app/TempDataDir.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/GameShape.h"
#include "state/NumberText.h"

namespace tb {

namespace {

// Whole frame counts let Run find minute and hour boundaries with an exact remainder test instead
// of comparing accumulated fractions of a second.
constexpr long long kFramesPerMinute = 60LL * Scene::kFramesPerSecond;
constexpr long long kFramesPerHour = 60 * kFramesPerMinute;
/// Every run starts on the same date, so the days the game counts (attendance,
/// advert clocks) fall alike for the same seed.
constexpr const char* kStartDate = "2026-01-05T09:00:00";

SimSample Sample(double seconds, const DataCtrl& d, const SimTally& tally) {
  SimSample s;
  s.seconds = seconds;
  s.stage = d.currentStage;
  s.stageLv = d.stageLv;
  s.gold = d.gold;
  s.gem = d.gem;
  s.kills = d.monsterKill;
  s.bossWins = tally.bossWins;
  s.bossLosses = tally.bossLosses;
  return s;
}

/// The upgrade lines' stored levels, by the names the panel's operations use.
std::map<std::string, double> UpgradeLevels(const DataCtrl& d) {
  // The map sorts by name, so the report lists the lines alphabetically whatever their order here.
  return {{"attack", d.attackLv},
          {"criticalPower", d.criticalPowerLv},
          {"criticalProbability", d.criticalProbabilityLv},
          {"superAttack", d.superAttackLv},
          {"superCriticalPower", d.superCriticalPowerLv},
          {"superCriticalProbability", d.superCriticalProbabilityLv}};
}

// The carriage return redraws the bar over the previous one. `done` must stay within 0 to 1,
// because the second string's length is kWidth - filled: 0.33 gives 13 hashes and 27 dots.
void DrawProgress(std::ostream& out, double done, double gameSeconds, double wallSeconds) {
  constexpr int kWidth = 40;
  const int filled = static_cast<int>(done * kWidth);
  out << "\r[" << std::string(filled, '#') << std::string(kWidth - filled, '.') << "] "
      << static_cast<int>(done * 100) << "% " << NumberText::Shortest(std::floor(gameSeconds / 60)) << " game min";
  // The trailing spaces cover what a longer previous text would leave behind on the line.
  if (wallSeconds > 0) out << ", " << static_cast<long long>(gameSeconds / wallSeconds) << "x   ";
  out.flush();
}

// Rounds to hundredths of an hour: 5000 s / 36 is 138.9, which rounds to 139 and gives 1.39.
std::string Hours(double seconds) { return NumberText::Shortest(std::round(seconds / 36) / 100); }

}  // namespace

bool Simulator::Check(const SimOptions& o, std::string& error) {
  if (!SimStrategy::Make(o.strategy)) {
    error = "unknown strategy \"" + o.strategy + "\" (tap, auto or full)";
    return false;
  }
  // The finiteness test is needed for NaN, which would pass both range comparisons since each is
  // false for it.
  if (!std::isfinite(o.hours) || o.hours <= 0 || o.hours > kMaxHours) {
    error = "--hours takes a number of game hours above 0 and at most " + NumberText::Shortest(kMaxHours);
    return false;
  }
  return true;
}

bool Simulator::Run(const SimOptions& options, SimResult& result, std::ostream& progress, std::string& error) {
  if (!Check(options, error)) return false;
  // Declared before the game, so it is destroyed after it: the directory outlasts everything that
  // may still use it.
  TempDataDir temp("sim");
  if (temp.path().empty()) {
    error = "cannot make a temporary data directory";
    return false;
  }
  GameOptions g;
  g.dataDir = temp.path();
  g.gameDataDir = options.gameDataDir;
  g.seed = options.seed;
  g.seeded = true;
  g.echoLog = false;
  g.memoryStore = true;  // nothing of the run needs to outlive it
  g.systemLanguage = "English";
  g.firstScene = "Main";
  Game game;
  // Set before Start, so whatever the start reads from this clock is the fixed date. kStartDate
  // must stay in a form Parse accepts, as the result is dereferenced directly.
  game.clock().Set(*Clock::Parse(kStartDate), 0);
  if (!game.Start(g, error)) return false;
  game.ads().SetVideoLoaded(true);

  std::unique_ptr<SimStrategy> strategy = SimStrategy::Make(options.strategy);
  SimPlayer player(game);
  if (options.trace) player.SetTrace(&progress);
  SimTally tally;
  result = SimResult{};
  result.secondsPerStage.assign(shape::kStageCount, 0);
  // The starting balance is the baseline, so gems the game begins with count as neither earned nor
  // spent.
  int lastGem = DataCtrl::dataCtrl->gem;

  // Rounding keeps a product that lands just under a whole number from losing a frame.
  const long long total = std::llround(options.hours * kFramesPerHour);
  const auto wallStart = std::chrono::steady_clock::now();
  auto wallNow = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count(); };
  double nextDraw = 0;
  long long frame = 0;
  for (; frame < total; ++frame) {
    // The time is derived from the frame number rather than summed, so it does not drift over long
    // runs.
    SimContext ctx{game, player, tally, static_cast<double>(frame) / Scene::kFramesPerSecond};
    strategy->Frame(ctx);
    // The frame before each of the player's looks presents, so what it sees
    // and taps is what a drawn frame would show.
    if (Scene* scene = game.scene()) {
      scene->SetPresentEveryFrame(options.presentEveryFrame);
      // Asks about the next frame's time, computed just as the next pass computes ctx.now, so both
      // agree exactly.
      if (strategy->LooksAt(static_cast<double>(frame + 1) / Scene::kFramesPerSecond)) scene->PresentNextFrame();
    }
    const FrameResult& r = game.RunFrame();
    if (r.sceneChanged) player.Reset();
    // Tested before the dereference below. A quit fails the run and leaves the result with only
    // what was gathered so far.
    if (r.quit || !game.running() || !DataCtrl::dataCtrl) {
      error = "the game quit after " + NumberText::Shortest(ctx.now) + " game seconds";
      return false;
    }
    const DataCtrl& d = *DataCtrl::dataCtrl;
    const int stage = d.currentStage;
    // Stages count from 1 and the vector from 0. A frame is charged to the stage it ends on, and a
    // stage outside the range is not counted.
    if (stage >= 1 && stage <= shape::kStageCount) result.secondsPerStage[stage - 1] += Scene::kFrameStep;
    const int gem = d.gem;
    if (gem != lastGem) {
      // A change falls under the tally's label until that label's deadline, then under "play".
      // Only the net change of a frame is seen: 5 gained and 3 spent in one frame count as 2
      // earned.
      const std::string source = ctx.now < tally.gemSourceUntil ? tally.gemSource : "play";
      if (gem > lastGem)
        result.gemsEarned[source] += gem - lastGem;
      else
        result.gemsSpent[source] += lastGem - gem;
      lastGem = gem;
    }
    const double seconds = static_cast<double>(frame + 1) / Scene::kFramesPerSecond;
    if ((frame + 1) % kFramesPerMinute == 0) result.samples.push_back(Sample(seconds, d, tally));
    if ((frame + 1) % kFramesPerHour == 0) result.hourly.push_back(Sample(seconds, d, tally));
    // The frame test comes first so the wall clock is rarely read; the bar is then redrawn at most
    // about four times a second.
    if (options.progress && frame % 600 == 0 && wallNow() >= nextDraw) {
      DrawProgress(progress, static_cast<double>(frame) / total, seconds, wallNow());
      nextDraw = wallNow() + 0.25;
    }
  }
  result.wallSeconds = wallNow();
  result.gameSeconds = static_cast<double>(frame) / Scene::kFramesPerSecond;
  const DataCtrl& d = *DataCtrl::dataCtrl;
  // A run that ends between whole minutes or hours still shows where it ended.
  if (result.samples.empty() || result.samples.back().seconds < result.gameSeconds)
    result.samples.push_back(Sample(result.gameSeconds, d, tally));
  // A 1.5 hour run has entries at 3600 s and 5400 s, while a 2 hour run already ends on 7200 s and
  // gains none. After a full run neither list is empty.
  if (result.hourly.empty() || result.hourly.back().seconds < result.gameSeconds)
    result.hourly.push_back(Sample(result.gameSeconds, d, tally));
  result.upgradeLevels = UpgradeLevels(d);
  result.upgradesBought = tally.upgradesBought;
  result.advertsWatched = tally.advertsWatched;
  result.draws = tally.draws;
  result.combines = tally.combines;
  result.equips = tally.equips;
  result.itemLevels = tally.itemLevels;
  result.worn = SimItems::Worn();
  if (options.progress) {
    DrawProgress(progress, 1, result.gameSeconds, result.wallSeconds);
    progress << "\n";
  }

  // Files come last, so a failed write still leaves the result complete, and a failed plot leaves
  // the CSV in place.
  if (!options.csvFile.empty() && !WriteCsv(options.csvFile, result.samples, error)) return false;
  if (!options.plotFile.empty()) {
    if (!plot_) {
      error = "--plot: this build has no renderer";
      return false;
    }
    if (!plot_(result.samples, options.plotFile, error)) {
      error = "--plot: " + error;
      return false;
    }
  }
  return true;
}

void Simulator::Report(const SimOptions& o, const SimResult& r, std::ostream& out) {
  // Needs at least one sample, which a successful Run provides.
  const SimSample& end = r.samples.back();
  out << "sim strategy=" << o.strategy << " seed=" << o.seed << " hours=" << NumberText::Shortest(o.hours) << "\n";
  for (const SimSample& h : r.hourly)
    out << "hour " << Hours(h.seconds) << ": stage " << h.stage << " (highest unlocked " << h.stageLv << ")\n";
  out << "gold " << Converter::Convert(end.gold) << " (" << NumberText::Shortest(end.gold) << ")\n";
  out << "kills " << NumberText::Shortest(end.kills) << "\n";
  out << "boss wins " << end.bossWins << " losses " << end.bossLosses << "\n";
  int longest = 0;
  for (std::size_t i = 0; i < r.secondsPerStage.size(); ++i) {
    if (r.secondsPerStage[i] <= 0) continue;
    out << "stage " << i + 1 << ": " << NumberText::Shortest(std::round(r.secondsPerStage[i])) << " s\n";
    // The strict comparison keeps the lower stage on a tie: times of 0, 120 and 120 s name stage
    // 2.
    if (r.secondsPerStage[i] > r.secondsPerStage[longest]) longest = static_cast<int>(i);
  }
  out << "longest wait: stage " << longest + 1 << "\n";
  auto flows = [&](const char* what, const std::map<std::string, long long>& m) {
    out << what;
    long long sum = 0;
    for (const auto& [source, n] : m) {
      out << " " << source << "=" << n;
      sum += n;
    }
    out << " total=" << sum << "\n";
  };
  flows("gems earned", r.gemsEarned);
  flows("gems spent", r.gemsSpent);
  out << "gems now " << end.gem << "\n";
  out << "upgrade levels";
  for (const auto& [line, level] : r.upgradeLevels) out << " " << line << "=" << NumberText::Shortest(level);
  out << "\n";
  out << "bought " << r.upgradesBought << " upgrades, " << r.draws << " draws; watched " << r.advertsWatched
      << " adverts; items " << r.equips << " worn, " << r.combines << " combined, " << r.itemLevels << " levels ("
      << r.worn << ")\n";
  out << "speed " << static_cast<long long>(r.speed()) << " game seconds per wall second (" << NumberText::Shortest(r.gameSeconds)
      << " game s in " << NumberText::Shortest(std::round(r.wallSeconds * 100) / 100) << " s)\n";
}

bool Simulator::WriteCsv(const std::string& file, const std::vector<SimSample>& samples, std::string& error) {
  std::ofstream out(file, std::ios::trunc);
  if (!out) {
    error = "cannot write " + file;
    return false;
  }
  out << "minute,seconds,stage,stageLv,gold,gem,kills,bossWins,bossLosses\n";
  for (const SimSample& s : samples)
    out << NumberText::Shortest(s.seconds / 60) << "," << NumberText::Shortest(s.seconds) << "," << s.stage << ","
        << s.stageLv << "," << NumberText::Shortest(s.gold) << "," << s.gem << "," << NumberText::Shortest(s.kills)
        << "," << s.bossWins << "," << s.bossLosses << "\n";
  // Closing flushes the buffered rows, so testing the stream afterwards also catches a write that
  // fails only at the end, such as on a full disk.
  out.close();
  if (!out) {
    error = "cannot write " + file;
    return false;
  }
  return true;
}

}  // namespace tb
