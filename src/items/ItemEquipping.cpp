// Equipping: one sword and one costume are worn; the equip button toggles,
// and a worn grade whose last copy is gone is taken off by the refresh.
#include "items/ItemLists.h"
#include "items/ItemManager.h"
#include "shell/AudioManager.h"
#include "shell/PanelOnOffManager.h"
#include "state/ItemData.h"

namespace tb {

using namespace items;

void ItemManager::Equip(int list, int grade) {
  if (grade < 1 || grade >= ItemTotalCount) return;
  if (!(Count(list, grade) > 0)) {
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  Stored<int>& current = ItemData::itemData->*kLists[list].current;
  if (current == grade) {
    current = 0;  // pressing the worn grade takes it off
  } else {
    current = grade;
    PanelOnOffManager::panelOnOffManager->ItemCallIconCheck();
  }
  AudioManager::audioManager->EquipEffectPlay();
}

void ItemManager::UpdateEquipCondition(int list) {
  Stored<int>& current = ItemData::itemData->*kLists[list].current;
  for (int g = 1; g < ItemTotalCount; ++g)
    if (Count(list, g) <= 0 && current == g) current = 0;
}

void ItemManager::UpdateEquipBtn(int list) {
  const GradeListDef& def = kLists[list];
  auto& slots = gradeSlots[list];
  const int worn = ItemData::itemData->*def.current;
  for (int g = 0; g < ItemTotalCount; ++g) {
    GradeSlot& s = slots[g];
    const bool isWorn = g == worn;
    gradeTexts_[list][g].equip.Set(s.EquipBtnText, isWorn, [&] { return Loc(isWorn ? def.equippedKey : def.equipKey); });
    SetButtonLook(s.EquipImage, s.EquipBtnText, false);
  }
  for (int g = 1; g < ItemTotalCount; ++g)
    if (Count(list, g) > 0) SetButtonLook(slots[g].EquipImage, slots[g].EquipBtnText, true);
  if (worn >= 0 && worn < ItemTotalCount) SetTextColor(slots[worn].EquipBtnText, kGreen);
}

}  // namespace tb
