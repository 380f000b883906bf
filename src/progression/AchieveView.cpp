// The achievement panel's views: bars, progress texts, locks, titles and the
// two call icons, kept up with the player record every frame (a text is made
// again only when the language or what it shows changes).
#include <optional>

#include "engine/SceneObject.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/AchieveManager.h"
#include "shell/PanelOnOffManager.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

using achieve::kLines;
using achieve::Shape;

namespace {

constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kGreen{0, 1, 0, 1};  ///< A chance at its cap.
constexpr int kLaterRewardFontSize = 43;  ///< "x 100" is one digit longer than the labels before it.
constexpr const char* kWhole = "{0:#,###0}";

void SetColor(SceneObject* obj, const Color& color) {
  if (obj && obj->text) obj->text->color = color;
}

std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

/// A chance at its cap is green; every other line white.
Color LineColor(const achieve::Line& line, double progress) {
  return line.shape == Shape::Probability && progress >= achieve::kProbabilityCap ? kGreen : kWhite;
}

std::string LineText(const achieve::Line& line, double progress, double threshold) {
  switch (line.shape) {
    case Shape::Level:
      return achieve::LevelText(progress, threshold);
    case Shape::Probability:
      if (progress < achieve::kProbabilityCap) return achieve::ProbabilityText(progress, threshold);
      return Loc("menu1");
    case Shape::Kills:
      return Loc("achive1", {NumberText::Pattern(progress, kWhole), NumberText::Pattern(threshold, kWhole)});
    case Shape::Count:
      return Loc("achive2", {NumberText::Pattern(progress, kWhole), NumberText::Pattern(threshold, kWhole)});
    case Shape::PlayTime: {
      const achieve::PlayTimeText t = achieve::PlayTimeTextFor(progress, threshold);
      if (t.argCount == 1) return Loc(t.key, {t.args[0]});
      if (t.argCount == 2) return Loc(t.key, {t.args[0], t.args[1]});
      return Loc(t.key, {t.args[0], t.args[1], t.args[2]});
    }
  }
  return {};
}

}  // namespace

void AchieveManager::UpdateUpdateAchieveSlider() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  for (int i = 0; i < kLineCount; ++i) {
    const achieve::Line& line = kLines[i];
    const double progress = d.*line.progress;
    const double threshold = d.*line.threshold;
    const achieve::Bar bar = achieve::BarFor(line, progress, threshold);
    LineViews& v = lines[i];
    if (SceneObject* s = v.AchieveSlider; s->slider) {
      s->slider->minValue = 0;
      s->slider->maxValue = static_cast<float>(bar.max);
      s->slider->value = static_cast<float>(bar.value);
    }
    sliderText_[i].Set(v.SliderText, progress, threshold, [&] { return LineText(line, progress, threshold); });
    SetColor(v.SliderText, LineColor(line, progress));
    if (v.RewardText != AchievePlayTimeBtnText)
      rewardText_[i].Set(v.RewardText, [&] { return "x " + std::to_string(line.gems); });
  }
  if (AchievePlayTimeBtnText && AchievePlayTimeBtnText->text) {
    const double threshold = d.achievePlayTime;
    playTimeRewardText_.Set(AchievePlayTimeBtnText, threshold, [&] { return achieve::PlayTimeRewardLabel(threshold); });
    const bool later = achieve::GemsFor(kLines[kLineCount - 1], threshold) >= 100;
    AchievePlayTimeBtnText->text->fontSize = later ? kLaterRewardFontSize : static_cast<int>(rewardFontSize_);
  }
}

void AchieveManager::UpdateAchieveLockImage() {
  for (int i = 0; i < kLineCount; ++i)
    lines[i].AchieveLockImage->SetShown(!Claimable(i));
}

void AchieveManager::UpdateCallIconForAchieve(bool presenting) {
  const auto anyClaimable = [this] {
    for (int i = 0; i < kLineCount; ++i)
      if (Claimable(i)) return true;
    return false;
  };
  // The menu bar's icon stays on after the rewards are taken; only opening
  // the more-options column (where the achievement button is) puts it out.
  // It remembers, so it is kept on every frame; once on it asks nothing.
  const SceneObject* more = PanelOnOffManager::panelOnOffManager->MoreOptionBtns;
  std::optional<bool> any;
  if (more && more->shown())
    CallIconForAchieveOnMenuBar->SetShown(false);
  else if (!CallIconForAchieveOnMenuBar->shown()) {
    any = anyClaimable();
    if (*any) CallIconForAchieveOnMenuBar->SetShown(true);
  }
  if (presenting) CallIconForAchieve->SetShown(any ? *any : anyClaimable());
}

void AchieveManager::UpdateLanguageText() {
  for (int i = 0; i < kLineCount; ++i)
    nameText_[i].Set(lines[i].AchieveName, [i] { return Loc("AchieveName" + std::to_string(i)); });
}

}  // namespace tb
