// The hunting panel of DeongeonManager: area pages, names and rewards, locks
// and their texts, the select buttons.
#include <string>

#include "battle/MonsterData.h"
#include "engine/Scene.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "shell/AudioManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"

namespace tb {

namespace {

const Color kSelectedColor{0.45f, 1, 0.5f, 1};  ///< The stage being fought: a light green, rimmed, to read on blue.
const Color kSelectableColor{1, 1, 1, 1};  ///< Any other stage: white.

std::string Numbered(const char* prefix, int n) { return prefix + std::to_string(n); }

std::string Text(std::string_view key, std::initializer_list<std::string_view> args = {}) {
  return Svc().localization->Get(key, args);
}

void SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}

/// The area (1 to 5) a stage lies in.
int AreaOf(int stage, int perArea) { return stage <= perArea ? 1 : (stage + perArea - 1) / perArea; }

}  // namespace

void DeongeonManager::FindViews() {
  Scene& s = scene();
  for (int a = 0; a < MaxDungeonStage; ++a) MonsterLv[a] = &s.Get(Numbered("MonsterLv", a + 1));
  MonsterPanel = &s.Get("MonsterPanel");
  DeongeonNameText = &s.Get("DeongeonNameText");
  NameText = &s.Get("NameText");
  BindRows(s, *MonsterPanel, kSlotViews, slot);
}

bool DeongeonManager::PanelShown() const { return MonsterPanel->shown(); }

void DeongeonManager::SetLocked(int i, bool locked) {
  slot[i].LockImage->SetShown(locked);
  slot[i].SelectBtn->SetShown(!locked);
}

void DeongeonManager::MonsterNameInfoSetting() {
  const MonsterData* monsters = MonsterData::monsterData;
  for (int n = 1; n <= DungeonTotalCount; ++n) {
    int i = n - 1;
    monsterName[i] = Text(Numbered("Monster", n));
    bossmonsterName[i] = Text(Numbered("BossMonster", n));
    monsterInfo[i] = Text("myinfo9", {Converter::Convert(monsters->reward[i])});
    SetText(slot[i].MonsterNameText, monsterName[i]);
    SetText(slot[i].MonsterInfoText, monsterInfo[i]);
  }
}

void DeongeonManager::Setting() {
  monsterStageLv = AreaOf(DataCtrl::dataCtrl->stageLv, stageMaxMonsterCount);
  AllLockImageOn();
  MonsterNameInfoSetting();
  ShowMonsterInfo();
}

void DeongeonManager::NextMonsterLvBtn() {
  if (monsterStageLv < MaxDungeonStage) ++monsterStageLv;
  ShowMonsterInfo();
  AudioManager::audioManager->ArrowEffectPlay();
}

void DeongeonManager::PreMonsterLvBtn() {
  if (monsterStageLv > 1) --monsterStageLv;
  ShowMonsterInfo();
  AudioManager::audioManager->ArrowEffectPlay();
}

void DeongeonManager::ShowMonsterInfo() {
  if (!PanelShown()) return;
  UpdateMonsterPanel();
  UpdateLockImageOnOff();
  UpdateLockImageMonsterName();
  UpdateLockText();
  UpdateSelectBtnText();
  UpdateLanguageText();
}

void DeongeonManager::UpdateMonsterPanel() {
  for (int a = 0; a < MaxDungeonStage; ++a) MonsterLv[a]->SetShown(a + 1 == monsterStageLv);
  SetText(DeongeonNameText, Text(Numbered("stage", monsterStageLv)));
}

void DeongeonManager::UpdateLockImageOnOff() {
  int stageLv = DataCtrl::dataCtrl->stageLv;
  // Slot i holds stage i + 1: locked while that stage is above the highest one reached.
  for (int i = 1; i < DungeonTotalCount; ++i) SetLocked(i, i >= stageLv);
}

void DeongeonManager::UpdateLockImageMonsterName() {
  int stageLv = DataCtrl::dataCtrl->stageLv;
  // A stored stageLv outside 1..50 (never written by the game) names nothing rather than reading past the table.
  monsterNameForLockImage = stageLv >= 1 && stageLv <= DungeonTotalCount ? monsterName[stageLv - 1] : std::string();
}

void DeongeonManager::UpdateLockText() {
  int stageLv = DataCtrl::dataCtrl->stageLv;
  const std::string beatBoss = Text("deongeon1", {monsterNameForLockImage});
  for (int i = 1; i < DungeonTotalCount; ++i) {
    // Area k + 1 asks for area k to be finished first while the player has not reached its end.
    int k = i / stageMaxMonsterCount;
    bool previousAreaOpen = k >= 1 && stageLv <= k * stageMaxMonsterCount;
    SetText(slot[i].LockText, previousAreaOpen ? Text("deongeon2", {Text(Numbered("stage", k))}) : beatBoss);
  }
}

void DeongeonManager::UpdateSelectBtnText() {
  int current = DataCtrl::dataCtrl->currentStage;
  const std::string selected = Text("menu16"), select = Text("menu17");
  for (int i = 0; i < DungeonTotalCount; ++i) {
    bool isCurrent = i == current - 1;
    SetText(slot[i].SelectBtnText, isCurrent ? selected : select);
    if (slot[i].SelectBtnText->text) slot[i].SelectBtnText->text->color = isCurrent ? kSelectedColor : kSelectableColor;
  }
}

void DeongeonManager::UpdateLanguageText() { SetText(NameText, Text("HuntRibbonNameText")); }

void DeongeonManager::AllLockImageOn() {
  SetLocked(0, false);  // the first stage is always open
  for (int i = 1; i < DungeonTotalCount; ++i) SetLocked(i, true);
}

void DeongeonManager::TestAll() {
  monsterStageLv = MaxDungeonStage;
  UpdateMonsterPanel();
  for (int i = 0; i < DungeonTotalCount; ++i) SetLocked(i, false);
}

}  // namespace tb
