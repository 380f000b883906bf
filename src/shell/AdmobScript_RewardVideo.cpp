#include "shell/AdmobScript_RewardVideo.h"

#include "battle/UIManager.h"
#include "economy/AdsRewardManager.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AdService.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/AdmobScript_Banner.h"
#include "state/DataCtrl.h"

namespace tb {

namespace {
constexpr int kBossAdsKind = 5;  ///< The boss result's fivefold advert.
}  // namespace

Instance<AdmobScript_RewardVideo> AdmobScript_RewardVideo::admobScript_RewardVideo{"AdmobScript_RewardVideo"};

AdmobScript_RewardVideo::AdmobScript_RewardVideo() = default;

AdmobScript_RewardVideo::~AdmobScript_RewardVideo() = default;

void AdmobScript_RewardVideo::Awake() {}

void AdmobScript_RewardVideo::Start() { AdmobScript_Banner::adMobBanner->BannerShow(); }

void AdmobScript_RewardVideo::OnBtnViewAdClicked() {
  AdService& ads = *Svc().ads;
  if (ads.RewardedVideoAvailable()) {
    ads.ShowRewardedVideo(AdNetwork::First, &HandleRewardResult);
  } else {
    ads.Initialize();  // nothing to show: load again; this request pays nothing
    BossAdvertNotWatched("BossAdsNotReady", true);
  }
  AdmobScript_Banner::adMobBanner->BannerShow();
}

void AdmobScript_RewardVideo::HandleRewardResult(bool completed, const std::string& advertiser) {
  // The answer may come after the scene that asked has gone.
  AdsRewardManager* rewards = AdsRewardManager::adsRewardManager;
  if (!rewards) return;
  if (completed) {
    LogLine("adverts: rewarded video watched to the end (" + advertiser + ")");
    rewards->AdsResultPanelOn();
  } else {
    // Closed early: no reward, but the sound silenced for the advert comes back.
    rewards->SoundPlay();
    BossAdvertNotWatched("BossAdsClosedEarly", false);
  }
}

void AdmobScript_RewardVideo::BossAdvertNotWatched(const char* reasonKey, bool soundBack) {
  // A won boss fight is not lost with its advert: its result comes back.
  DataCtrl* data = DataCtrl::dataCtrl;
  if (!data || data->adsKind != kBossAdsKind || !UIManager::uiManager) return;
  // The result panel is back, so is the sound the advert silenced.
  if (soundBack && AdsRewardManager::adsRewardManager) AdsRewardManager::adsRewardManager->SoundPlay();
  UIManager::uiManager->BossAdsNotWatched(reasonKey);
}

TB_SCENE_CONTROLLER("Main", 520, AdmobScript_RewardVideo, admobScript_RewardVideo)

}  // namespace tb
