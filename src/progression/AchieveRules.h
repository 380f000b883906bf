#pragma once
// The ten achievement lines as one table and their rules as plain functions:
// what a claim pays, where the threshold moves, what the bar and the text show.
#include <array>
#include <string>

#include "state/DataCtrl.h"

namespace tb::achieve {

inline constexpr int kLineCount = 10;

/// How a line's threshold moves and what its bar and text show.
enum class Shape {
  Level,        ///< Upgrade levels: "Lv.15 / Lv.20", steps of 10.
  Probability,  ///< Chances in thousandths: "2.5% / 3.0%", steps of 10, the maximum mark at the cap.
  Kills,        ///< Steps of 100, then 500 from 1000, then 1000 from 10000.
  Count,        ///< Draws and adverts: steps of 10.
  PlayTime,     ///< Seconds: 600, 1800, 3600, 7200, then every further hour.
};

/// One line of the panel.
struct Line {
  const char* claimName;           ///< The claim operation's suffix ("GetRewardAchieve" + this).
  const char* holdName;            ///< The hold operations' infix ("IsGetRewardAchieve" + this + "BtnDown").
  Stored<double> DataCtrl::*progress;
  Stored<double> DataCtrl::*threshold;
  Shape shape;
  int gems;                        ///< Paid per claim (the play-time line pays by its threshold).
  const char* icon;                ///< The line's picture.
};

using DC = DataCtrl;
/// In index order, which is the order held claims run in.
inline constexpr std::array<Line, kLineCount> kLines{{
    {"AttackLv", "AttackLv", &DC::attackLv, &DC::achieveAttackLv, Shape::Level, 3, "Icon_Attack"},
    {"CriticalPowerLv", "CriticalPowerLv", &DC::criticalPowerLv, &DC::achieveCriticalPowerLv, Shape::Level, 3, "Icon_CriticalPower"},
    {"CriticalProbability", "CriticalProbability", &DC::criticalProbability, &DC::achieveCriticalProbability,
     Shape::Probability, 3, "Icon_CriticalChance"},
    {"SuperAttackLv", "SuperAttackLv", &DC::superAttackLv, &DC::achieveSuperAttackLv, Shape::Level, 10, "Icon_SuperAttack"},
    {"SuperCriticalPowerLv", "SuperCriticalPowerLv", &DC::superCriticalPowerLv, &DC::achieveSuperCriticalPowerLv,
     Shape::Level, 10, "Icon_SuperCriticalPower"},
    // The claim keeps its old "…ProbabilityLv" name; the hold operations never had the "Lv".
    {"SuperCriticalProbabilityLv", "SuperCriticalProbability", &DC::superCriticalProbability,
     &DC::achieveSuperCriticalProbability, Shape::Probability, 10, "Icon_SuperCriticalChance"},
    {"MonsterKill", "MonsterKill", &DC::monsterKill, &DC::achieveMonsterKill, Shape::Kills, 3, "Monster01"},
    {"GachaSum", "GachaSum", &DC::gachaSum, &DC::achieveGachaSum, Shape::Count, 10, "Icon_Gacha"},
    {"AdsSum", "AdsSum", &DC::adsSum, &DC::achieveAdsSum, Shape::Count, 10, "Simple_ICON_Play_Yellow"},
    {"PlayTime", "PlayTime", &DC::playTime, &DC::achievePlayTime, Shape::PlayTime, 0, "Icon_Achieve"},
}};

/// Gems one claim of `line` pays at `threshold`.
int GemsFor(const Line& line, double threshold);
/// The threshold after one claim at `threshold`.
double NextThreshold(const Line& line, double threshold);

/// A progress bar's range and value.
struct Bar {
  double max;
  double value;
};
/// The bar of `line`: the progress inside the current step, full once the threshold is reached.
Bar BarFor(const Line& line, double progress, double threshold);

/// The chance lines show their maximum mark from here on (thousandths).
inline constexpr double kProbabilityCap = 1000;

/// The play-time line's texts: the key and its arguments.
struct PlayTimeText {
  const char* key;
  std::array<std::string, 3> args;
  int argCount;
};
PlayTimeText PlayTimeTextFor(double playTime, double threshold);
/// The reward label of the play-time claim button ("x 10" … "x 100").
std::string PlayTimeRewardLabel(double threshold);

/// "Lv.15 / Lv.20".
std::string LevelText(double progress, double threshold);
/// "2.5% / 3.0%" for thousandths 25 and 30 (".5%" below one percent).
std::string ProbabilityText(double progress, double threshold);

}  // namespace tb::achieve
