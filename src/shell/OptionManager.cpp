#include "shell/OptionManager.h"

#include <string>

#include "battle/UIManager.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "progression/DeongeonManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelOnOffManager.h"
#include "shell/PanelRegistry.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "sync/CloudSaveLoadManager.h"

namespace tb {

namespace {

constexpr const char* kLanguageKey = "LANGUAGE_KEY";

AudioManager& Audio() { return *AudioManager::audioManager; }
void Click() { Audio().ArrowEffectPlay(); }

/// Leaving the dialog either way also closes whatever panel was open under it.
void CloseAllPanels() {
  if (PanelOnOffManager* p = PanelOnOffManager::panelOnOffManager) p->AllPanelOff();
}

}  // namespace

Instance<OptionManager> OptionManager::optionManager{"OptionManager"};

OptionManager::OptionManager() = default;

OptionManager::~OptionManager() = default;

void OptionManager::Awake() {
  Scene& s = scene();
  // The settings write their own ribbon title (OptionView.cpp).
  OptionPanel = &s.Get("OptionPanel");
  PanelRegistry::Register(*this, {.name = "OptionPanel"});
  ExitPanel = &s.Get("ExitPanel");
  ExitInfoText = &s.Get("ExitInfoText");
  NoText = &s.Get("NoText");
  OkText = &s.Get("OkText");
  ScreenSaver = &s.Get("ScreenSaver");
  ScreenSaverText = &s.Get("ScreenSaverText");
  inputField = &s.Get("inputField");
  BugHackRewardPanel = &s.Get("BugHackRewardPanel");
  AdsSumRewardPanel = &s.Get("AdsSumRewardPanel");
  MyRewardItemCheckPanel = &s.Get("MyRewardItemCheckPanel");
  UpdateInfoPanel = &s.Get("UpdateInfoPanel");
  AdsSumInfoText = &s.Get("AdsSumInfoText");
  AdsSumRewardBtnText = &s.Get("AdsSumRewardBtnText");
  RewardItemCheckText = &s.Get("RewardItemCheckText");
  FindLabels();
  RegisterOperations();
}

void OptionManager::RegisterOperations() {
  TB_OPERATION(OptionManager, BGMOnOffBtn);
  TB_OPERATION(OptionManager, EffectSoundOnOffBtn);
  TB_OPERATION(OptionManager, HitEffectOnOff);
  TB_OPERATION(OptionManager, KorBtn);
  TB_OPERATION(OptionManager, EngBtn);
  TB_OPERATION(OptionManager, SaveBtn);
  TB_OPERATION(OptionManager, ReviewBtn);
  TB_OPERATION(OptionManager, CafeBtn);
  TB_OPERATION(OptionManager, ScreenSaverBtn);
  TB_OPERATION(OptionManager, ScreenSaveOff);
  TB_OPERATION(OptionManager, ExitBtn);
  TB_OPERATION(OptionManager, ExitOKBtn);
  TB_OPERATION(OptionManager, ExitCancleBtn);
  TB_OPERATION(OptionManager, CancleBtn);
  TB_OPERATION(OptionManager, IDCheck);
  TB_OPERATION(OptionManager, CuponApplyBtn);
  TB_OPERATION(OptionManager, CuponOK);
  TB_OPERATION(OptionManager, CuponNo);
  TB_OPERATION(OptionManager, GiveGemItemCheck);
  TB_OPERATION(OptionManager, GiveGemAdsCheck);
  TB_OPERATION(OptionManager, OpenMyRewardItemCheckPanel);
  TB_OPERATION(OptionManager, CloseBugHackRewardPanel);
  TB_OPERATION(OptionManager, CloseAdsSumRewardPanel);
  TB_OPERATION(OptionManager, CloseUpdateInfoPanel);
}

void OptionManager::Start() {
  // Effects an unfinished advert silenced come back with the next start.
  DataCtrl& d = *DataCtrl::dataCtrl;
  const int preference = d.isEffectSoundOn;
  if (preference == 0 || preference == 1) d.isEffectSound = preference;
  // The compensations for players of earlier versions are looked at once, at the first start
  // of this version; each check marks itself done whatever it found.
  GiveGemItemCheck();
  GiveGemAdsCheck();
}

// ---- Switches

void OptionManager::BGMOnOffBtn() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const int on = d.isBGM;
  if (on == 0) {
    d.isBGM = 1;
    Audio().AudioMainPlay();
  } else if (on == 1) {
    d.isBGM = 0;
    Audio().AudioMainStop();
    Audio().AudioBossStop();
  }
  Click();
}

void OptionManager::EffectSoundOnOffBtn() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const int on = d.isEffectSound;
  if (on == 0) {
    d.isEffectSound = 1;
    d.isEffectSoundOn = 1;
  } else if (on == 1) {
    d.isEffectSound = 0;
    d.isEffectSoundOn = 0;
  }
  Click();
}

void OptionManager::HitEffectOnOff() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const int on = d.isHitEffect;
  if (on == 0)
    d.isHitEffect = 1;
  else if (on == 1)
    d.isHitEffect = 0;
  Click();
}

// ---- Languages

void OptionManager::SetLanguage(int setting, const char* language) {
  DataCtrl::dataCtrl->LanguageSetting = setting;
  Svc().localization->SetLanguage(language);
  Svc().store->SetString(kLanguageKey, language);
  // Texts written once rather than every frame follow the new language now.
  if (DeongeonManager* hunt = DeongeonManager::deongeonManager) hunt->MonsterNameInfoSetting();
  if (ItemData* items = ItemData::itemData) items->UpdateItemData();
  if (UIManager* ui = UIManager::uiManager) ui->UpdateLanguageText();
  Click();
}

// ---- Save, review, café, screen saver

void OptionManager::SaveBtn() {
  Click();
  Svc().store->Save();
  // The same button copies the progress to the cloud; the cloud save's own messages
  // end with the saved toast. A scene without it has saved on the device only.
  if (CloudSaveLoadManager* cloud = CloudSaveLoadManager::cloudSaveLoadManager) {
    cloud->CloudSaveBtn();
    return;
  }
  MessageManager::Show(toast::kSaved);
}

std::string OptionManager::ReviewUrl(std::string_view storePage, std::string_view packageIdentifier) {
  if (storePage.empty()) return {};
  std::string url(storePage);
  url += url.find('?') == std::string::npos ? "?id=" : "&id=";
  url += packageIdentifier;
  return url;
}

void OptionManager::ReviewBtn() {
  Click();
  const KeyInfo* info = FindKey(kStorePageKey);
  const std::string page = StoredValue::ReadText(kStorePageKey, info ? info->textDefault : "");
  const std::string url = ReviewUrl(page, Svc().device->PackageIdentifier());
  if (url.empty()) {
    LogLine("review: no store page is set (storePageUrl); nothing to open");
    return;
  }
  Svc().device->OpenURL(url);
}

void OptionManager::CafeBtn() { Click(); }

void OptionManager::ScreenSaverBtn() {
  ScreenSaver->SetShown(true);
  Audio().GemReceivePlay();
}

void OptionManager::ScreenSaveOff() { ScreenSaver->SetShown(false); }

// ---- The exit dialog

void OptionManager::ExitBtn() {
  Click();
  ExitPanel->SetShown(true);
}

void OptionManager::ExitOKBtn() {
  Click();
  ExitPanel->SetShown(false);
  CloseAllPanels();
  // Every value is already in the store; this forces it onto the disk before the app goes.
  Svc().store->Save();
  Svc().device->Quit();
}

void OptionManager::ExitCancleBtn() {
  Click();
  ExitPanel->SetShown(false);
  CloseAllPanels();
}

void OptionManager::CancleBtn() {
  ExitCancleBtn();
  MessageManager::Show(toast::kExitCancelled);
}

// ---- Id

void OptionManager::IDCheck() { MessageManager::Show(toast::kPlayerId); }

TB_SCENE_CONTROLLER("Main", 710, OptionManager, optionManager)

}  // namespace tb
