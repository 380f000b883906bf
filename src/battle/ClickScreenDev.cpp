// The developer panel's buttons on the tap screen: quick gold and gems, auto
// touch without the item, free stage steps and a wipe of the store.
#include "battle/ClickScreen.h"

#include <string>

#include "battle/MonsterData.h"
#include "engine/Scene.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "platform/SettingsStore.h"
#include "state/DataCtrl.h"

namespace tb {

namespace {

struct DeveloperButton {
  const char* operation;      ///< Bound as "ClickScreen.<operation>"; its label is "<operation>Text".
  void (ClickScreen::*press)();
};

constexpr DeveloperButton kDeveloperButtons[] = {
    {"GoldPlusBtn", &ClickScreen::GoldPlusBtn},     {"GemPlusBtn", &ClickScreen::GemPlusBtn},
    {"AutoBtn", &ClickScreen::AutoBtn},             {"PreMonsterLv", &ClickScreen::PreMonsterLv},
    {"NextMonsterLv", &ClickScreen::NextMonsterLv}, {"ResetBtn", &ClickScreen::ResetBtn},
};

constexpr double kDeveloperGold = 9999999;
constexpr int kDeveloperGems = 1400;

}  // namespace

void ClickScreen::RegisterDeveloperButtons() {
  for (const DeveloperButton& b : kDeveloperButtons)
    scene().Register(std::string("ClickScreen.") + b.operation, [this, press = b.press] { (this->*press)(); });
}

void ClickScreen::LabelDeveloperButtons() {
  if (!Svc().localization) return;
  for (const DeveloperButton& b : kDeveloperButtons) {
    SceneObject* label = scene().Find(std::string(b.operation) + "Text");
    if (label && label->text) label->text->text = Svc().localization->Get(std::string("cheat.") + b.operation);
  }
}

void ClickScreen::GoldPlusBtn() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.gold = d.gold + kDeveloperGold;
}

void ClickScreen::GemPlusBtn() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.gem = d.gem + kDeveloperGems;
}

void ClickScreen::AutoBtn() { isAuto = !isAuto; }

// The unlocked stage moves freely, without bounds: the developer is trusted.
void ClickScreen::PreMonsterLv() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.stageLv = d.stageLv - 1;
}

void ClickScreen::NextMonsterLv() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  d.stageLv = d.stageLv + 1;
}

void ClickScreen::ResetBtn() {
  Svc().store->DeleteAll();
  MonsterData::monsterData->StageMonsterSetting();
  FarmingeTextReset();
}

}  // namespace tb
