#include "shell/SecondAdsScript.h"

#include "battle/UIManager.h"
#include "economy/AdsRewardManager.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AdService.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "state/DataCtrl.h"

namespace tb {

namespace {
constexpr int kBossAdsKind = 5;  ///< The boss result's fivefold advert.
}  // namespace

Instance<SecondAdsScript> SecondAdsScript::secondAdsScript{"SecondAdsScript"};

SecondAdsScript::SecondAdsScript() = default;

SecondAdsScript::~SecondAdsScript() = default;

void SecondAdsScript::Awake() {}

void SecondAdsScript::ShowRewardedAd() { Svc().ads->ShowRewardedVideo(AdNetwork::Second, &HandleShowResult); }

void SecondAdsScript::ShowBossRewardedAd() { ShowRewardedAd(); }

void SecondAdsScript::HandleShowResult(bool completed, const std::string& advertiser) {
  // The answer may come after the scene that asked has gone.
  AdsRewardManager* rewards = AdsRewardManager::adsRewardManager;
  if (!rewards || !DataCtrl::dataCtrl) return;
  if (completed) {
    LogLine("adverts: rewarded video watched to the end (" + advertiser + ")");
    rewards->AdsResultPanelOn();
    return;
  }
  // Only the boss advert has a fallback: its result closes with the plain
  // reward. A panel advert not watched to the end pays nothing.
  if (DataCtrl::dataCtrl->adsKind == kBossAdsKind && UIManager::uiManager) UIManager::uiManager->BossSuccessBtn();
}

TB_SCENE_CONTROLLER("Main", 530, SecondAdsScript, secondAdsScript)

}  // namespace tb
