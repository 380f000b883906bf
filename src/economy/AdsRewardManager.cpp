#include "economy/AdsRewardManager.h"

#include "battle/ClickScreen.h"
#include "battle/UIManager.h"
#include "economy/AdsRewardLines.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "progression/GoldSwordManager.h"
#include "shell/AdmobScript_RewardVideo.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelRegistry.h"
#include "shell/SecondAdsScript.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"

namespace tb {

namespace {

constexpr int kBossAdsKind = 5;      ///< The boss result's fivefold advert.

DataCtrl& Data() { return *DataCtrl::dataCtrl; }

}  // namespace

Instance<AdsRewardManager> AdsRewardManager::adsRewardManager{"AdsRewardManager"};

AdsRewardManager::AdsRewardManager() = default;

AdsRewardManager::~AdsRewardManager() = default;

void AdsRewardManager::Awake() {
  FindViews();
  PanelRegistry::Register(*this, {.name = "AdsPanel"});
  RegisterOperations();
  scene().RegisterField("AdsRewardManager.adsGemReward", [this] { return std::to_string(adsGemReward); });
}

void AdsRewardManager::RegisterOperations() {
  TB_OPERATION(AdsRewardManager, AdsGemBtn);
  TB_OPERATION(AdsRewardManager, AdsAttack5Btn);
  TB_OPERATION(AdsRewardManager, AdsGold5Btn);
  TB_OPERATION(AdsRewardManager, AdsAutoTouchBtn);
  TB_OPERATION(AdsRewardManager, SecondAdsGemBtn);
  TB_OPERATION(AdsRewardManager, SecondAdsAttack5Btn);
  TB_OPERATION(AdsRewardManager, SecondAdsGold5Btn);
  TB_OPERATION(AdsRewardManager, SecondAdsAutoTouchBtn);
  TB_OPERATION(AdsRewardManager, CloseAdsResultPanel);
}

void AdsRewardManager::Start() {
  // An advert cut off by the end of the last run pays nothing now.
  Data().adsKind = 0;
  AdsStartCheck();
}

void AdsRewardManager::Update() {
  UpdateBtnImageText();
  // The panels' labels are read off the records and the language; panels
  // close on input, which always follows a presented frame.
  if (!scene().presenting()) return;
  const bool panelShown = AdsPanel->ShownInHierarchy();
  if (panelShown) UpdateAdsBtnText();
  // The result can open over the battle screen too (a video asked for there), with its button labelled.
  if (panelShown || AdsResultPanel->ShownInHierarchy()) UpdateLanguageText();
}

// ---- Requests.

bool AdsRewardManager::GoldSwordRuns() {
  const GoldSwordManager* gs = GoldSwordManager::goldSwordManager;
  return gs && gs->isGoldsword == 1;
}

void AdsRewardManager::SilenceForAdvert() {
  DataCtrl& d = Data();
  AudioManager::audioManager->AudioMainPause();
  if (d.isEffectSoundOn == 1) d.isEffectSound = 0;
}

void AdsRewardManager::AdsGemBtn() {
  DataCtrl& d = Data();
  if (GoldSwordRuns()) {
    MessageManager::Show(toast::kGoldSwordRunning);
    return;
  }
  if (d.adsGemRemainTime > 0) {
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  d.adsKind = AdsRewardLines::Of(Gem).adsKind;
  SilenceForAdvert();
  AdmobScript_RewardVideo::admobScript_RewardVideo->OnBtnViewAdClicked();
  adsGemReward = Svc().random->Range(kGemRewardMin, kGemRewardMax + 1);
}

void AdsRewardManager::BuffRequest(Reward r) {
  DataCtrl& d = Data();
  const AdsRewardLines::Line& line = AdsRewardLines::Of(r);
  const bool owned = d.*line.item == 1;
  // A running buff can be neither extended nor restarted.
  if (d.*line.remain > 0 || owned) {
    if (owned) MessageManager::Show(line.ownedToast);
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  if (GoldSwordRuns()) {
    MessageManager::Show(toast::kGoldSwordRunning);
    return;
  }
  d.adsKind = line.adsKind;
  SilenceForAdvert();
  AdmobScript_RewardVideo::admobScript_RewardVideo->OnBtnViewAdClicked();
}

void AdsRewardManager::AdsAttack5Btn() { BuffRequest(Attack); }
void AdsRewardManager::AdsGold5Btn() { BuffRequest(Gold); }
void AdsRewardManager::AdsAutoTouchBtn() { BuffRequest(AutoTouch); }

void AdsRewardManager::SecondAdsGemBtn() {
  DataCtrl& d = Data();
  if (d.adsGemRemainTime > 0) return;
  d.adsKind = AdsRewardLines::Of(Gem).adsKind;
  SecondAdsSend();
  adsGemReward = Svc().random->Range(kGemRewardMin, kGemRewardMax + 1);
}

void AdsRewardManager::SecondBuffRequest(Reward r) {
  DataCtrl& d = Data();
  const AdsRewardLines::Line& line = AdsRewardLines::Of(r);
  const bool owned = d.*line.item == 1;
  if (d.*line.remain <= 0 && !owned) {
    d.adsKind = line.adsKind;
    SecondAdsSend();
  } else if (owned) {
    MessageManager::Show(line.ownedToast);
  }
}

void AdsRewardManager::SecondAdsAttack5Btn() { SecondBuffRequest(Attack); }
void AdsRewardManager::SecondAdsGold5Btn() { SecondBuffRequest(Gold); }
void AdsRewardManager::SecondAdsAutoTouchBtn() { SecondBuffRequest(AutoTouch); }

void AdsRewardManager::SecondAdsSend() {
  SecondAdsScript& second = *SecondAdsScript::secondAdsScript;
  if (Data().adsKind <= 4)
    second.ShowRewardedAd();
  else if (Data().adsKind == kBossAdsKind)
    second.ShowBossRewardedAd();
}

// ---- Completion and result panel.

void AdsRewardManager::AdsResultPanelOn() {
  DataCtrl& d = Data();
  const int kind = d.adsKind;
  if (kind == kBossAdsKind) {
    // The boss advert silenced the effects too; they come back as after any
    // reward (asked for first: ending the fight clears adsKind).
    SoundPlay();
    UIManager::uiManager->BossAdsRewardResult();
    return;
  }
  if (kind < 0 || kind > kBossAdsKind) return;

  d.adsSum = d.adsSum + 1;
  AdsResultPanel->SetShown(true);
  if (kind >= 1) Grant(static_cast<Reward>(kind - 1));
  SoundPlay();
  d.adsKind = 0;
}

void AdsRewardManager::Grant(Reward r) {
  DataCtrl& d = Data();
  const Localization& loc = *Svc().localization;
  const AdsRewardLines::Line& line = AdsRewardLines::Of(r);
  std::string result;
  switch (r) {
    case Gem:
      // The text shows the very amount that is added.
      result = loc.Get(line.resultKey, {std::to_string(adsGemReward)});
      d.gem = d.gem + adsGemReward;
      break;
    case Attack: d.adsAttckBuff = 5; break;
    case Gold: d.adsGoldBuff = 5; break;
    case AutoTouch: ClickScreen::clickScreen->isAuto = true; break;
    case kRewardCount: return;
  }
  if (r != Gem) result = loc.Get(line.resultKey);
  if (AdsResultText->text) AdsResultText->text->text = result;
  d.*line.remain = kBuffSeconds;
  StartCountdown(r);
}

void AdsRewardManager::CloseAdsResultPanel() {
  AdsResultPanel->SetShown(false);
  adsGemReward = 0;
  AudioManager::audioManager->GemReceivePlay();
  AudioManager::audioManager->PanelOnEffectPlay();
}

// ---- Sound around an advert.

void AdsRewardManager::SoundPlay() {
  const DataCtrl& d = Data();
  if (d.adsKind <= 0) return;
  Scheduler& s = scene().scheduler();
  if (d.isBGM == 1) s.Invoke(this, "BGMOn", kSoundBackDelay, [this] { BGMOn(); });
  if (d.isEffectSoundOn == 1) s.Invoke(this, "EffectOn", kSoundBackDelay, [this] { EffectOn(); });
}

void AdsRewardManager::BGMOn() { AudioManager::audioManager->AudioMainUnPause(); }

void AdsRewardManager::EffectOn() { Data().isEffectSound = 1; }

// ---- Countdowns.

void AdsRewardManager::AdsStartCheck() {
  DataCtrl& d = Data();
  StartCountdown(Gem);
  // With its item owned a buff is permanent: no countdown, no time left, ×5 for good.
  for (Reward r : {Attack, Gold, AutoTouch}) {
    const AdsRewardLines::Line& line = AdsRewardLines::Of(r);
    if (d.*line.item == 0) {
      StartCountdown(r);  // with no time left this ends the buff at once
    } else if (d.*line.item == 1) {
      StopCountdown(r);
      d.*line.remain = 0;
      if (r == Attack) d.adsAttckBuff = 5;
      if (r == Gold) d.adsGoldBuff = 5;
    }
  }
}

void AdsRewardManager::StartCountdown(Reward r) {
  StopCountdown(r);
  scene().scheduler().StartRoutine(this, AdsRewardLines::Of(r).routine, CountDown(r));
}

void AdsRewardManager::StopCountdown(Reward r) { scene().scheduler().StopRoutine(this, AdsRewardLines::Of(r).routine); }

Routine AdsRewardManager::CountDown(Reward r) {
  // The seconds are stored at every step: a buff carries on after a restart
  // where it stopped, and time passes only while the game runs.
  Stored<int> DataCtrl::*remain = AdsRewardLines::Of(r).remain;
  while (Data().*remain > 0) {
    co_await WaitSeconds{1};
    Data().*remain = Data().*remain - 1;
  }
  EndOf(r);
}

void AdsRewardManager::EndOf(Reward r) {
  switch (r) {
    case Attack: Data().adsAttckBuff = 1; break;
    case Gold: Data().adsGoldBuff = 1; break;
    case AutoTouch: ClickScreen::clickScreen->isAuto = false; break;
    case Gem:
    case kRewardCount: break;
  }
}

Routine AdsRewardManager::AdsGemRemainTime() { return CountDown(Gem); }
Routine AdsRewardManager::AdsAttackBuffTime() { return CountDown(Attack); }
Routine AdsRewardManager::AdsGoldBuffTime() { return CountDown(Gold); }
Routine AdsRewardManager::AdsAutoTouchTime() { return CountDown(AutoTouch); }

TB_SCENE_CONTROLLER("Main", 500, AdsRewardManager, adsRewardManager)

}  // namespace tb
