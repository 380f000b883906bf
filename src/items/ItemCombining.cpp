// Combining swords and costumes upward: a fixed number of one grade becomes
// one of the next. One step, every step at once, and for D to AAA a held
// button that combines once per frame from 0.2 s after the press.
#include "engine/Scene.h"
#include "items/ItemLists.h"
#include "items/ItemManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelOnOffManager.h"
#include "shell/ToastKinds.h"
#include "state/ItemData.h"

namespace tb {

using namespace items;

namespace {

StoredNumber& SumOf(int list, int grade) { return (ItemData::itemData->*kLists[list].sum)[grade]; }
StoredNumber& CheckOf(int list, int grade) { return (ItemData::itemData->*kLists[list].check)[grade]; }

/// M has nothing above it: enough copies only earn the toast that says so.
bool TopGrade(int list, int grade) {
  if (grade != kTopGrade) return false;
  if (Count(list, grade) < kCombineCount[grade])
    AudioManager::audioManager->BtnNo02EffectPlay();
  else
    MessageManager::Show(kLists[list].topGradeToast);
  return true;
}

void Combined() {
  PanelOnOffManager::panelOnOffManager->ItemCallIconCheck();
  AudioManager::audioManager->RefineEffectPlay();
}

bool Combinable(int grade) { return grade >= 1 && grade < kTopGrade; }

}  // namespace

std::string ItemManager::ArmingName(int list, int grade) {
  return std::string("IsRefine") + kLists[list].prefix + kGradeSuffix[grade] + "BtnDownTrue";
}

void ItemManager::Refine(int list, int grade) {
  if (TopGrade(list, grade) || !Combinable(grade)) return;
  const int need = kCombineCount[grade];
  if (Count(list, grade) < need) {
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  SumOf(list, grade) = Count(list, grade) - need;
  SumOf(list, grade + 1) = Count(list, grade + 1) + 1;
  CheckOf(list, grade + 1) = 1;
  Combined();
}

void ItemManager::RefineAll(int list, int grade) {
  if (TopGrade(list, grade) || !Combinable(grade)) return;
  const int need = kCombineCount[grade];
  if (Count(list, grade) < need) {
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  const CombineAll result = CombineEverything(Count(list, grade), need);
  SumOf(list, grade) = result.left;
  SumOf(list, grade + 1) = Count(list, grade + 1) + result.made;
  CheckOf(list, grade + 1) = 1;
  Combined();
}

void ItemManager::BindRefineHolds() {
  for (int list = 0; list < 2; ++list)
    for (int g = 1; g <= kHoldGrades; ++g)
      refineHolds[list][g - 1].Bind(*this, ArmingName(list, g), [this, list, g] { Refine(list, g); });
}

void ItemManager::RefineBtnDown(int list, int grade) { refineHolds[list][grade - 1].Down(); }
void ItemManager::RefineBtnDownTrue(int list, int grade) { refineHolds[list][grade - 1].Arm(); }
void ItemManager::RefineBtnUp(int list, int grade) { refineHolds[list][grade - 1].Up(); }

void ItemManager::UpdateRefineUpgradeContinue(int list) {
  // Held buttons combine in grade order, one step each per frame. This runs
  // only while the list's tab is shown; a hold left armed on another tab goes
  // on when its tab comes back, and closing the panel lets every hold go.
  for (HoldRepeat& hold : refineHolds[list]) hold.Tick(true);
}

void ItemManager::UpdateRefineBtn(int list) {
  auto& slots = gradeSlots[list];
  for (int g = 0; g < ItemTotalCount; ++g) {
    GradeSlot& s = slots[g];
    // Our button pictures carry no words, so the caption stays on the button.
    gradeTexts_[list][g].refine.Set(s.RefineBtnText, [] { return Loc("Ingame1"); });
    SetButtonLook(s.RefineImage, s.RefineBtnText, false);
  }
  for (int g = 1; g < ItemTotalCount; ++g)
    if (Count(list, g) >= kCombineCount[g]) SetButtonLook(slots[g].RefineImage, slots[g].RefineBtnText, true);
}

void ItemManager::UpdateRefineAllBtn(int list) {
  auto& slots = gradeSlots[list];
  for (int g = 0; g < ItemTotalCount; ++g) {
    GradeSlot& s = slots[g];
    gradeTexts_[list][g].refineAll.Set(s.RefineAllBtnText, [] { return Loc("CombineAllBtnText"); });
    SetButtonLook(s.RefineAllImage, s.RefineAllBtnText, false, kCombineAllOff);
  }
  for (int g = 1; g < ItemTotalCount; ++g)
    if (Count(list, g) >= kCombineCount[g]) SetButtonLook(slots[g].RefineAllImage, slots[g].RefineAllBtnText, true);
}

}  // namespace tb
