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

// Objects that are null or carry no text component are skipped, so a view that was not found costs
// nothing but its colour.
void SetColor(SceneObject* obj, const Color& c) {
  if (obj && obj->text) obj->text->color = c;
}

// The arguments are views, not copies: what they point at must outlive the call. Temporaries built
// inside the call expression, as the callers here do, last until it ends.
std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}
}  // namespace

void UpgradeManager::UpdateUpgradeText() {
  DataCtrl* data = DataCtrl::dataCtrl;
  for (int row = 0; row < kLineCount; ++row) {
    const upgrade::Line& line = kLines[row];
    const double level = data->*line.level;
    nameTexts_[row].Set(NameText[row], level,
                        [&] { return Loc(line.nameKey, {NumberText::Pattern(level, upgrade::kWhole)}); });
    // At the cap, value and step are passed as 0, since the capped text shows neither and the memo
    // then sees the same inputs each frame.
    const bool atCap = AtCap(row);
    const double value = atCap ? 0 : static_cast<double>(data->*line.value);
    // A line with a storedStep reads its step from the player record; the others read it from this
    // manager's own field named by fixedStep.
    const double step =
        atCap ? 0 : line.storedStep ? static_cast<double>(data->*line.storedStep) : this->*line.fixedStep;
    infoTexts_[row].Set(InfoText[row], atCap, value, step, [&] {
      if (atCap) return Loc(line.capInfoKey);
      // The step is added before scaling, so both numbers share one unit: value 1 with step 0.01
      // gives 1 and 1.01, each times infoScale.
      return Loc(line.infoKey, {NumberText::Pattern(value * line.infoScale, line.infoPattern),
                                NumberText::Pattern((value + step) * line.infoScale, line.infoPattern)});
    });
    UpdateBtnText(row);
  }
}

void UpgradeManager::UpdateBtnText(int row) {
  const upgrade::Line& line = kLines[row];
  const bool atCap = AtCap(row);
  const double price =
      atCap ? 0 : line.paidInGems ? this->*line.gemPrice : static_cast<double>(DataCtrl::dataCtrl->*line.goldPrice);
  // The notation flag is among the memo's inputs because switching it can change the text while
  // the price stands still.
  btnTexts_[row].Set(BtnText[row], atCap, price, Converter::scienceNotation,
                     [&] { return atCap ? Loc(line.capBtnKey) : Converter::Convert(price); });
}

void UpgradeManager::UpdateAttackBtnText() { UpdateBtnText(kAttack); }
void UpgradeManager::UpdateCriticalBtnText() { UpdateBtnText(kCriticalPower); }
void UpgradeManager::UpdateCriticalProbabilityBtnText() { UpdateBtnText(kCriticalProbability); }

// The comparison is strict: with a cap of 1000, a chance of 999 keeps the cover and 1000 removes
// it.
void UpgradeManager::LockImageOnOff() {
  if (LockImage) LockImage->SetShown(DataCtrl::dataCtrl->criticalProbability < maxCriticalNum);
}

void UpgradeManager::UpdateBtnColor() {
  DataCtrl* data = DataCtrl::dataCtrl;
  for (int row = 0; row < kLineCount; ++row) {
    const upgrade::Line& line = kLines[row];
    // Holding exactly the price counts as affordable: 10 gems turn a 10-gem line white. The cap is
    // tested first below, so a finished line is green whatever the player holds.
    const bool affordable =
        line.paidInGems ? data->gem >= this->*line.gemPrice : data->gold >= data->*line.goldPrice;
    SetColor(BtnText[row], AtCap(row) ? kGreen : affordable ? kWhite : kRed);
  }
}

void UpgradeManager::UpdateLanguageText() {
  // Labels, keys and labelTexts_ are matched by index, so a change of order must be made in both
  // arrays. Keys repeat where two objects show the same wording.
  SceneObject* const labels[kLabelCount] = {RibonNameText, LockText01, LockText02, MaxBtnText[0], MaxBtnText[1]};
  static constexpr const char* kKeys[kLabelCount] = {"Ingame2", "UpgradeLockText", "UpgradeLockText", "UpgradeMaxBuy",
                                                     "UpgradeMaxBuy"};
  for (int i = 0; i < kLabelCount; ++i) labelTexts_[i].Set(labels[i], [i] { return Loc(kKeys[i]); });
}

}  // namespace tb
