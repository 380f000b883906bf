#include "progression/AchieveManager.h"

#include "engine/Scene.h"
#include "shell/AudioManager.h"
#include "state/DataCtrl.h"

namespace tb {

using achieve::kLines;

AchieveManager* AchieveManager::achieveManager = nullptr;

AchieveManager::AchieveManager() = default;

AchieveManager::~AchieveManager() {
  if (achieveManager == this) achieveManager = nullptr;
}

void AchieveManager::Awake() {
  achieveManager = this;
  FindViews();
  RegisterOperations();
}

void AchieveManager::FindViews() {
  Scene& s = scene();
  for (int i = 0; i < kLineCount; ++i) {
    const std::string n = std::to_string(i);
    AchieveSlider[i] = &s.Get("AchieveSlider" + n);
    SliderText[i] = &s.Get("AchieveSliderText" + n);
    AchieveLockImage[i] = &s.Get("AchieveLockImage" + n);
    AchieveName[i] = &s.Get("AchieveName" + n);
    RewardText[i] = &s.Get("AchieveRewardText" + n);
    if (SceneObject& icon = s.Get("AchieveIcon" + n); icon.picture) icon.picture->sprite = kLines[i].icon;
  }
  AchievePlayTimeBtnText = RewardText[kLineCount - 1];
  if (AchievePlayTimeBtnText->text) rewardFontSize_ = static_cast<float>(AchievePlayTimeBtnText->text->fontSize);
  CallIconForAchieve = &s.Get("CallIconForAchieve");
  CallIconForAchieveOnMenuBar = &s.Get("CallIconForAchieveOnMenuBar");
  AchievePanel = &s.Get("AchievePanel");
}

void AchieveManager::RegisterOperations() {
  Scene& s = scene();
  for (int i = 0; i < kLineCount; ++i) {
    const std::string hold = std::string("AchieveManager.IsGetRewardAchieve") + kLines[i].holdName;
    s.Register(std::string("AchieveManager.GetRewardAchieve") + kLines[i].claimName, [this, i] { Claim(i); });
    s.Register(hold + "BtnDown", [this, i] { BtnDown(i); });
    s.Register(hold + "BtnDownTrue", [this, i] { BtnDownTrue(i); });
    s.Register(hold + "BtnUp", [this, i] { BtnUp(i); });
  }
  TB_OPERATION(AchieveManager, GetRewardContinueFalse);
  s.RegisterArrayField("AchieveManager.GetRewardBtnDown", kLineCount,
                       [this](int i) { return std::string(GetRewardBtnDown[i] ? "1" : "0"); });
}

void AchieveManager::Start() { GetRewardBtnDown.fill(false); }

void AchieveManager::Update() {
  if (AchievePanel->ShownInHierarchy()) {
    UpdateUpdateAchieveSlider();
    UpdateAchieveLockImage();
    UpdateGetAchieveReward();
    UpdateLanguageText();
  } else {
    // A hold never survives the panel closing.
    GetRewardContinueFalse();
  }
  UpdateCallIconForAchieve();
}

bool AchieveManager::Claimable(int line) {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  return d.*kLines[line].progress >= d.*kLines[line].threshold;
}

void AchieveManager::Claim(int line) {
  if (!Claimable(line)) return;  // the lock already says so
  DataCtrl& d = *DataCtrl::dataCtrl;
  const achieve::Line& l = kLines[line];
  const double threshold = d.*l.threshold;
  d.gem = d.gem + achieve::GemsFor(l, threshold);
  d.*l.threshold = achieve::NextThreshold(l, threshold);
  AudioManager::audioManager->GemReceivePlay();
}

std::string AchieveManager::ArmingName(int line) {
  return std::string("IsGetRewardAchieve") + kLines[line].holdName + "BtnDownTrue";
}

void AchieveManager::BtnDown(int line) {
  const std::string name = ArmingName(line);
  scene().scheduler().CancelInvoke(this, name);
  scene().scheduler().Invoke(this, name, kHoldDelay, [this, line] { BtnDownTrue(line); });
}

void AchieveManager::BtnDownTrue(int line) { GetRewardBtnDown[line] = true; }

void AchieveManager::BtnUp(int line) {
  GetRewardBtnDown[line] = false;
  scene().scheduler().CancelInvoke(this, ArmingName(line));
}

void AchieveManager::UpdateGetAchieveReward() {
  for (int i = 0; i < kLineCount; ++i)
    if (GetRewardBtnDown[i]) Claim(i);
}

void AchieveManager::GetRewardContinueFalse() {
  // An arming still pending would set the line repeating once the panel is back.
  for (int i = 0; i < kLineCount; ++i) BtnUp(i);
}

}  // namespace tb
