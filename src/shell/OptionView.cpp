// The options panel's labels, the exit dialog's texts, the screen saver's
// clock and the gacha-count text, refreshed every frame while shown.
#include "engine/Scene.h"
#include "platform/Clock.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "shell/OptionManager.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

namespace {

void SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

}  // namespace

const std::array<OptionManager::Label, 17> OptionManager::kLabels = {{
    {"OptionPanelTitleText", "SettingTitle"},  // the ribbon's title
    {"SaveText", "Setting5"},
    {"LoadText", "Setting7"},
    {"CloudInfoText", "Setting8"},
    {"CuponFieldText", "Setting9"},
    {"CuponOKText", "ResultBtnText"},
    {"CuponInfoText", "Setting10"},
    {"AttendanveBtnText", "Setting11"},
    {"ScreenSaverBtnText", "Setting12"},
    {"ReviewText", "Setting18"},
    {"ExitText", "Setting6"},
    {"KorBtnText", "option.Korean"},
    {"EngBtnText", "option.English"},
    {"IDBtnText", "option.PlayerId"},
    {"ExportText", "option.Export"},  // the save file (SaveFileManager)
    {"ImportText", "option.Import"},
    {"FileInfoText", "option.FileInfo"},
}};

/// The grant and update panels' fixed texts: the panel that shows them, the view, the key.
constexpr struct {
  const char* panel;
  const char* view;
  const char* key;
} kPopupTexts[] = {
    {"BugHackRewardPanel", "BugHackInfoText", "option.ItemGrantTitle"},
    {"BugHackRewardPanel", "BugHackBodyText", "option.ItemGrantInfo"},
    {"BugHackRewardPanel", "BugHackCheckBtnText", "option.ItemGrantCheck"},
    {"BugHackRewardPanel", "BugHackCloseBtnText", "ResultBtnText"},
    {"AdsSumRewardPanel", "AdsSumTitleText", "option.AdsGrantTitle"},
    {"UpdateInfoPanel", "UpdateInfoTitleText", "option.UpdateInfoTitle"},
    {"UpdateInfoPanel", "UpdateInfoText", "option.UpdateInfo"},
    {"UpdateInfoPanel", "UpdateInfoCloseBtnText", "ResultBtnText"},
};

void OptionManager::UpdatePopupTexts() {
  for (std::size_t i = 0; i < std::size(kPopupTexts); ++i)
    if (popupTexts_[i].first->shown()) SetText(popupTexts_[i].second, Loc(kPopupTexts[i].key));
}

void OptionManager::FindLabels() {
  Scene& s = scene();
  for (std::size_t i = 0; i < kLabels.size(); ++i) labelObjs_[i] = &s.Get(kLabels[i].view);
  static_assert(std::size(kPopupTexts) == kPopupTextCount);
  for (std::size_t i = 0; i < std::size(kPopupTexts); ++i)
    popupTexts_[i] = {&s.Get(kPopupTexts[i].panel), &s.Get(kPopupTexts[i].view)};
  BGMBtnText = &s.Get("BGMBtnText");
  EffectSoundBtnText = &s.Get("EffectSoundBtnText");
  HitEffectBtnText = &s.Get("HitEffectBtnText");
}

void OptionManager::UpdateLabels() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  SetText(BGMBtnText, Loc(d.isBGM != 0 ? "Setting2" : "Setting1"));
  SetText(EffectSoundBtnText, Loc(d.isEffectSound != 0 ? "Setting4" : "Setting3"));
  // Only 0 and 1 have a label; any other stored value leaves the last one.
  const int hit = d.isHitEffect;
  if (hit == 0 || hit == 1) SetText(HitEffectBtnText, Loc(hit == 0 ? "Setting13" : "Setting14"));
  for (std::size_t i = 0; i < kLabels.size(); ++i) SetText(labelObjs_[i], Loc(kLabels[i].key));
}

void OptionManager::UpdateExitTexts() {
  SetText(ExitInfoText, Loc("ExitInfoText"));
  SetText(NoText, Loc("ExitNoText"));
  SetText(OkText, Loc("ExitOkText"));
}

void OptionManager::UpdateScreenSaverText() {
  SetText(ScreenSaverText, Loc("Setting17", {Svc().device->DisplayName(), Svc().clock->NowText()}));
}

void OptionManager::UpdateRewardItemCheckText() {
  SetText(RewardItemCheckText,
          Loc("Setting16", {NumberText::Pattern(DataCtrl::dataCtrl->gachaSum, "{0:#,###0}")}));
}

void OptionManager::Update() {
  // Closing the window leaves the game the way the exit dialog's OK does.
  if (scene().closeRequested()) {
    ExitOKBtn();
    return;
  }
  // The rest is labels read off the records and the language (their dialogs
  // close on input, which always follows a presented frame).
  if (!scene().presenting()) return;
  if (ExitPanel->ShownInHierarchy()) UpdateExitTexts();
  if (OptionPanel->shown()) {
    UpdateLabels();
    if (ScreenSaver->shown()) UpdateScreenSaverText();
  }
  if (MyRewardItemCheckPanel->ShownInHierarchy()) UpdateRewardItemCheckText();
  UpdatePopupTexts();
}

}  // namespace tb
