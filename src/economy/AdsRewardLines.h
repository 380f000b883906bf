#pragma once
#include "economy/AdsRewardManager.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"

namespace tb::AdsRewardLines {

/// One advert reward: what it is asked for with, what it counts down, the
/// item that makes it permanent, and its texts.
struct Line {
  int adsKind;                        ///< The adsKind a request sets (1 to 4).
  Stored<int> DataCtrl::*remain;      ///< Seconds left of the buff or cool-down.
  Stored<int> DataCtrl::*item;        ///< The one-time item that replaces the buff (none for gems).
  int ownedToast;                     ///< The toast when the item is owned (none for gems).
  const char* routine;                ///< The countdown's routine name.
  const char* resultKey;              ///< The result panel's text.
};

inline constexpr Line kLines[AdsRewardManager::kRewardCount] = {
    {1, &DataCtrl::adsGemRemainTime, nullptr, 0, "AdsGemRemainTime", "ads1"},
    {2, &DataCtrl::adsAttackRemainTime, &DataCtrl::attack5BuffItem, toast::kAttackAdOwned, "AdsAttackBuffTime", "menu2"},
    {3, &DataCtrl::adsGoldRemainTime, &DataCtrl::gold5BuffItem, toast::kGoldAdOwned, "AdsGoldBuffTime", "menu3"},
    {4, &DataCtrl::adsAutoTouchRemainTime, &DataCtrl::autoTouchItem, toast::kAutoTouchAdOwned, "AdsAutoTouchTime", "menu4"},
};

inline const Line& Of(AdsRewardManager::Reward r) { return kLines[r]; }

}  // namespace tb::AdsRewardLines
