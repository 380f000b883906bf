#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/HoldRepeat.h"
#include "engine/TextMemo.h"
#include "state/GameShape.h"

namespace tb {

class SceneObject;

/// The stat upgrades: six lines sold in the upgrade panel. Attack, critical
/// power and critical chance cost gold at a rising price; super attack,
/// super-critical power and super-critical chance cost a flat 10 gems. The
/// two chances stop at maxCriticalNum; the super lines sit under a lock cover
/// until critical chance reaches it. A held buy button buys once per frame.
///
/// The code is split by concern: UpgradeManager.cpp (lifecycle, the line
/// table, purchases, price steps, hold-to-repeat) and UpgradeView.cpp (the
/// panel's texts, colours and lock cover).
class UpgradeManager : public Controller {
public:
  static Instance<UpgradeManager> upgradeManager;

  /// The six lines, in row order (the order held buttons buy in).
  enum Row { kAttack, kCriticalPower, kCriticalProbability, kSuperAttack, kSuperCriticalPower, kSuperCriticalProbability };
  static constexpr int kLineCount = 6;
  /// Seconds a buy button must be held before it repeats.
  static constexpr double kHoldDelay = HoldRepeat::kHoldDelay;

  /// The price after paying `price` on the attack or critical power line.
  static double NextPowerPrice(double price);
  /// The price after paying `price` on the critical chance line.
  static double NextChancePrice(double price);

  UpgradeManager();
  ~UpgradeManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  int maxCriticalNum = shape::kCriticalChanceMax;  ///< Cap of critical and super-critical chance, in thousandths.
  double criticalProbabilityPow = 1;                           ///< Critical chance added per purchase.
  double superAttackPow = static_cast<double>(0.01f);          ///< Super attack added per purchase.
  double superCriticalPowerPow = static_cast<double>(0.01f);   ///< Super-critical power added per purchase.
  double superCriticalProbabilityPow = 1;                      ///< Super-critical chance added per purchase.
  int superAttackUpgradeCost = 10;                             ///< Gem price of super attack.
  int superCriticalPowerUpgradeCost = 10;                      ///< Gem price of super-critical power.
  int superCriticalProbabilityUpgradeCost = 10;                ///< Gem price of super-critical chance.
  /// Per row, the held buy button; armed() is the line's isUpgrade…BtnDown
  /// (isUpgradeAttackBtnDown … isUpgradeSuperCriticalProbabilityBtnDown).
  std::array<HoldRepeat, kLineCount> hold;

  // Views, per row (found on creation).
  std::array<SceneObject*, kLineCount> NameText{};  ///< The line's name and level.
  std::array<SceneObject*, kLineCount> InfoText{};  ///< Value now → after the next purchase.
  std::array<SceneObject*, kLineCount> BtnText{};   ///< The buy button's price.
  SceneObject* UpgradePanel = nullptr;   ///< The panel; nothing runs while it is hidden.
  SceneObject* LockImage = nullptr;      ///< The cover over the three super lines.
  SceneObject* LockText01 = nullptr;
  SceneObject* LockText02 = nullptr;
  SceneObject* RibonNameText = nullptr;  ///< The panel's ribbon title.
  std::array<SceneObject*, 2> MaxBtnText{};  ///< Labels of the attack and critical power buy-max buttons.

  // ---- Purchases: one line bought once; a refusal raises its toast.
  void Purchase(int row);
  void PurchaseAttackUpgrade() { Purchase(kAttack); }
  void PurchaseCriticalPowerUpgrade() { Purchase(kCriticalPower); }
  void PurchaseCriticalProbabilityUpgrade() { Purchase(kCriticalProbability); }
  void PurchaseSuperAttackUpgrade() { Purchase(kSuperAttack); }
  void PurchaseSuperCriticalPowerUpgrade() { Purchase(kSuperCriticalPower); }
  void PurchaseSuperCriticalProbabilityUpgrade() { Purchase(kSuperCriticalProbability); }
  /// Buys the line again and again while gold covers its price.
  void PurchaseMax(int row);
  void PurchaseMaxAttackUpgrade() { PurchaseMax(kAttack); }
  void PurchaseMaxCriticalPowerUpgrade() { PurchaseMax(kCriticalPower); }

  // ---- Hold to repeat: pressed arms the line 0.2 s later, released disarms it.
  void BtnDown(int row);      ///< Cancels a pending arming and schedules a new one.
  void BtnDownTrue(int row);  ///< The delayed call: the line repeats from the next frame.
  void BtnUp(int row);        ///< Disarms the line and cancels a pending arming.
  void IsUpgradeAttackBtnDown() { BtnDown(kAttack); }
  void IsUpgradeAttackBtnDownTrue() { BtnDownTrue(kAttack); }
  void IsUpgradeAttackBtnUp() { BtnUp(kAttack); }
  void IsUpgradeCriticalPowerBtnDown() { BtnDown(kCriticalPower); }
  void IsUpgradeCriticalPowerBtnDownTrue() { BtnDownTrue(kCriticalPower); }
  void IsUpgradeCriticalPowerBtnUp() { BtnUp(kCriticalPower); }
  void IsUpgradeCriticalProbabilityBtnDown() { BtnDown(kCriticalProbability); }
  void IsUpgradeCriticalProbabilityBtnDownTrue() { BtnDownTrue(kCriticalProbability); }
  void IsUpgradeCriticalProbabilityBtnUp() { BtnUp(kCriticalProbability); }
  void IsUpgradeSuperAttackBtnDown() { BtnDown(kSuperAttack); }
  void IsUpgradeSuperAttackBtnDownTrue() { BtnDownTrue(kSuperAttack); }
  void IsUpgradeSuperAttackBtnUp() { BtnUp(kSuperAttack); }
  void IsUpgradeSuperCriticalPowerBtnDown() { BtnDown(kSuperCriticalPower); }
  void IsUpgradeSuperCriticalPowerBtnDownTrue() { BtnDownTrue(kSuperCriticalPower); }
  void IsUpgradeSuperCriticalPowerBtnUp() { BtnUp(kSuperCriticalPower); }
  void IsUpgradeSuperCriticalProbabilityBtnDown() { BtnDown(kSuperCriticalProbability); }
  void IsUpgradeSuperCriticalProbabilityBtnDownTrue() { BtnDownTrue(kSuperCriticalProbability); }
  void IsUpgradeSuperCriticalProbabilityBtnUp() { BtnUp(kSuperCriticalProbability); }
  /// Buys once for every armed line, in row order.
  void PurchaseUpgradeContinue();
  /// Disarms all six lines, pending armings included (closing the panels calls it).
  void UpgradeContinueCancle();

  /// Rebuilds the critical chance price from its level (on start).
  void CriticalUpgradeCostSetting();

  // ---- The panel's views (UpgradeView.cpp).
  void UpdateUpgradeText();                 ///< Names, infos and every button text.
  void UpdateAttackBtnText();               ///< Row 0's price.
  void UpdateCriticalBtnText();             ///< Row 1's price.
  void UpdateCriticalProbabilityBtnText();  ///< Row 2's price, or the maximum mark.
  void LockImageOnOff();                    ///< The cover stays while critical chance is below the cap.
  void UpdateBtnColor();                    ///< White when affordable, red when not, green at the cap.
  void UpdateLanguageText();                ///< Ribbon, lock and buy-max labels.

  /// The line's name as the operations spell it ("Attack", "SuperCriticalPower").
  static const char* LineName(int row);
  /// True while `row` is a capped line at its cap.
  bool AtCap(int row) const;

private:
  // The panel's texts, made again only when what they show changes.
  std::array<TextMemo<double>, kLineCount> nameTexts_;                ///< Level.
  std::array<TextMemo<bool, double, double>, kLineCount> infoTexts_;  ///< At the cap, value, step.
  std::array<TextMemo<bool, double, bool>, kLineCount> btnTexts_;     ///< At the cap, price, notation.
  static constexpr int kLabelCount = 5;  ///< The ribbon, the two lock texts, the two buy-max labels.
  std::array<TextMemo<>, kLabelCount> labelTexts_;
  void FindViews();
  void RegisterOperations();
  void RegisterFields();
  /// The name of the delayed call that arms `row` ("IsUpgradeAttackBtnDownTrue").
  static std::string ArmingName(int row);
  /// The row's button text: its price, or the maximum mark at the cap.
  void UpdateBtnText(int row);
};

}  // namespace tb
