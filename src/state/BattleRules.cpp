/*
 * Builds the hit formulas as a chain in which each critical tier multiplies the result of the tier
 * below, and sends kill, boss and golden sword gold through one shared product of gold factors.
 * The functions keep no state: both records are read again on every call.
 */
#include "state/BattleRules.h"

#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb::rules {

double BaseAttack(const DataCtrl& d, const ItemData& items) {
  return d.attack * d.superAttack * items.SwordAttackFactor() * static_cast<double>(d.adsAttckBuff) *
         static_cast<double>(items.AccessoryAttackFactor());
}

double CriticalAttack(const DataCtrl& d, const ItemData& items) {
  return BaseAttack(d, items) * d.criticalPower * static_cast<double>(items.AccessoryCriticalFactor());
}

double SuperCriticalAttack(const DataCtrl& d, const ItemData& items) {
  return CriticalAttack(d, items) * (d.superCriticalPower * 10) *
         static_cast<double>(items.AccessorySuperCriticalFactor());
}

// The second roll is ignored when the first is 0, so (0, 1) is still a base hit. A pair such as
// (2, 0) yields an empty optional, which the caller must test before using.
std::optional<double> HitDamage(const DataCtrl& d, const ItemData& items, int isCritical, int isSuperCritical) {
  if (isCritical == 0) return BaseAttack(d, items);
  if (isCritical == 1 && isSuperCritical == 0) return CriticalAttack(d, items);
  if (isCritical == 1 && isSuperCritical == 1) return SuperCriticalAttack(d, items);
  return std::nullopt;
}

double WithGoldFactor(double amount, const DataCtrl& d, const ItemData& items) {
  return amount * items.CostumeGoldFactor() * static_cast<double>(d.adsGoldBuff) *
         static_cast<double>(items.AccessoryGoldFactor());
}

double KillGold(double reward, const DataCtrl& d, const ItemData& items) { return WithGoldFactor(reward, d, items); }

double BossReward(double bossReward, const DataCtrl& d, const ItemData& items) {
  return WithGoldFactor(bossReward, d, items);
}

double GoldSwordPayout(double stageReward, const DataCtrl& d, const ItemData& items) {
  // The tenth is a float widened to double, about 0.1000000015, so writing 0.1 would change the
  // low digits of large payouts.
  return WithGoldFactor(stageReward * static_cast<double>(0.1f), d, items) *
         static_cast<double>(items.GoldSwordRewardFactor());
}

}  // namespace tb::rules
