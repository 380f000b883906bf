#pragma once
// The six upgrade lines as one table, shared by the purchases and the panel.
#include <array>

#include "progression/UpgradeManager.h"
#include "state/DataCtrl.h"

namespace tb::upgrade {

/// How a gold price grows after each purchase.
enum class Curve {
  Power,   ///< Attack and critical power.
  Chance,  ///< Critical chance.
  Flat,    ///< Gem lines: the price never moves.
};

/// One line of the upgrade panel: where its numbers live and how it shows them.
struct Line {
  const char* name;                        ///< As the operations spell it ("CriticalPower").
  bool paidInGems;                         ///< Gems at a flat price, else gold at a rising one.
  Curve curve;                             ///< The price steps (gold lines).
  Stored<double> DataCtrl::*goldPrice;     ///< The stored gold price; null on gem lines.
  int UpgradeManager::*gemPrice;           ///< The gem price; null on gold lines.
  Stored<double> DataCtrl::*level;         ///< Purchases + 1.
  Stored<double> DataCtrl::*value;         ///< The stat the line raises.
  Stored<double> DataCtrl::*storedStep;    ///< A step that itself grows per purchase; null when fixed.
  double stepGrowth;                       ///< What the stored step grows by.
  double UpgradeManager::*fixedStep;       ///< The fixed step; null when the step is stored.
  bool capped;                             ///< Stops at maxCriticalNum (the two chances).
  const char* nameKey;                     ///< Name text, {0} = level.
  const char* infoKey;                     ///< Info text, {0} = now, {1} = after the next purchase.
  double infoScale;                        ///< The info shows value × this (100 for factors, 0.1 for thousandths).
  const char* infoPattern;                 ///< Number pattern of the info's figures.
  const char* capInfoKey;                  ///< Info text at the cap (capped lines).
  const char* capBtnKey;                   ///< Button text at the cap (capped lines).
};

inline constexpr double kSingle001 = static_cast<double>(0.01f);  ///< 0.01 as the single-precision constant widened.
inline constexpr double kSingle01 = static_cast<double>(0.1f);    ///< 0.1 likewise.
inline constexpr const char* kWhole = "{0:#,###0}";
inline constexpr const char* kOneDecimal = "{0:#,###0.0}";

using UM = UpgradeManager;
using DC = DataCtrl;

/// Row order is the order held buttons buy in.
inline constexpr std::array<Line, UM::kLineCount> kLines{{
    {"Attack", false, Curve::Power, &DC::attackUpgradeCost, nullptr, &DC::attackLv, &DC::attack, &DC::attackPow, 1.0,
     nullptr, false, "upgrade1", "upgrade2", 1.0, kWhole, nullptr, nullptr},
    {"CriticalPower", false, Curve::Power, &DC::criticalPowerUpgradeCost, nullptr, &DC::criticalPowerLv,
     &DC::criticalPower, &DC::criticalPowerPow, kSingle001, nullptr, false, "upgrade3", "upgrade4", 100.0, kWhole,
     nullptr, nullptr},
    {"CriticalProbability", false, Curve::Chance, &DC::criticalProbabilityUpgradeCost, nullptr,
     &DC::criticalProbabilityLv, &DC::criticalProbability, nullptr, 0.0, &UM::criticalProbabilityPow, true, "upgrade5",
     "upgrade6", kSingle01, kOneDecimal, "Ingame9", "MaximunUpgrade"},
    {"SuperAttack", true, Curve::Flat, nullptr, &UM::superAttackUpgradeCost, &DC::superAttackLv, &DC::superAttack,
     nullptr, 0.0, &UM::superAttackPow, false, "upgrade7", "upgrade8", 100.0, kWhole, nullptr, nullptr},
    {"SuperCriticalPower", true, Curve::Flat, nullptr, &UM::superCriticalPowerUpgradeCost, &DC::superCriticalPowerLv,
     &DC::superCriticalPower, nullptr, 0.0, &UM::superCriticalPowerPow, false, "upgrade9", "upgrade10", 100.0, kWhole,
     nullptr, nullptr},
    {"SuperCriticalProbability", true, Curve::Flat, nullptr, &UM::superCriticalProbabilityUpgradeCost,
     &DC::superCriticalProbabilityLv, &DC::superCriticalProbability, nullptr, 0.0, &UM::superCriticalProbabilityPow,
     true, "upgrade11", "upgrade12", kSingle01, kOneDecimal, "SuperCritical100", "InGame.MaxUpGrade"},
}};

}  // namespace tb::upgrade
