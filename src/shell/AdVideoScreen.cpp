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
int SecondsOf(double secondsLeft) { return static_cast<int>(std::ceil(secondsLeft - 1e-6)); }

/// The same for the video playing (0 when none plays).
int SecondsShown() {
  auto video = Svc().ads->VideoShown();
  return video ? SecondsOf(video->secondsLeft) : 0;
}

}  // namespace

Instance<AdVideoScreen> AdVideoScreen::adVideoScreen{"AdVideoScreen"};

AdVideoScreen::AdVideoScreen() = default;

AdVideoScreen::~AdVideoScreen() {
  // A video still playing when the scene goes is given up, not paid later.
  if (Svc().ads) Svc().ads->AbandonVideo();
}

void AdVideoScreen::Awake() {
  Scene& s = scene();
  AdVideoPanel = &s.Get("AdVideoPanel");
  AdVideoAdvertiser = &s.Get("AdVideoAdvertiser");
  AdVideoCountdown = &s.Get("AdVideoCountdown");
  AdVideoCloseText = &s.Get("AdVideoCloseText");
  TB_OPERATION(AdVideoScreen, CloseBtn);
  s.RegisterField("AdVideoScreen.secondsLeft", [] { return std::to_string(SecondsShown()); });
  Refresh();
}

void AdVideoScreen::Update() { Refresh(); }

void AdVideoScreen::CloseBtn() {
  Svc().ads->CloseVideo();
  Refresh();
}

void AdVideoScreen::Refresh() {
  const auto video = Svc().ads->VideoShown();
  AdVideoPanel->SetShown(video.has_value());
  if (!video) return;
  const Localization& loc = *Svc().localization;
  const int seconds = SecondsOf(video->secondsLeft);
  countdownText_.Set(AdVideoCountdown, seconds, [&] { return loc.Get("adsVideoCountdown", {std::to_string(seconds)}); });
  const std::string& advertiser = video->advertiser;
  advertiserText_.Set(AdVideoAdvertiser, advertiser, [&] { return loc.Get("adsVideoAdvertiser", {advertiser}); });
  closeText_.Set(AdVideoCloseText, [&] { return loc.Get("adsVideoClose"); });
}

TB_SCENE_CONTROLLER("Main", 540, AdVideoScreen, adVideoScreen)

}  // namespace tb
