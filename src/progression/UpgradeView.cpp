// The upgrade panel's views: names, infos, prices, colours and the lock cover,
// rebuilt from the player record every frame the panel is shown.
#include "engine/SceneObject.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/UpgradeLines.h"
#include "progression/UpgradeManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

using upgrade::kLines;

namespace {
constexpr Color kWhite{1, 1, 1, 1};  ///< Affordable.
// Light shades with the price's dark rim, so they read on the blue buttons.
constexpr Color kRed{1, 0.45f, 0.42f, 1};   ///< Not affordable.
constexpr Color kGreen{0.45f, 1, 0.5f, 1};  ///< At the cap.

void SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}

void SetColor(SceneObject* obj, const Color& c) {
  if (obj && obj->text) obj->text->color = c;
}

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}
}  // namespace

void UpgradeManager::UpdateUpgradeText() {
  DataCtrl* data = DataCtrl::dataCtrl;
  for (int row = 0; row < kLineCount; ++row) {
    const upgrade::Line& line = kLines[row];
    SetText(NameText[row], Loc(line.nameKey, {NumberText::Pattern(data->*line.level, upgrade::kWhole)}));
    if (AtCap(row)) {
      SetText(InfoText[row], Loc(line.capInfoKey));
    } else {
      const double value = data->*line.value;
      const double step = line.storedStep ? static_cast<double>(data->*line.storedStep) : this->*line.fixedStep;
      SetText(InfoText[row], Loc(line.infoKey, {NumberText::Pattern(value * line.infoScale, line.infoPattern),
                                               NumberText::Pattern((value + step) * line.infoScale, line.infoPattern)}));
    }
    UpdateBtnText(row);
  }
}

void UpgradeManager::UpdateBtnText(int row) {
  const upgrade::Line& line = kLines[row];
  if (AtCap(row)) {
    SetText(BtnText[row], Loc(line.capBtnKey));
    return;
  }
  const double price = line.paidInGems ? this->*line.gemPrice : static_cast<double>(DataCtrl::dataCtrl->*line.goldPrice);
  SetText(BtnText[row], Converter::Convert(price));
}

void UpgradeManager::UpdateAttackBtnText() { UpdateBtnText(kAttack); }
void UpgradeManager::UpdateCriticalBtnText() { UpdateBtnText(kCriticalPower); }
void UpgradeManager::UpdateCriticalProbabilityBtnText() { UpdateBtnText(kCriticalProbability); }

void UpgradeManager::LockImageOnOff() {
  if (LockImage) LockImage->SetShown(DataCtrl::dataCtrl->criticalProbability < maxCriticalNum);
}

void UpgradeManager::UpdateBtnColor() {
  DataCtrl* data = DataCtrl::dataCtrl;
  for (int row = 0; row < kLineCount; ++row) {
    const upgrade::Line& line = kLines[row];
    const bool affordable =
        line.paidInGems ? data->gem >= this->*line.gemPrice : data->gold >= data->*line.goldPrice;
    SetColor(BtnText[row], AtCap(row) ? kGreen : affordable ? kWhite : kRed);
  }
}

void UpgradeManager::UpdateLanguageText() {
  SetText(RibonNameText, Loc("Ingame2"));
  SetText(LockText01, Loc("UpgradeLockText"));
  SetText(LockText02, Loc("UpgradeLockText"));
  for (SceneObject* label : MaxBtnText) SetText(label, Loc("UpgradeMaxBuy"));
}

}  // namespace tb
