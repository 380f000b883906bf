#include "shell/AdVideoScreen.h"

#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AdService.h"
#include "platform/Localization.h"
#include "platform/Services.h"

namespace tb {

namespace {

/// Whole seconds left, counted up: 5 for the first second of the video, 1 for the last.
int SecondsShown() { return static_cast<int>(std::ceil(Svc().ads->videoSecondsLeft() - 1e-6)); }

}  // namespace

AdVideoScreen* AdVideoScreen::adVideoScreen = nullptr;

AdVideoScreen::AdVideoScreen() = default;

AdVideoScreen::~AdVideoScreen() {
  if (adVideoScreen != this) return;
  adVideoScreen = nullptr;
  if (Svc().ads) Svc().ads->AbandonVideo();
}

void AdVideoScreen::Awake() {
  adVideoScreen = this;
  Scene& s = scene();
  AdVideoPanel = &s.Get("AdVideoPanel");
  AdVideoAdvertiser = &s.Get("AdVideoAdvertiser");
  AdVideoCountdown = &s.Get("AdVideoCountdown");
  AdVideoCloseText = &s.Get("AdVideoCloseText");
  TB_OPERATION(AdVideoScreen, CloseBtn);
  s.RegisterField("AdVideoScreen.secondsLeft", [] { return std::to_string(SecondsShown()); });
  Refresh();
}

void AdVideoScreen::Update() {
  Svc().ads->Update(Scene::kFrameStep);
  Refresh();
}

void AdVideoScreen::CloseBtn() {
  Svc().ads->CloseVideo();
  Refresh();
}

void AdVideoScreen::Refresh() {
  const AdService& ads = *Svc().ads;
  AdVideoPanel->SetShown(ads.videoPlaying());
  if (!ads.videoPlaying()) return;
  const Localization& loc = *Svc().localization;
  if (AdVideoCountdown->text)
    AdVideoCountdown->text->text = loc.Get("adsVideoCountdown", {std::to_string(SecondsShown())});
  if (AdVideoAdvertiser->text) AdVideoAdvertiser->text->text = loc.Get("adsVideoAdvertiser", {ads.videoAdvertiser()});
  if (AdVideoCloseText->text) AdVideoCloseText->text->text = loc.Get("adsVideoClose");
}

TB_SCENE_CONTROLLER("Main", 540, AdVideoScreen)

}  // namespace tb
