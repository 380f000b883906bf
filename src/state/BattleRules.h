#pragma once
#include <optional>

namespace tb {

class DataCtrl;
class ItemData;

/// The battle's sums as functions of the player and item records, so the
/// hit, the payouts and the stats panel all show the same figures. Each
/// product is taken left to right in the order written here; the order is
/// part of the rule (the last digit of a large sum depends on it).
namespace rules {

/// A hit without a critical: attack × super attack × worn sword × advert
/// attack buff × Attack accessory.
double BaseAttack(const DataCtrl& d, const ItemData& items);
/// A critical hit: the base × critical power × Critical accessory.
double CriticalAttack(const DataCtrl& d, const ItemData& items);
/// A super-critical hit: the critical × (super-critical power × 10) × SuperCritical accessory.
double SuperCriticalAttack(const DataCtrl& d, const ItemData& items);
/// The damage of a hit with these rolls (isCritical, isSuperCritical); none
/// for a pair the chain does not know, where the last damage stands.
std::optional<double> HitDamage(const DataCtrl& d, const ItemData& items, int isCritical, int isSuperCritical);

/// `amount` with the gold factors every payout multiplies in: worn costume ×
/// advert gold buff × Gold accessory.
double WithGoldFactor(double amount, const DataCtrl& d, const ItemData& items);
/// An ordinary kill pays its reward with the gold factors.
double KillGold(double reward, const DataCtrl& d, const ItemData& items);
/// A won boss fight pays the boss's reward the same way (an advert then multiplies it by 5).
double BossReward(double bossReward, const DataCtrl& d, const ItemData& items);
/// A hit while the golden sword runs pays a tenth of the stage's ordinary
/// reward with the gold factors and the GoldSwordReward accessory.
double GoldSwordPayout(double stageReward, const DataCtrl& d, const ItemData& items);

}  // namespace rules
}  // namespace tb
