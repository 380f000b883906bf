#include "battle/ClickScreen.h"

#include <optional>

#include "engine/Animator.h"
#include "engine/BackClosers.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "progression/UpgradeManager.h"
#include "shell/AudioManager.h"
#include "shell/OptionManager.h"
#include "state/BattleRules.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

Instance<ClickScreen> ClickScreen::clickScreen{"ClickScreen"};

namespace {

/// The swing a value of attackNum asks for: seven in ten the light slash,
/// two the heavy one, one the overhead; nothing outside 1..10.
const char* SwingFor(int attackNum) {
  if (attackNum >= 1 && attackNum <= 7) return "Attack01";
  if (attackNum == 8 || attackNum == 9) return "Attack02";
  if (attackNum == 10) return "Attack03";
  return nullptr;
}

bool OnScreen(const SceneObject* o) { return o && o->ShownInHierarchy(); }

}  // namespace

ClickScreen::ClickScreen() = default;

ClickScreen::~ClickScreen() = default;

void ClickScreen::Awake() {
  Player = scene().Find("Player");
  objCheat = scene().Find("objCheat");
  resultPanel_ = scene().Find("BossStageResultUI");
  hero_ = &scene().AnimatorOf("Player");

  TB_OPERATION(ClickScreen, ScreenClick);
  TB_OPERATION(ClickScreen, AutoTouchOnOff);
  RegisterDeveloperButtons();
  SetUpFarming();

  Scene& s = scene();
  s.RegisterField("ClickScreen.attackSum", [this] { return NumberText::Shortest(attackSum); });
  s.RegisterField("ClickScreen.isAuto", [this] { return std::string(isAuto ? "1" : "0"); });
  s.RegisterField("ClickScreen.attackNum", [this] { return std::to_string(attackNum); });
  s.RegisterField("ClickScreen.attackValue", [this] { return NumberText::Shortest(attackValue); });
}

void ClickScreen::Start() {
  scene().scheduler().StartRoutine(this, "UpdatePlayTime", UpdatePlayTime());
  attackNum = 1;
  BuffCheck();
  SystemLanguageSetting();
  // The developer panel exists in every build but is offered only to a developer run.
  if (objCheat) objCheat->SetShown(Svc().dev);
  LabelDeveloperButtons();
}

void ClickScreen::Update() {
  if (isAuto) ScreenClick();
  // A dialog over the battle takes the back key first (it closes).
  if (scene().backPressed() && !scene().Shared<BackClosers>().CloseOne()) {
    OptionManager& options = *OptionManager::optionManager;
    // The first back opens the exit dialog; a second one while it is open confirms.
    if (OnScreen(options.ExitPanel))
      options.ExitOKBtn();
    else
      options.ExitBtn();
  }
}

bool ClickScreen::ResultPanelShown() const { return OnScreen(resultPanel_); }

void ClickScreen::ScreenClick() {
  if (ResultPanelShown() && OnScreen(DataCtrl::dataCtrl->LoginPanel)) return;
  if (const char* swing = SwingFor(attackNum)) hero_->SetTrigger(swing);
}

void ClickScreen::IsCritical() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const int r = Svc().random->Range(1, 1001);
  const double chance = d.criticalProbability;
  if (chance < UpgradeManager::upgradeManager->maxCriticalNum) {
    // Below the cap there are no super-critical hits; the old flag is only
    // read together with isCritical 1, so a miss leaves it as it was.
    if (r <= chance) {
      d.isCritical = 1;
      d.isSuperCritical = 0;
    } else {
      d.isCritical = 0;
    }
  } else {
    // At the cap every swing is critical and the same draw decides the super-critical.
    d.isCritical = 1;
    d.isSuperCritical = r <= d.superCriticalProbability ? 1 : 0;
  }
}

void ClickScreen::AttackSum() {
  if (ResultPanelShown()) {
    attackSum = 0;
    return;
  }
  const DataCtrl& d = *DataCtrl::dataCtrl;
  // The chain the stats panel shows; a roll pair it does not know leaves the last damage.
  if (std::optional<double> damage = rules::HitDamage(d, *ItemData::itemData, d.isCritical, d.isSuperCritical))
    attackSum = *damage;
}

void ClickScreen::BuffCheck() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const int attackItem = d.attack5BuffItem;
  if (attackItem == 1)
    d.adsAttckBuff = 5;
  else if (attackItem == 0)
    d.adsAttckBuff = d.adsAttackRemainTime > 0 ? 5 : 1;
  const int goldItem = d.gold5BuffItem;
  if (goldItem == 1)
    d.adsGoldBuff = 5;
  else if (goldItem == 0)
    d.adsGoldBuff = d.adsGoldRemainTime > 0 ? 5 : 1;
}

void ClickScreen::AutoTouchOnOff() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  if (d.adsAutoTouchRemainTime > 0 || d.autoTouchItem != 0) {
    isAuto = !isAuto;
    AudioManager::audioManager->AutoTouchOnOffEffectPlay();
  } else {
    isAuto = false;
  }
}

void ClickScreen::SystemLanguageSetting() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const char* language;
  if (d.playTime > 0) {
    language = d.LanguageSetting == 1 ? "Korean" : "English";
  } else {
    // A first run speaks the device's language and remembers the choice.
    const bool korean = Svc().device && Svc().device->SystemLanguage() == "Korean";
    d.LanguageSetting = korean ? 1 : 2;
    language = korean ? "Korean" : "English";
  }
  if (!Svc().localization) return;
  const bool changed = Svc().localization->Language() != language;
  Svc().localization->SetLanguage(language);
  // The item record wrote its names at its own start, in the language then in force.
  if (changed && ItemData::itemData) ItemData::itemData->UpdateItemData();
}

Routine ClickScreen::UpdatePlayTime() {
  for (;;) {
    co_await WaitSeconds{1};
    DataCtrl& d = *DataCtrl::dataCtrl;
    d.playTime = d.playTime + 1;
  }
}

TB_SCENE_CONTROLLER("Main", 310, ClickScreen, clickScreen)

}  // namespace tb
