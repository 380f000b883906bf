// The full player: auto touch, every upgrade that pays, the boss when the
// fight can be won, the golden sword, every advert, gems spent, and the
// drawn items combined, worn and levelled.
#include <array>

#include "app/SimItems.h"
#include "app/SimStrategy.h"
#include "economy/GachaRules.h"
#include "battle/MonsterData.h"
#include "progression/DeongeonManager.h"
#include "progression/GoldSwordManager.h"
#include "progression/UpgradeManager.h"
#include "state/BattleRules.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

namespace {

/// Swings auto touch lands in a second of a boss fight (measured: 500 hit
/// points of 10 a swing fall in just over 20 s).
constexpr double kAutoHitsPerSecond = 2.5;
/// The boss fight's clock.
constexpr double kBossSeconds = 20;
/// The simulator challenges only with this much damage to spare.
constexpr double kBossMargin = 1.2;
/// A gem line or a single draw costs this many gems.
constexpr int kGemPrice = 10;

/// The damage a swing deals on average: the chances of a critical and a
/// super-critical hit as the swing's draw decides them (in thousandths).
double ExpectedHit(const DataCtrl& d, const ItemData& items, int criticalCap) {
  const double base = rules::BaseAttack(d, items);
  const double critical = rules::CriticalAttack(d, items);
  const double chance = d.criticalProbability;
  if (chance < criticalCap) {
    const double p = chance / 1000;
    return (1 - p) * base + p * critical;
  }
  const double p = static_cast<double>(d.superCriticalProbability) / 1000;
  return (1 - p) * critical + p * rules::SuperCriticalAttack(d, items);
}

class FullStrategy : public SimStrategy {
public:
  void Frame(SimContext& ctx) override {
    if (ctx.now < next_) return;
    next_ = ctx.now + (Act(ctx) ? 0.1 : 0.5);
  }
  double NextLook() const override { return next_; }

private:
  /// One tap, the most urgent first; false when there was nothing to do.
  bool Act(SimContext& ctx) {
    SimPlayer& p = ctx.player;
    if (CloseStartPanels(ctx)) return true;
    // A video is playing: it pays when its time runs out.
    const bool video = p.Shown("AdVideoPanel");
    if (video && !videoSeen_) ++ctx.tally.advertsWatched;
    videoSeen_ = video;
    if (video) return false;
    // Results first: the boss pays from its panel (its advert fivefold).
    if (p.Shown("BossStageResultBox")) return SettleBoss(ctx);
    if (p.Press("AdsRewardManager.CloseAdsResultPanel") || p.Press("GachaManager.CloseGachaResultBtn")) return true;
    if (KeepAutoTouchOn(ctx)) return true;

    DataCtrl& d = *DataCtrl::dataCtrl;
    const bool inBoss = d.isBoss != 0;
    if (!inBoss && GoldSwordManager::goldSwordManager->isGoldsword == 0 &&
        d.goldSwordTouchCount >= GoldSwordManager::goldSwordManager->goldSwordTouchMax && Reach(p, "GoldSwordManager.GoldSwordMode"))
      return true;
    if (!inBoss && d.bossCoolTime <= 0 && GoldSwordManager::goldSwordManager->isGoldsword == 0 && Winnable() &&
        Reach(p, "DeongeonManager.BossBtn"))
      return true;
    if (inBoss) return false;
    if (WatchAdvert(ctx)) return true;
    if (items_.Tidy(ctx)) return true;
    if (BuyUpgrade(ctx)) return true;
    if (SpendGems(ctx)) return true;
    // Nothing to buy: back to the battle (an open panel also rebuilds its texts every frame).
    return ctx.player.Press("PanelOnOffManager.CloseBtn");
  }

  /// Taps `operation`; when something covers it, closes the open panel instead.
  static bool Reach(SimPlayer& p, const char* operation) {
    return p.Press(operation) || p.Press("PanelOnOffManager.CloseBtn");
  }
  /// Opens `panel` with its toggle unless it is shown; true when it tapped.
  static bool Open(SimPlayer& p, const char* panel, const char* toggle) {
    return !p.Shown(panel) && Reach(p, toggle);
  }

  bool SettleBoss(SimContext& ctx) {
    SimPlayer& p = ctx.player;
    if (p.Shown("SuccessBtn")) {
      if (p.Press("UIManager.BossAdsRewardBtn")) {
        ctx.BookGems("adverts");
      } else if (!p.Press("UIManager.BossSuccessBtn")) {
        return false;
      }
      ++ctx.tally.bossWins;
      return true;
    }
    if (p.Press("UIManager.BossFailBtn")) {
      ++ctx.tally.bossLosses;
      return true;
    }
    return false;
  }

  /// The fight is won when twenty seconds of auto touch outdo the boss's hit
  /// points (the worn costume quickens the swing).
  static bool Winnable() {
    const DataCtrl& d = *DataCtrl::dataCtrl;
    const int stage = d.currentStage;
    // Only the boss that unlocks a stage is worth the fight.
    if (stage != d.stageLv || stage < 1 || stage > MonsterData::MonsterTotalCount) return false;
    const double hp = MonsterData::monsterData->bossMonsterMaxHp[stage - 1];
    const double dps = kAutoHitsPerSecond * ItemData::itemData->CostumeAttackSpeed() *
                       ExpectedHit(d, *ItemData::itemData, UpgradeManager::upgradeManager->maxCriticalNum);
    return dps * kBossSeconds >= hp * kBossMargin;
  }

  bool WatchAdvert(SimContext& ctx) {
    const DataCtrl& d = *DataCtrl::dataCtrl;
    struct Offer {
      const char* button;
      bool wanted;
    };
    // The auto-touch advert is no use to a player who owns the item.
    const std::array<Offer, kOffers> offers{{{"AdsRewardManager.AdsGemBtn", d.adsGemRemainTime <= 0},
                                             {"AdsRewardManager.AdsAttack5Btn", d.adsAttackRemainTime <= 0},
                                             {"AdsRewardManager.AdsGold5Btn", d.adsGoldRemainTime <= 0},
                                             {"AdsRewardManager.AdsAutoTouchBtn",
                                              d.adsAutoTouchRemainTime <= 0 && d.autoTouchItem == 0}}};
    for (std::size_t i = 0; i < offers.size(); ++i) {
      // An offer the game refused (no video, a rule the simulator does not know) waits a minute.
      if (!offers[i].wanted || ctx.now < retryAt_[i]) continue;
      if (Open(ctx.player, "AdsPanel", "PanelOnOffManager.AdsPanelOnOff")) return true;
      if (ctx.player.Press(offers[i].button)) {
        retryAt_[i] = ctx.now + 60;
        ctx.BookGems("adverts");
        return true;
      }
    }
    return false;
  }

  /// The cheapest gold line whose price the gold covers, bought once; a gold
  /// level of a worn item competes at its price over its chance.
  bool BuyUpgrade(SimContext& ctx) {
    const DataCtrl& d = *DataCtrl::dataCtrl;
    const UpgradeManager& u = *UpgradeManager::upgradeManager;
    struct Line {
      const char* button;
      double price;
      bool open;
    };
    const std::array<Line, 3> lines{{{"UpgradeManager.PurchaseAttackUpgrade", d.attackUpgradeCost, true},
                                     {"UpgradeManager.PurchaseCriticalPowerUpgrade", d.criticalPowerUpgradeCost, true},
                                     {"UpgradeManager.PurchaseCriticalProbabilityUpgrade", d.criticalProbabilityUpgradeCost,
                                      !u.AtCap(UpgradeManager::kCriticalProbability)}}};
    const Line* best = nullptr;
    for (const Line& l : lines)
      if (l.open && l.price <= d.gold && (!best || l.price < best->price)) best = &l;
    int itemList = 0;
    const double itemCost = items_.GoldLevelCost(itemList);
    if (itemCost > 0 && itemCost <= d.gold && (!best || itemCost < best->price)) return items_.LevelWithGold(ctx, itemList);
    if (!best) return false;
    if (Open(ctx.player, "UpgradePanel", "PanelOnOffManager.UpgradePanelOnOff")) return true;
    if (!ctx.player.Press(best->button)) return false;
    ++ctx.tally.upgradesBought;
    ctx.BookGems("upgrades", 1);
    return true;
  }

  /// Gems go to the super lines once critical chance is capped (they raise
  /// every hit), else to a gem level of a worn item that costs no more than
  /// a draw, else to eleven-item draws, swords and costumes in turn.
  bool SpendGems(SimContext& ctx) {
    const DataCtrl& d = *DataCtrl::dataCtrl;
    if (d.gem < kGemPrice) return false;
    const UpgradeManager& u = *UpgradeManager::upgradeManager;
    if (u.AtCap(UpgradeManager::kCriticalProbability)) {
      const char* line = u.AtCap(UpgradeManager::kSuperCriticalProbability) ? "UpgradeManager.PurchaseSuperAttackUpgrade"
                         : d.superAttackLv <= d.superCriticalProbabilityLv   ? "UpgradeManager.PurchaseSuperAttackUpgrade"
                                                                              : "UpgradeManager.PurchaseSuperCriticalProbabilityUpgrade";
      if (Open(ctx.player, "UpgradePanel", "PanelOnOffManager.UpgradePanelOnOff")) return true;
      if (!ctx.player.Press(line)) return false;
      ++ctx.tally.upgradesBought;
      ctx.BookGems("upgrades", 1);
      return true;
    }
    const int drawPrice = gacha::Price(gacha::kSword, gacha::kElevenCount);
    if (items_.LevelWithGems(ctx, drawPrice)) return true;
    if (d.gem < drawPrice) return false;
    if (Open(ctx.player, "GachaPanel", "PanelOnOffManager.GachaPanelOnOff")) return true;
    if (!ctx.player.Press(costumeNext_ ? "GachaManager.CostumeGacha11Btn" : "GachaManager.SwordGacha11Btn")) return false;
    costumeNext_ = !costumeNext_;
    ++ctx.tally.draws;
    ctx.BookGems("draws", 1);
    return true;
  }

  static constexpr std::size_t kOffers = 4;
  double next_ = 0;
  bool videoSeen_ = false;
  bool costumeNext_ = false;  ///< The next draw is a costume's.
  SimItems items_;
  std::array<double, kOffers> retryAt_{};
};

}  // namespace

std::unique_ptr<SimStrategy> MakeFullStrategy() { return std::make_unique<FullStrategy>(); }

}  // namespace tb
