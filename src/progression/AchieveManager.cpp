/*
 * Runs the achievement panel: wires ten rows of views to the table in kLines, registers their
 * claim and hold operations by name, and turns claims into gems. Awake finds the views and
 * registers the operations; after that Update drives the panel each frame. Taps and held buttons
 * both end in Claim, which reads progress and threshold from the player record through the table's
 * member pointers, so the record is the only state that decides what can be claimed. The row views
 * filled here are what the drawing methods write to.
 */
#include "progression/AchieveManager.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "engine/ViewBinding.h"
#include "shell/AudioManager.h"
#include "shell/PanelRegistry.h"
#include "state/DataCtrl.h"

namespace tb {

using achieve::kLines;

Instance<AchieveManager> AchieveManager::achieveManager{"AchieveManager"};

namespace {

using L = AchieveManager::LineViews;
// Pairs each row object's name pattern with the LineViews member it fills; a new member needs an
// entry here or its pointer stays null.
constexpr ViewName<L> kLineViews[] = {
    {"AchieveSlider{i}", &L::AchieveSlider},      {"AchieveSliderText{i}", &L::SliderText},
    {"AchieveLockImage{i}", &L::AchieveLockImage}, {"AchieveName{i}", &L::AchieveName},
    {"AchieveRewardText{i}", &L::RewardText},     {"AchieveIcon{i}", &L::Icon},
    {"AchieveBtn{i}", &L::ClaimBtn},
};

std::string ClaimOperation(int line) { return std::string("AchieveManager.GetRewardAchieve") + kLines[line].claimName; }
std::string HoldOperation(int line) { return std::string("AchieveManager.IsGetRewardAchieve") + kLines[line].holdName; }

}  // namespace

AchieveManager::AchieveManager() = default;

AchieveManager::~AchieveManager() = default;

void AchieveManager::Awake() {
  FindViews();
  RegisterOperations();
  // A hold never survives the panel closing.
  PanelRegistry::Register(*this, {.name = "AchievePanel",
                                  .titleKey = "AchieveRibbonNameText",
                                  .onClose = [this] { GetRewardContinueFalse(); }});
}

void AchieveManager::FindViews() {
  Scene& s = scene();
  AchievePanel = &s.Get("AchievePanel");
  BindRows(s, *AchievePanel, kLineViews, lines);
  for (int i = 0; i < kLineCount; ++i) {
    LineViews& v = lines[i];
    if (v.Icon->picture) v.Icon->picture->sprite = kLines[i].icon;
    // The rows share one template; each claim button takes its line's operations here.
    if (v.ClaimBtn->button) {
      v.ClaimBtn->button->onClick = ClaimOperation(i);
      v.ClaimBtn->button->onDown = HoldOperation(i) + "BtnDown";
      v.ClaimBtn->button->onUp = HoldOperation(i) + "BtnUp";
    }
  }
  AchievePlayTimeBtnText = lines[kLineCount - 1].RewardText;
  // Must be read before the first view update, which overwrites the label's size with the smaller
  // one once the pay reaches 100 gems.
  if (AchievePlayTimeBtnText->text) rewardFontSize_ = static_cast<float>(AchievePlayTimeBtnText->text->fontSize);
  CallIconForAchieve = &s.Get("CallIconForAchieve");
  CallIconForAchieveOnMenuBar = &s.Get("CallIconForAchieveOnMenuBar");
}

void AchieveManager::RegisterOperations() {
  Scene& s = scene();
  for (int i = 0; i < kLineCount; ++i) {
    const std::string hold = HoldOperation(i);
    // Drops the "AchieveManager." prefix, since the bound name goes with the controller itself,
    // while the scene operations below register under the full name.
    GetRewardBtnDown[i].Bind(*this, hold.substr(hold.find('.') + 1) + "BtnDownTrue", [this, i] { Claim(i); });
    s.Register(ClaimOperation(i), [this, i] { Claim(i); });
    s.Register(hold + "BtnDown", [this, i] { BtnDown(i); });
    s.Register(hold + "BtnDownTrue", [this, i] { BtnDownTrue(i); });
    s.Register(hold + "BtnUp", [this, i] { BtnUp(i); });
  }
  TB_OPERATION(AchieveManager, GetRewardContinueFalse);
  s.RegisterArrayField("AchieveManager.GetRewardBtnDown", kLineCount,
                       [this](int i) { return std::string(GetRewardBtnDown[i].armed() ? "1" : "0"); });
}

void AchieveManager::Start() { GetRewardContinueFalse(); }

void AchieveManager::Update() {
  const bool presenting = scene().presenting();
  if (AchievePanel->ShownInHierarchy()) {
    // The bars, texts and titles are read off the records; the locks cover
    // the claim buttons (what a tap hits) and the held claims repeat on every frame.
    if (presenting) UpdateUpdateAchieveSlider();
    UpdateAchieveLockImage();
    UpdateGetAchieveReward();
    if (presenting) UpdateLanguageText();
  } else {
    // A hold never survives the panel closing.
    GetRewardContinueFalse();
  }
  // Runs with the panel open or closed, and after the held claims, so the icons judge the
  // thresholds those claims have just moved.
  UpdateCallIconForAchieve(presenting);
}

bool AchieveManager::Claimable(int line) {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  // Reaching the threshold exactly is enough: 20 against 20 can be claimed.
  return d.*kLines[line].progress >= d.*kLines[line].threshold;
}

void AchieveManager::Claim(int line) {
  // Held claims rely on this check to stop paying: with progress 35 and threshold 10, a level line
  // pays at 10, 20 and 30, then rests at 40.
  if (!Claimable(line)) return;  // the lock already says so
  DataCtrl& d = *DataCtrl::dataCtrl;
  const achieve::Line& l = kLines[line];
  // Taken before the record changes, because pay and successor both depend on the old value: play
  // time at 600 pays 10 gems and moves to 1800, whose own pay is 30.
  const double threshold = d.*l.threshold;
  d.gem = d.gem + achieve::GemsFor(l, threshold);
  d.*l.threshold = achieve::NextThreshold(l, threshold);
  AudioManager::audioManager->GemReceivePlay();
}

void AchieveManager::BtnDown(int line) { GetRewardBtnDown[line].Down(); }

void AchieveManager::BtnDownTrue(int line) { GetRewardBtnDown[line].Arm(); }

void AchieveManager::BtnUp(int line) { GetRewardBtnDown[line].Up(); }

void AchieveManager::UpdateGetAchieveReward() {
  for (HoldRepeat& h : GetRewardBtnDown) h.Tick(true);
}

void AchieveManager::GetRewardContinueFalse() {
  // Pending armings go too: one firing later would set the line repeating once the panel is back.
  for (HoldRepeat& h : GetRewardBtnDown) h.Up();
}

TB_SCENE_CONTROLLER("Main", 810, AchieveManager, achieveManager)

}  // namespace tb
