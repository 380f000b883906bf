#include "shell/AdmobScript_Banner.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AdService.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "state/DataCtrl.h"

namespace tb {

Instance<AdmobScript_Banner> AdmobScript_Banner::adMobBanner{"AdmobScript_Banner"};

AdmobScript_Banner::AdmobScript_Banner() = default;

AdmobScript_Banner::~AdmobScript_Banner() = default;

void AdmobScript_Banner::Awake() {
  AdBanner = &scene().Get("AdBanner");
  TB_OPERATION(AdmobScript_Banner, BannerShow);
  TB_OPERATION(AdmobScript_Banner, BannerOff);
}

void AdmobScript_Banner::Start() {
  AdService& ads = *Svc().ads;
  ads.Initialize();
  BannerShow();
  if (DataCtrl::dataCtrl->RemoveAdsItem == 1) ads.HideBanner();
  if (SceneObject* text = scene().Find("AdBannerText"); text && text->text)
    text->text->text = Svc().localization->Get("adsBannerText");
  Update();
}

void AdmobScript_Banner::Update() {
  // The strip shows what the service shows.
  AdBanner->SetShown(Svc().ads->BannerOnScreen());
}

void AdmobScript_Banner::BannerShow() {
  AdService& ads = *Svc().ads;
  if (!ads.BannerOnScreen()) ads.Initialize();
  if (DataCtrl::dataCtrl->RemoveAdsItem == 1)
    ads.RemoveAds();
  else
    ads.ShowBanner(BannerPosition::Bottom, BannerType::Smart);
}

void AdmobScript_Banner::BannerOff() { Svc().ads->RemoveAds(); }

TB_SCENE_CONTROLLER("Main", 510, AdmobScript_Banner, adMobBanner)

}  // namespace tb
