#include "progression/GoldSwordManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/GameShape.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

namespace {

constexpr const char* kTimeAttack = "GoldSowrdTimeAttack";
constexpr int kGoldSwordTimeKind = 6;  ///< The GoldSwordTime accessory.
constexpr int kMaxAccessoryLevel = shape::kAccessoryLevelMax;

/// The button's height: rows by whether auto touch is owned, then by how many
/// of the two ×5 items are owned (each owned item adds a buff button above it).
struct ButtonHeight {
  float withAdsAutoTouch, otherwise;
};
constexpr ButtonHeight kButtonHeights[2][3] = {
    {{200, 353}, {303, 460}, {420, 576}},  // no auto touch item: its advert button sits above too
    {{200, 200}, {303, 303}, {420, 420}},  // auto touch owned: no advert button for it
};

constexpr Color kBright{1, 1, 1, 1};
constexpr float kGlowAlphaLow = 0.2f, kGlowAlphaHigh = 0.34f;
constexpr Color kFaded{1, 1, 1, 0.5f};

}  // namespace

Instance<GoldSwordManager> GoldSwordManager::goldSwordManager{"GoldSwordManager"};

GoldSwordManager::GoldSwordManager() = default;

GoldSwordManager::~GoldSwordManager() = default;

void GoldSwordManager::Awake() {
  Scene& s = scene();
  GoldSwordImage = &s.Get("GoldSwordImage");
  GoldSwordBtnPos = &s.Get("GoldSwordBtnPos");
  GoldSwordText = &s.Get("GoldSwordText");
  GoldSwordGlow = s.Find("GoldSwordGlow");
  if (GoldSwordBtnPos->picture) buttonBack_ = GoldSwordBtnPos->picture->color;
  TB_OPERATION(GoldSwordManager, GoldSwordMode);
  s.RegisterField("GoldSwordManager.isGoldsword", [this] { return std::to_string(isGoldsword); });
  s.RegisterField("GoldSwordManager.goldSwordTouchMax", [this] { return NumberText::Shortest(goldSwordTouchMax); });
  s.RegisterField("GoldSwordManager.GoldSwordBtnPos", [this] {
    return NumberText::Shortest(GoldSwordBtnPos->localPosition.x) + "," + NumberText::Shortest(GoldSwordBtnPos->localPosition.y);
  });
}

void GoldSwordManager::Start() {
  // The bonus never survives a restart; the gauge points themselves are kept in the store.
  isGoldsword = 0;
  goldSwordTouchMax = 500;
  GoldSwordBtnPosSetting();
}

void GoldSwordManager::Update() {
  GoldSwordBtnPosSetting();  // where the button is: what a tap hits
  const bool presenting = scene().presenting();
  if (presenting) {
    UpdateGoldSwordImage();
    UpdateGoldSwordBtnColor();
  }
  UpdateGoldSwordMoment(presenting);
}

int GoldSwordManager::SecondsLeft() const {
  if (isGoldsword != 1) return 0;
  const float step = DrainPerStep();
  if (step <= 0) return 0;
  const double steps = std::ceil(static_cast<double>(DataCtrl::dataCtrl->goldSwordTouchCount) / step);
  return static_cast<int>(std::ceil(steps * kDrainSeconds - 1e-9));
}

void GoldSwordManager::UpdateGoldSwordMoment(bool presenting) {
  const bool running = isGoldsword == 1;
  if (!running && !presenting) return;
  // A slow pulse, twice a second at its brightest.
  const float pulse = 0.5f + 0.5f * static_cast<float>(std::sin(scene().time() * 2 * 3.14159265358979));
  // The glow keeps the pulse of the bonus's last frame when it goes out, so it follows every frame of the run.
  if (GoldSwordGlow) {
    GoldSwordGlow->SetShown(running);
    if (running && GoldSwordGlow->picture) GoldSwordGlow->picture->color.a = kGlowAlphaLow + (kGlowAlphaHigh - kGlowAlphaLow) * pulse;
  }
  if (!presenting) return;
  const Localization& loc = *Svc().localization;
  const int secondsLeft = running ? SecondsLeft() : 0;
  goldSwordText_.Set(GoldSwordText, running, secondsLeft, [&] {
    return running ? std::to_string(secondsLeft) + loc.Get("Sec") : loc.Get("goldSwordName");
  });
  if (GoldSwordBtnPos->picture) GoldSwordBtnPos->picture->color = running ? Color{1, 0.7f + 0.2f * pulse, 0.15f, 1} : buttonBack_;
}

void GoldSwordManager::GoldSwordMode() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  if (d.isBoss == 1) {
    MessageManager::Show(toast::kBossFight);
    return;
  }
  if (isGoldsword == 1) return;
  if (d.goldSwordTouchCount < goldSwordTouchMax) {
    MessageManager::Show(toast::kGoldSwordNotCharged);
    return;
  }
  isGoldsword = 1;
  AudioManager& audio = *AudioManager::audioManager;
  audio.AudioMainPause();
  audio.GoldSwordBGMPlay();
  scene().scheduler().StopRoutine(this, kTimeAttack);
  scene().scheduler().StartRoutine(this, kTimeAttack, GoldSowrdTimeAttack());
  audio.GachaRareEffectPlay();
}

float GoldSwordManager::DrainPerStep() const {
  int level = ItemData::itemData->AccessoryLevel(kGoldSwordTimeKind);
  if (level < 0 || level > kMaxAccessoryLevel) {
    // Past level 20 a step would drain nothing and the bonus would never end.
    if (Svc().log)
      Svc().log->Once("goldsword-time-level", "stored GoldSwordTime accessory level " + std::to_string(level) +
                                                  " is outside 0..10; the drain uses the nearest level");
    level = std::clamp(level, 0, kMaxAccessoryLevel);
  }
  // Single precision throughout, as the gauge is kept: 5 points a step at
  // level 0, a twentieth less per level.
  const float rate = 0.01f - 0.0005f * static_cast<float>(level);
  return goldSwordTouchMax * rate;
}

Routine GoldSwordManager::GoldSowrdTimeAttack() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  while (d.goldSwordTouchCount > 0) {
    d.goldSwordTouchCount = d.goldSwordTouchCount - DrainPerStep();
    co_await WaitSeconds{kDrainSeconds};
  }
  EndGoldSword();
}

void GoldSwordManager::EndGoldSword() {
  // The last step may overshoot below zero: the gauge starts again from empty.
  DataCtrl::dataCtrl->goldSwordTouchCount = 0.f;
  isGoldsword = 0;
  AudioManager& audio = *AudioManager::audioManager;
  audio.AudioMainUnPause();
  audio.GoldSwordBGMStop();
}

void GoldSwordManager::UpdateGoldSwordImage() {
  if (GoldSwordImage->picture)
    GoldSwordImage->picture->fillAmount = DataCtrl::dataCtrl->goldSwordTouchCount / goldSwordTouchMax;
}

void GoldSwordManager::UpdateGoldSwordBtnColor() {
  const bool usable = isGoldsword == 1 || DataCtrl::dataCtrl->goldSwordTouchCount >= goldSwordTouchMax;
  if (GoldSwordImage->picture) GoldSwordImage->picture->color = usable ? kBright : kFaded;
}

float GoldSwordManager::ButtonY(bool autoTouchItem, int buffItemsOwned, bool adsAutoTouchRunning) {
  const ButtonHeight& h = kButtonHeights[autoTouchItem ? 1 : 0][std::clamp(buffItemsOwned, 0, 2)];
  return adsAutoTouchRunning ? h.withAdsAutoTouch : h.otherwise;
}

void GoldSwordManager::GoldSwordBtnPosSetting() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const int owned = (d.attack5BuffItem == 1 ? 1 : 0) + (d.gold5BuffItem == 1 ? 1 : 0);
  GoldSwordBtnPos->localPosition = {kButtonX, ButtonY(d.autoTouchItem == 1, owned, d.adsAutoTouchRemainTime > 0)};
}

TB_SCENE_CONTROLLER("Main", 210, GoldSwordManager, goldSwordManager)

}  // namespace tb
