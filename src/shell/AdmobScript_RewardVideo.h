#pragma once
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

/// Rewarded videos on the first advert service: shown only when one is
/// loaded (otherwise the service is prepared again and the request is
/// dropped); a video watched to the end is paid by the advert rewards.
class AdmobScript_RewardVideo : public Controller {
public:
  static Instance<AdmobScript_RewardVideo> admobScript_RewardVideo;

  AdmobScript_RewardVideo();
  ~AdmobScript_RewardVideo() override;
  void Awake() override;
  void Start() override;

  /// Plays a rewarded video if one is loaded, else prepares the service again; then the banner.
  void OnBtnViewAdClicked();
  /// How a first-service video ended.
  static void HandleRewardResult(bool completed, const std::string& advertiser);

private:
  /// The boss advert (adsKind 5) was not watched: the won fight's result
  /// comes back with `reasonKey`'s text; `soundBack` brings the silenced sound back.
  static void BossAdvertNotWatched(const char* reasonKey, bool soundBack);
};

}  // namespace tb
