#include "progression/AchieveRules.h"

#include <cmath>

#include "state/NumberText.h"

namespace tb::achieve {

namespace {

constexpr double kSingle01 = static_cast<double>(0.1f);  ///< The chances show in percent through 0.1 as a float.
constexpr const char* kWhole = "{0:#,###0}";
constexpr const char* kPercent = "{0:#,###.0}";

// The play-time line's first three thresholds, each with its pay and successor.
struct PlayTimeStep {
  double threshold;
  int gems;
  double next;
};
constexpr PlayTimeStep kPlayTimeSteps[] = {{600, 10, 1800}, {1800, 30, 3600}, {3600, 50, 7200}};
constexpr int kPlayTimeLaterGems = 100;   ///< Every hour from two hours on.
constexpr double kHour = 3600;
constexpr double kMinute = 60;

const PlayTimeStep* PlayTimeStepAt(double threshold) {
  for (const PlayTimeStep& s : kPlayTimeSteps)
    if (threshold == s.threshold) return &s;
  return nullptr;
}

double KillStep(double threshold) {
  if (threshold < 1000) return 100;
  if (threshold < 10000) return 500;
  return 1000;
}

/// The step that led to `threshold` (the kill bar's length).
double KillBarLength(double threshold) {
  if (threshold <= 1000) return 100;
  if (threshold <= 10000) return 500;
  return 1000;
}

std::string Whole(double v) { return NumberText::Pattern(std::trunc(v), "0"); }

}  // namespace

int GemsFor(const Line& line, double threshold) {
  if (line.shape != Shape::PlayTime) return line.gems;
  const PlayTimeStep* s = PlayTimeStepAt(threshold);
  return s ? s->gems : kPlayTimeLaterGems;
}

double NextThreshold(const Line& line, double threshold) {
  switch (line.shape) {
    case Shape::Kills:
      return threshold + KillStep(threshold);
    case Shape::PlayTime: {
      const PlayTimeStep* s = PlayTimeStepAt(threshold);
      return s ? s->next : threshold + kHour;
    }
    default:
      return threshold + 10;
  }
}

Bar BarFor(const Line& line, double progress, double threshold) {
  Bar bar{10, 0};
  switch (line.shape) {
    case Shape::Kills:
      bar.max = KillBarLength(threshold);
      bar.value = std::fmod(progress, bar.max);
      break;
    case Shape::PlayTime:
      // In minutes: the first two steps as a whole, then each hour on its own.
      if (threshold < kHour) {
        bar.max = threshold / kMinute;
        bar.value = progress / kMinute;
      } else {
        bar.max = 60;
        bar.value = std::fmod(progress, kHour) / kMinute;
      }
      break;
    default:
      bar.value = std::fmod(progress, bar.max);
      break;
  }
  if (progress >= threshold) bar.value = bar.max;
  return bar;
}

PlayTimeText PlayTimeTextFor(double playTime, double threshold) {
  const std::string minutes = Whole(playTime / kMinute);
  const std::string hours = Whole(playTime / kHour);
  const std::string minutesInHour = std::to_string(static_cast<long long>(std::fmod(playTime, kHour)) / 60);
  const bool pastAnHour = playTime >= kHour;
  if (threshold == 600)
    return pastAnHour ? PlayTimeText{"achive4", {hours, minutesInHour, ""}, 2} : PlayTimeText{"achive3", {minutes, "", ""}, 1};
  if (threshold == 1800)
    // Past an hour the 30-minute goal shows hours and minutes, with the text made for them.
    return pastAnHour ? PlayTimeText{"achive6", {hours, minutesInHour, ""}, 2} : PlayTimeText{"achive5", {minutes, "", ""}, 1};
  if (!pastAnHour) return PlayTimeText{"achive7", {minutes, "", ""}, 1};
  return PlayTimeText{"achive8", {hours, minutesInHour, Whole(threshold / kHour)}, 3};
}

std::string PlayTimeRewardLabel(double threshold) {
  return "x " + std::to_string(GemsFor(kLines[kLineCount - 1], threshold));
}

std::string LevelText(double progress, double threshold) {
  return "Lv." + NumberText::Pattern(progress, kWhole) + " / Lv." + NumberText::Pattern(threshold, kWhole);
}

std::string ProbabilityText(double progress, double threshold) {
  return NumberText::Pattern(progress * kSingle01, kPercent) + "% / " + NumberText::Pattern(threshold * kSingle01, kPercent) +
         "%";
}

}  // namespace tb::achieve
