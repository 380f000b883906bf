/*
 * Mirrors the advert service's current video onto a cover in the Main scene. Awake looks up the
 * scene objects, and from then on Update asks the service again and Refresh turns the answer into
 * visibility and texts. What the texts should say waits in asked_, so a frame that is not
 * presented makes no text and loses no request.
 */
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
  // With 4.2 seconds left the result is 5. The 1e-6 taken off before rounding up keeps a
  // floating-point leftover such as 4.0000001 from showing as 5.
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
  Refresh(true);
}

void AdVideoScreen::Update() { Refresh(scene().presenting()); }

void AdVideoScreen::CloseBtn() {
  Svc().ads->CloseVideo();
  // Refreshing here lets the cover follow the service at once instead of at the next Update.
  Refresh(scene().presenting());
}

void AdVideoScreen::Refresh(bool presenting) {
  auto video = Svc().ads->VideoShown();
  AdVideoPanel->SetShown(video.has_value());
  if (video) {
    asked_.seconds = SecondsOf(video->secondsLeft);
    asked_.advertiser = std::move(video->advertiser);
    asked_.due = true;
  }
  // due stays set through frames that are not presented, so the next presented one still makes the
  // texts, even if the video has ended by then.
  if (!presenting || !asked_.due) return;
  asked_.due = false;
  const Localization& loc = *Svc().localization;
  const int seconds = asked_.seconds;
  countdownText_.Set(AdVideoCountdown, seconds, [&] { return loc.Get("adsVideoCountdown", {std::to_string(seconds)}); });
  const std::string& advertiser = asked_.advertiser;
  advertiserText_.Set(AdVideoAdvertiser, advertiser, [&] { return loc.Get("adsVideoAdvertiser", {advertiser}); });
  closeText_.Set(AdVideoCloseText, [&] { return loc.Get("adsVideoClose"); });
}

TB_SCENE_CONTROLLER("Main", 540, AdVideoScreen, adVideoScreen)

}  // namespace tb
