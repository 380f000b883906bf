#pragma once
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

/// Rewarded videos on the second advert service: shown without asking
/// whether one is loaded. A video watched to the end is paid by the advert
/// rewards; a boss advert that was not watched to the end takes the plain
/// boss reward instead.
class SecondAdsScript : public Controller {
public:
  static Instance<SecondAdsScript> secondAdsScript;

  SecondAdsScript();
  ~SecondAdsScript() override;
  void Awake() override;

  /// Plays a rewarded video on the second service.
  void ShowRewardedAd();
  /// The boss result's advert: the same video.
  void ShowBossRewardedAd();
  /// How a second-service video ended.
  static void HandleShowResult(bool completed, const std::string& advertiser);
};

}  // namespace tb
