#include "shell/AdmobScript_RewardVideo.h"

#include "economy/AdsRewardManager.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AdService.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/AdmobScript_Banner.h"

namespace tb {

AdmobScript_RewardVideo* AdmobScript_RewardVideo::admobScript_RewardVideo = nullptr;

AdmobScript_RewardVideo::AdmobScript_RewardVideo() = default;

AdmobScript_RewardVideo::~AdmobScript_RewardVideo() {
  if (admobScript_RewardVideo == this) admobScript_RewardVideo = nullptr;
}

void AdmobScript_RewardVideo::Awake() { admobScript_RewardVideo = this; }

void AdmobScript_RewardVideo::Start() { AdmobScript_Banner::adMobBanner->BannerShow(); }

void AdmobScript_RewardVideo::OnBtnViewAdClicked() {
  AdService& ads = *Svc().ads;
  if (ads.RewardedVideoAvailable())
    ads.ShowRewardedVideo(AdNetwork::First, &HandleRewardResult);
  else
    ads.Initialize();  // nothing to show: load again; this request pays nothing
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
  }
}

TB_SCENE_CONTROLLER("Main", 520, AdmobScript_RewardVideo)

}  // namespace tb
