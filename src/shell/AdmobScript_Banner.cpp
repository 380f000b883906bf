/*
 * Requests banners from the advert service and makes a strip of the Main scene follow what the
 * service reports. The strip's visibility is never set by the operations themselves: they change
 * the service, and Update copies its state. The strip's text is separate, and a note put there by
 * a control gives way to the advert text through a delayed call.
 */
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
  TB_OPERATION(AdmobScript_Banner, BannerInfoBtn);
  TB_OPERATION(AdmobScript_Banner, BannerCloseBtn);
  TB_OPERATION(AdmobScript_Banner, BannerOpenBtn);
}

void AdmobScript_Banner::Start() {
  AdService& ads = *Svc().ads;
  ads.Initialize();
  BannerShow();
  if (DataCtrl::dataCtrl->RemoveAdsItem == 1) ads.HideBanner();
  ShowBannerText("adsBannerText");
  // Sets the strip's visibility now, after the calls above have settled whether a banner is up.
  Update();
}

void AdmobScript_Banner::Update() {
  // The strip shows what the service shows.
  AdBanner->SetShown(Svc().ads->BannerOnScreen());
}

void AdmobScript_Banner::BannerShow() {
  AdService& ads = *Svc().ads;
  // Initialize runs again only when no banner is up, so repeated requests leave a showing one
  // alone. The rewarded video controller also calls this, at its start and after each request.
  if (!ads.BannerOnScreen()) ads.Initialize();
  if (DataCtrl::dataCtrl->RemoveAdsItem == 1)
    ads.RemoveAds();
  else
    ads.ShowBanner(BannerPosition::Bottom, BannerType::Smart);
}

void AdmobScript_Banner::BannerOff() { Svc().ads->RemoveAds(); }

// Does nothing when the scene has no AdBannerText object or that object has no text part.
void AdmobScript_Banner::ShowBannerText(const char* key) {
  if (SceneObject* text = scene().Find("AdBannerText"); text && text->text)
    text->text->text = Svc().localization->Get(key);
}

void AdmobScript_Banner::TellOnBanner(const char* key) {
  // The strip says it for a few seconds, then shows its advert again.
  ShowBannerText(key);
  Scheduler& s = scene().scheduler();
  // Dropping the pending return restarts the wait: presses at 0 and 2 seconds bring the advert
  // text back at 5 seconds, not at 3. Both calls must use the same name for this to work.
  s.CancelInvoke(this, "BannerTextBack");
  s.Invoke(this, "BannerTextBack", kBannerNoteSeconds, [this] { ShowBannerText("adsBannerText"); });
}

void AdmobScript_Banner::BannerInfoBtn() { TellOnBanner("adsBannerInfo"); }

void AdmobScript_Banner::BannerOpenBtn() { TellOnBanner("adsBannerOpen"); }

void AdmobScript_Banner::BannerCloseBtn() {
  // Closed for now: the next request for a banner (after a rewarded video, or a restart) brings one back.
  Svc().ads->HideBanner();
}

TB_SCENE_CONTROLLER("Main", 510, AdmobScript_Banner, adMobBanner)

}  // namespace tb
