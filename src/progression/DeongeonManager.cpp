#include "progression/DeongeonManager.h"

#include "battle/MonsterData.h"
#include "battle/UIManager.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/CloudService.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/GoldSwordManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/PanelRegistry.h"
#include "shell/ToastKinds.h"
#include "state/DataCtrl.h"

namespace tb {

Instance<DeongeonManager> DeongeonManager::deongeonManager{"DeongeonManager"};

DeongeonManager::DeongeonManager() = default;

DeongeonManager::~DeongeonManager() = default;

void DeongeonManager::Awake() {
  FindViews();
  // The hunting grounds rebuild their pages from the reached stage each time they open.
  PanelRegistry::Register(*this, {.name = "MonsterPanel", .onOpen = [this] { Setting(); }});
  RegisterOperations();
  RegisterFields();
}

void DeongeonManager::RegisterOperations() {
  TB_OPERATION(DeongeonManager, NextMonsterLvBtn);
  TB_OPERATION(DeongeonManager, PreMonsterLvBtn);
  TB_OPERATION(DeongeonManager, BossBtn);
  TB_OPERATION(DeongeonManager, RunAwayBtn);
  TB_OPERATION(DeongeonManager, TestAll);
  TB_OPERATION(DeongeonManager, OnClickCheatBossBtn);
  scene().RegisterInt("DeongeonManager.SelectMonsterStage", [this](int n) { SelectMonsterStage(n); });
}

void DeongeonManager::RegisterFields() {
  scene().RegisterField("DeongeonManager.monsterStageLv", [this] { return std::to_string(monsterStageLv); });
  scene().RegisterField("DeongeonManager.bossCoolTimeMax", [this] { return std::to_string(bossCoolTimeMax); });
  scene().RegisterField("DeongeonManager.monsterNameForLockImage", [this] { return monsterNameForLockImage; });
  scene().RegisterArrayField("DeongeonManager.monsterName", DungeonTotalCount, [this](int i) { return monsterName[i]; });
  scene().RegisterArrayField("DeongeonManager.bossmonsterName", DungeonTotalCount,
                             [this](int i) { return bossmonsterName[i]; });
  scene().RegisterArrayField("DeongeonManager.monsterInfo", DungeonTotalCount, [this](int i) { return monsterInfo[i]; });
}

void DeongeonManager::Start() {
  bossCoolTimeMax = 60;
  // A boss fight never survives a restart.
  DataCtrl::dataCtrl->isBoss = 0;
  AllLockImageOn();
  MonsterNameInfoSetting();
}

void DeongeonManager::BossBtn() {
  DataCtrl* data = DataCtrl::dataCtrl;
  if (data->bossCoolTime > 0) {
    AudioManager::audioManager->BtnNo02EffectPlay();
    return;
  }
  // The golden sword's gold rain and a boss clock do not mix.
  if (GoldSwordManager::goldSwordManager->isGoldsword == 1) {
    MessageManager::Show(toast::kGoldSwordRunning);
    return;
  }
  data->isBoss = 1;
  AudioManager::audioManager->BossGoEffectPlay();
  MonsterData::monsterData->StageMonsterSetting();
  UIManager* ui = UIManager::uiManager;
  ui->StageUISetting();
  ui->PlayerPosScaleSetting();
  ui->remainTime = UIManager::kTimeAttackSeconds;
  ui->StartTimeAttack();
  AudioManager::audioManager->AudioMainStop();
  AudioManager::audioManager->AudioBossPlay();
}

void DeongeonManager::RunAwayBtn() {
  DataCtrl* data = DataCtrl::dataCtrl;
  // The same button leads out of the dragon hunt; that hunt has no clock, no
  // reward and no cool-down to start.
  if (data->isBoss != 1) {
    if (DragonManager::dragonManager) DragonManager::dragonManager->EndHunt();
    return;
  }
  data->isBoss = 0;
  MonsterData::monsterData->StageMonsterSetting();
  UIManager* ui = UIManager::uiManager;
  ui->StageUISetting();
  ui->StopTimeAttack();
  ui->ResultBtnAllOff();
  // Whatever the outcome, the next challenge waits out the cool-down.
  data->bossCoolTime = bossCoolTimeMax;
  ui->StartBossCoolTime();
  ui->PlayerPosScaleSetting();
  data->adsKind = 0;
  ReportStageAchievement();
}

void DeongeonManager::ReportStageAchievement() {
  int stageLv = DataCtrl::dataCtrl->stageLv;
  const char* id = stageLv > 30   ? achievement_clear_stage_30
                   : stageLv > 20 ? achievement_clear_stage_20
                   : stageLv > 10 ? achievement_clear_stage_10
                                  : nullptr;
  if (id && Svc().cloud) Svc().cloud->ReportProgress(id, 100);
}

void DeongeonManager::SelectMonsterStage(int nStage) {
  // Buttons pass 1 to 50; anything else would index past the stage tables.
  if (nStage < 1 || nStage > DungeonTotalCount) {
    LogLine("DeongeonManager: no stage " + std::to_string(nStage) + " to select");
    return;
  }
  // Picking a stage means fighting its monster: a dragon hunt under way ends.
  if (DragonManager::dragonManager) DragonManager::dragonManager->EndHunt();
  DataCtrl::dataCtrl->currentStage = nStage;
  UpdateSelectBtnText();
  MonsterData::monsterData->StageMonsterSetting();
  AudioManager::audioManager->MonsterSelectEffectPlay();
}

void DeongeonManager::OnClickCheatBossBtn() { DataCtrl::dataCtrl->bossCoolTime = 0; }

TB_SCENE_CONTROLLER("Main", 600, DeongeonManager, deongeonManager)

}  // namespace tb
