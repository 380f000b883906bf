#pragma once
#include "engine/Controller.h"

namespace tb {

/// The stat upgrades.
class UpgradeManager : public Controller {
public:
  static UpgradeManager* upgradeManager;

  UpgradeManager();
  ~UpgradeManager() override;
  void Awake() override;

  int maxCriticalNum = 1000;  ///< Cap of critical and super-critical chance, in thousandths.

  /// Cancels a held upgrade button (closing the panels calls it).
  void UpgradeContinueCancle() {}
};

}  // namespace tb
