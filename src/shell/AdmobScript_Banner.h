#pragma once
#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

class SceneObject;

/// The banner advert at the bottom of the battle screen. The owned item
/// RemoveAdsItem switches it off for good. On the desktop the banner is a
/// strip of the scene, shown while the advert service has a banner up.
class AdmobScript_Banner : public Controller {
public:
  static Instance<AdmobScript_Banner> adMobBanner;

  AdmobScript_Banner();
  ~AdmobScript_Banner() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Shows the banner at the bottom (smart width), or removes adverts when RemoveAdsItem is 1.
  void BannerShow();
  /// Removes adverts: no banner from now on.
  void BannerOff();

  // The strip's own controls, as a banner's: about this advert, the
  // advertiser's button, and close (until a banner is asked for again).
  void BannerInfoBtn();
  void BannerOpenBtn();
  void BannerCloseBtn();

  SceneObject* AdBanner = nullptr;  ///< The desktop's banner strip.

private:
  static constexpr double kBannerNoteSeconds = 3;  ///< How long the strip shows a control's note.
  void ShowBannerText(const char* key);
  /// Shows `key`'s text on the strip for a few seconds.
  void TellOnBanner(const char* key);
};

}  // namespace tb
