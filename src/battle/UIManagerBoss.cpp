// The boss challenge on the battle screen: the 20-second clock, the
// cool-down, the result panel with its buttons, the payout and the unlock of
// the next stage.
#include "battle/MonsterData.h"
#include "battle/UIManager.h"
#include "engine/Scene.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "shell/AudioManager.h"
#include "state/BattleRules.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

namespace {
constexpr const char* kTimeAttack = "TimeAttack";
constexpr const char* kBossCoolTime = "BossCoolTime";
constexpr const char* kResultBtnOn = "ResultBtnOn";
// The result box as laid out holds a win: its text, the success button and
// the advert row. A loss shows only the fail button, so the box loses the
// advert row's room below it and stays snug around what it shows.
constexpr float kWinBoxHeight = 730.f;
constexpr float kLossBoxHeight = 480.f;
}  // namespace

Routine UIManager::TimeAttack() {
  // Counted in single precision, as the clock always was: 200 steps of 0.1
  // do not land exactly on 0, and the boss gets what is left.
  while (remainTime > 0) {
    remainTime -= 0.1f;
    co_await WaitSeconds{0.1};
  }
  // Time is up and the boss still stands: the panel shows the failure.
  BossResultPanelOn();
}

Routine UIManager::BossCoolTime() {
  // bossCoolTime is stored, so a cool-down carries on after a restart.
  while (DataCtrl::dataCtrl->bossCoolTime > 0) {
    if (BossGoBtn->picture) BossGoBtn->picture->sprite = "Color_ICON_Boss_pressed";
    SetText(BossCoolTimeText, std::to_string(DataCtrl::dataCtrl->bossCoolTime) + Svc().localization->Get("Sec"));
    co_await WaitSeconds{1};
    DataCtrl::dataCtrl->bossCoolTime = DataCtrl::dataCtrl->bossCoolTime - 1;
  }
  if (BossGoBtn->picture) BossGoBtn->picture->sprite = "Color_ICON_Boss";
  SetText(BossCoolTimeText, Svc().localization->Get("Ingame.BOSS"));
}

void UIManager::StartTimeAttack() {
  StopTimeAttack();
  scene().scheduler().StartRoutine(this, kTimeAttack, TimeAttack());
}

void UIManager::StopTimeAttack() { scene().scheduler().StopRoutine(this, kTimeAttack); }

void UIManager::StartBossCoolTime() {
  scene().scheduler().StopRoutine(this, kBossCoolTime);
  scene().scheduler().StartRoutine(this, kBossCoolTime, BossCoolTime());
}

double UIManager::BossPayout() const {
  return rules::BossReward(MonsterData::monsterData->currentReward, *DataCtrl::dataCtrl, *ItemData::itemData);
}

void UIManager::BossResultPanelOn() {
  BossStageResultUI->SetShown(true);
  AudioManager::audioManager->BossResultEffectPlay();
  const Localization& loc = *Svc().localization;
  bool bossStands = MonsterData::monsterData->monsterCurrentHp > 0;
  if (SceneObject* box = scene().Find("BossStageResultBox")) box->size.y = bossStands ? kLossBoxHeight : kWinBoxHeight;
  if (bossStands)
    SetText(BossStageResultText, loc.Get("Ingame7"));
  else
    SetText(BossStageResultText, loc.Get("myinfo5", {Converter::Convert(BossPayout())}));
  scene().scheduler().Invoke(this, kResultBtnOn, 0.5, [this] { ResultBtnOn(); });
}

void UIManager::ResultBtnOn() {
  bool bossStands = MonsterData::monsterData->monsterCurrentHp > 0;
  FailBtn->SetShown(bossStands);
  SuccessBtn->SetShown(!bossStands);
  ShowAdsRewardBtns(!bossStands);
}

void UIManager::ResultBtnAllOff() {
  FailBtn->SetShown(false);
  SuccessBtn->SetShown(false);
  ShowAdsRewardBtns(false);
  // A fight that ends some other way (running away while the result is up)
  // takes its result with it: an open panel without buttons would stall the
  // battle, since hits do nothing while it is shown.
  scene().scheduler().CancelInvoke(this, kResultBtnOn);
  BossStageResultUI->SetShown(false);
}

void UIManager::BossFailBtn() {
  BossStageResultUI->SetShown(false);
  DeongeonManager::deongeonManager->RunAwayBtn();
}

void UIManager::BossSuccessBtn() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.gold = d.gold + BossPayout();
  AudioManager::audioManager->CoinManyEffectPlay();
  BossStageResultUI->SetShown(false);
  StageAdvance();
  DeongeonManager::deongeonManager->RunAwayBtn();
}

void UIManager::StageAdvance() {
  // Only a win on the highest stage reached opens the next one.
  DataCtrl& d = *DataCtrl::dataCtrl;
  int reached = d.stageLv;
  if (d.currentStage != reached || reached >= kStageCount) return;
  d.stageLv = reached + 1;
  DeongeonManager::deongeonManager->SelectMonsterStage(d.stageLv);
}

}  // namespace tb
