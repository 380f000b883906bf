// The boss result's fivefold advert reward, on either advert service.
#include "battle/MonsterData.h"
#include "battle/UIManager.h"
#include "engine/Scene.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "shell/AdmobScript_RewardVideo.h"
#include "shell/MessageManager.h"
#include "shell/SecondAdsScript.h"
#include "shell/ToastKinds.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"

namespace tb {

namespace {
constexpr int kBossAdsKind = 5;        ///< The adsKind of the boss advert.
constexpr double kAdsRewardFactor = 5;  ///< A watched advert multiplies the boss payout.
}  // namespace

void UIManager::AwakeAds() {
  Scene& s = scene();
  AdsRewardBtn = &s.Get("AdsRewardBtn");
  AdsBtnText = &s.Get("AdsBtnText");
  SecondAdsBtnText = &s.Get("SecondAdsBtnText");
  TB_OPERATION(UIManager, BossAdsRewardBtn);
  TB_OPERATION(UIManager, BossSecondAdsRewardBtn);
}

void UIManager::ShowAdsRewardBtns(bool shown) {
  AdsRewardBtn->SetShown(shown);
  if (!shown) return;
  const Localization& loc = *Svc().localization;
  SetText(AdsBtnText, loc.Get("BossStageAdsBtnText"));
  SetText(SecondAdsBtnText, loc.Get("BossStageSecondAdsBtnText"));
}

void UIManager::BossAdsRewardBtn() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.adsKind = kBossAdsKind;
  BossStageResultUI->SetShown(false);
  if (d.isEffectSoundOn == 1) d.isEffectSound = 0;
  // The fight stays on until the video is watched (then the reward ends it)
  // or the player runs away.
  AdmobScript_RewardVideo::admobScript_RewardVideo->OnBtnViewAdClicked();
}

void UIManager::BossSecondAdsRewardBtn() {
  DataCtrl::dataCtrl->adsKind = kBossAdsKind;
  SecondAdsScript::secondAdsScript->ShowBossRewardedAd();
  BossStageResultUI->SetShown(false);
}

void UIManager::BossAdsRewardResult() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.adsSum = d.adsSum + 1;
  // P is computed now, from the boss's reward; the advert's factor comes last.
  d.gold = d.gold + BossPayout() * kAdsRewardFactor;
  StageAdvance();
  MessageManager::Show(toast::kBossAdReward);
  DeongeonManager::deongeonManager->RunAwayBtn();  // nothing if the fight has already ended
}

void UIManager::BossAdsNotWatched(const char* reasonKey) {
  // The video pays nothing, but the boss still lies beaten: the player picks
  // again between the plain reward and another try.
  if (DataCtrl::dataCtrl->isBoss != 1 || MonsterData::monsterData->monsterCurrentHp > 0) return;
  BossResultPanelOn();
  const Localization& loc = *Svc().localization;
  SetText(BossStageResultText, loc.Get("myinfo5", {Converter::Convert(BossPayout())}) + "\n" + loc.Get(reasonKey));
  scene().scheduler().CancelInvoke(this, "ResultBtnOn");
  ResultBtnOn();
}

}  // namespace tb
