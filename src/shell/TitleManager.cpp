/*
 * Runs the title scene on two tracks: a routine steps through logos, title and prompt on timed
 * waits, while Update drives the opening fade and the back key. Awake has to come first, since it
 * sets the language and fills the object pointers that Start and the routine use. The prompt's
 * visibility links the sequence to input: TouchToStart does nothing until the routine has shown
 * it, nor while isUpgrade is set.
 */
#include "shell/TitleManager.h"

#include <algorithm>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/AdService.h"
#include "platform/AudioService.h"
#include "sync/GooglePlayServiceManager.h"
#include "sync/PlayCloudDataManager.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SoundLog.h"
#include "state/Stored.h"

namespace tb {

namespace {

// A label object without a text part is skipped silently.
void SetText(SceneObject* label, const std::string& text) {
  if (label->text) label->text->text = text;
}

// The title has no audio controller of its own: its three sources play
// straight through the audio service, and the sound log hears them by name.
void Effect(const char* source, const char* operation) {
  Svc().audio->PlayEffect(source);
  Svc().sounds->Played(operation);
}

}  // namespace

// Inside the class this member's name hides the Instance template, which is why the header has to
// write tb::Instance for the type.
Instance<TitleManager> TitleManager::Instance{"TitleManager"};

TitleManager::TitleManager() = default;

TitleManager::~TitleManager() = default;

void TitleManager::Awake() {
  Device& device = *Svc().device;
  device.SetResolution(1080, 1920, false);
  device.SetTargetFrameRate(60);
  device.SetNeverSleep(true);
  // The table itself was loaded and checked when the game started.
  RestoreLanguage();

  Scene& s = scene();
  SplashContainer = &s.Get("SplashContainer");
  Logo1Screen = &s.Get("Logo1Screen");
  Logo2Screen = &s.Get("Logo2Screen");
  Logo2Image = &s.Get("Logo2Image");
  FadeIn = &s.Get("FadeIn");
  TitleText = &s.Get("TitleText");
  TouchText = &s.Get("TouchText");
  UpgradePopup = &s.Get("UpgradePopup");
  WarningText = &s.Get("WarningText");
  UpdateText = &s.Get("UpdateText");
  UpdateOkText = &s.Get("UpdateOkText");

  TB_OPERATION(TitleManager, TouchToStart);
  TB_OPERATION(TitleManager, SystemLanguageSetting);
  s.RegisterField("TitleManager.isUpgrade", [this] { return std::string(isUpgrade ? "1" : "0"); });
}

void TitleManager::Start() {
  SplashContainer->SetShown(true);
  Logo1Screen->SetShown(true);
  ActiveUpgradePopup(false);
  FadeIn->SetShown(true);
  // Set before FadeStep, which measures from it. The call then gives t = 0, so the overlay starts
  // fully opaque without waiting for the first Update.
  fadeStart_ = scene().time();
  FadeStep();
  TitleText->SetShown(false);
  TouchText->SetShown(false);

  scene().scheduler().StartRoutine(this, "TextAppear", TextAppear());
  UpdateWarningText();
  SetText(UpdateOkText, Svc().localization->Get("UpdateOkText"));
  Svc().ads->Initialize();

  Svc().audio->PlayMusic(kTitleMusic);
  Svc().sounds->Played("BGMTitlePlay");
}

void TitleManager::Update() {
  if (scene().backPressed()) Svc().device->Quit();
  FadeStep();
}

void TitleManager::FadeStep() {
  if (!FadeIn->shown() || !FadeIn->picture) return;
  // With kFadeSeconds at 0.5, 0.125 s into the fade gives t = 0.25 and alpha 0.75. From 0.5 s on
  // the clamp holds alpha at 0 and the overlay is hidden, so the check above ends later calls at
  // once.
  const double t = (scene().time() - fadeStart_) / kFadeSeconds;
  FadeIn->picture->color.a = static_cast<float>(std::clamp(1.0 - t, 0.0, 1.0));
  if (t >= 1) FadeIn->SetShown(false);
}

// Suspends at each wait while Update keeps running. The waits add up to 2.5 + 2.5 + 1.0 = 6
// seconds before a touch can start the game.
Routine TitleManager::TextAppear() {
  co_await WaitSeconds{kLogoSeconds};

  Logo1Screen->SetShown(false);
  Logo2Screen->SetShown(true);
  Logo2Image->SetShown(true);
  co_await WaitSeconds{kLogoSeconds};

  SplashContainer->SetShown(false);
  TitleText->SetShown(true);
  if (TitleText->picture)
    TitleText->picture->sprite = Svc().localization->Language() == "Korean" ? "TitleText" : "TitleEngText";
  Effect(kTitleEffect, "TitleEffectPlay");
  co_await WaitSeconds{kTitleSeconds};

  TouchText->SetShown(true);
  SetText(TouchText, Svc().localization->Get("Menu.Startnote"));
}

void TitleManager::TouchToStart() {
  if (isUpgrade || !TouchText->ShownInHierarchy()) return;

  SetText(TouchText, Svc().localization->Get("Menu.Loading"));
  Svc().audio->StopMusic(kTitleMusic);
  Svc().sounds->Played("BGMTitleStop");
  Effect(kTouchEffect, "TouchEffectPlay");

  PlayCloudDataManager& cloud = PlayCloudDataManager::Instance();
  cloud.InitiatePlayGames();
  cloud.Login();
  GooglePlayServiceManager::GoogleLoginInit();

  Svc().device->LoadScene("Main");
}

// Popup and flag change together here; showing the popup object directly would leave isUpgrade
// false and let a touch start the game behind it.
void TitleManager::ActiveUpgradePopup(bool active) {
  UpgradePopup->SetShown(active);
  isUpgrade = active;
}

void TitleManager::UpdatePopupText() {
  SetText(UpdateText, Svc().localization->Get("Setting19", {Svc().device->DisplayName()}));
}

void TitleManager::UpdateWarningText() { SetText(WarningText, Svc().localization->Get("UpdateWarningText")); }

void TitleManager::SetLocalization(const std::string& language) {
  if (!Svc().localization->SetLanguage(language)) LogLine("title: the texts have no language \"" + language + "\"");
}

void TitleManager::SystemLanguageSetting() {
  SetLocalization(Svc().device->SystemLanguage() == "Korean" ? "Korean" : "English");
}

void TitleManager::RestoreLanguage() {
  static constexpr const char* kLanguageKey = "LANGUAGE_KEY";
  if (StoredValue::Has(kLanguageKey)) {
    const std::string stored = StoredValue::ReadText(kLanguageKey, "");
    // Calls SetLanguage directly rather than SetLocalization, because the result decides whether
    // to stop here or fall through to the device's language.
    if (Svc().localization->SetLanguage(stored)) return;
    LogLine("title: the stored language \"" + stored + "\" is not one of the texts'; following the device");
  }
  SystemLanguageSetting();
}

TB_SCENE_CONTROLLER("Title", 100, TitleManager, Instance)

}  // namespace tb
