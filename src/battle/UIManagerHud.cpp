// The battle screen's every-frame rules. There are no change notifications:
// whatever changed a record during the frame shows here on the next one.
#include <algorithm>
#include <cstdio>

#include "battle/ClickScreen.h"
#include "battle/MonsterData.h"
#include "battle/UIManager.h"
#include "engine/Scene.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"

namespace tb {

namespace {

/// Index of a stage into the 50-entry tables; a stored stage outside 1..50 reads the nearest end.
std::size_t StageIndex(int stage) { return static_cast<std::size_t>(std::clamp(stage, 1, UIManager::kStageCount) - 1); }

bool DragonHuntOn(int isBoss) {
  return isBoss == 0 && DragonManager::dragonManager && DragonManager::dragonManager->isdragon == 1;
}

/// A bar: the slider's range and value (its fill picture shows the share) and the fill's colour.
void SetBar(SceneObject& slider, SceneObject& fill, double hp, double maxHp, const Color& color) {
  if (slider.slider) {
    slider.slider->maxValue = static_cast<float>(maxHp);
    slider.slider->value = static_cast<float>(hp);
  }
  if (fill.picture) fill.picture->color = color;
}

/// A bar's "cur/max" text.
void SetHpText(UIManager::HpTextMemo& memo, SceneObject& text, double hp, double maxHp) {
  memo.Set(&text, hp, maxHp, Converter::scienceNotation,
           [&] { return Converter::Convert(hp) + "/" + Converter::Convert(maxHp); });
}

/// Puts `obj` at a screen position, whatever its parents' places and scales.
void SetWorldPosition(SceneObject& obj, Vec2 world) {
  SceneObject* parent = obj.parent();
  if (!parent) {
    obj.localPosition = world;
    return;
  }
  Vec2 origin = parent->WorldPosition();
  Vec2 scale{1, 1};
  for (const SceneObject* o = parent; o; o = o->parent()) {
    scale.x *= o->scale.x;
    scale.y *= o->scale.y;
  }
  if (scale.x == 0 || scale.y == 0) return;  // a collapsed parent: no local place maps there
  obj.localPosition = {(world.x - origin.x) / scale.x, (world.y - origin.y) / scale.y};
}

void PlaceDecoration(SceneObject& obj, const UIManager::Decoration& d) {
  obj.SetShown(d.shown);
  if (!d.shown) return;
  if (d.worldOrigin) SetWorldPosition(obj, {0, 0});
  else obj.localPosition = d.pos;
  obj.scale = d.scale;
}

}  // namespace

void UIManager::Update() {
  // The texts and bars are read off the current records: they wait for a
  // presented frame. What decides which of them is set (a boss fight, the
  // stage, the dragon hunt) changes only on input, which comes after a
  // presented frame, or in one frame of a load: nothing a bar left alone
  // shows has changed since the last presented frame.
  // The auto-touch button's place (what a tap hits), the hero's place (kept
  // while the monster panel is closed) and the damage numbers' spawn point
  // run on every frame.
  const bool presenting = scene().presenting();
  if (presenting) {
    UpdateCurrencies();
    UpdateHpBars();
    UpdateStageTitle();
    UpdateTimeAttackBar();
  }
  UpdateButtons(presenting);
  UpdatePanelRules();
  UpdateDecorations(presenting);
}

void UIManager::UpdateCurrencies() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const CurrencyConverter& cc = CurrencyConverter::Instance();
  const double gold = d.gold, gem = d.gem;
  goldText_.Set(GoldText, gold, Converter::scienceNotation,
                [&] { return cc.GetCurrencyToString_Custom(gold, CurrencyConverter::eCoinType::GOLD_TYPE); });
  gemText_.Set(GemText, gem, Converter::scienceNotation,
               [&] { return cc.GetCurrencyToString_Custom(gem, CurrencyConverter::eCoinType::DIAMOND_TYPE); });
}

void UIManager::UpdateHpBars() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const MonsterData& md = *MonsterData::monsterData;
  int isBoss = d.isBoss;
  Color color = HpFillColor(d.currentStage);
  const double hp = md.monsterCurrentHp, maxHp = md.currentMonsterMaxHp;
  if (isBoss == 0) {
    SetBar(*EnemyHpSlider, *EnemyHpFill, hp, maxHp, color);
    SetHpText(enemyHpText_, *EnemyHpText, hp, maxHp);
  }
  if (isBoss == 1) {
    SetBar(*BossHpSlider, *BossHpFill, hp, maxHp, color);
    SetHpText(bossHpText_, *BossHpText, hp, maxHp);
  } else if (DragonHuntOn(isBoss)) {
    // The dragon has no hit points to run down: its bar stays full.
    SetBar(*BossHpSlider, *BossHpFill, 1e12, 1e12, color);
    SetHpText(bossHpText_, *BossHpText, hp, maxHp);
  }
}

void UIManager::UpdateStageTitle() {
  const Localization& loc = *Svc().localization;
  const DeongeonManager& dm = *DeongeonManager::deongeonManager;
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const int stageNo = d.currentStage;
  const int isBoss = d.isBoss;
  const bool dragon = DragonHuntOn(isBoss);
  const std::size_t i = StageIndex(stageNo);
  const std::string& monster = dm.monsterName[i];
  const std::string& boss = dm.bossmonsterName[i];
  stageTitle_.Set(StageText, stageNo, isBoss, dragon, monster, boss, [&] {
    // The boss fight is titled by the stage's ordinary monster.
    if (isBoss == 1) return loc.Get("myinfo6", {monster});
    if (dragon) return loc.Get("Ingame8");
    std::string area = loc.Get("stage" + std::to_string(AreaOf(stageNo)));
    if (stageNo % 10 == 0) return loc.Get("myinfo8", {area, boss});
    return loc.Get("myinfo7", {area, std::to_string(stageNo % 10), monster});
  });
}

void UIManager::UpdateTimeAttackBar() {
  if (DataCtrl::dataCtrl->isBoss != 1) return;
  if (TimeAttackSlider->slider) {
    TimeAttackSlider->slider->maxValue = kTimeAttackSeconds;
    TimeAttackSlider->slider->value = remainTime;
  }
  // The seconds beside the bar, to a tenth: the clock the player races.
  char seconds[16];
  std::snprintf(seconds, sizeof seconds, "%.1f", std::max(0.f, remainTime));
  SetText(TimeAttackText, seconds + Svc().localization->Get("Sec"));
}

void UIManager::UpdateButtons(bool presenting) {
  const DataCtrl& d = *DataCtrl::dataCtrl;

  // Auto touch: owned for good, or lent by an advert for a while.
  int owned = d.autoTouchItem;
  bool autoShown = owned == 1 || (owned == 0 && d.adsAutoTouchRemainTime > 0);
  AutoTouchBtn->SetShown(autoShown);
  if (autoShown) {
    AutoTouchBtn->localPosition = AutoTouchBtnPosFor(d.attack5BuffItem, d.gold5BuffItem, AutoTouchBtnOriginalPos);
    if (presenting && AutoTouchBtn->picture)
      AutoTouchBtn->picture->sprite = ClickScreen::clickScreen->isAuto ? "AutoTouchOn" : "AutoTouchOff";
  }

  // The advert button lights up while some advert reward can be had again.
  if (presenting && MoreOptionBtns && MoreOptionBtns->ShownInHierarchy() && AdsBtn->picture) {
    bool ready = d.adsGemRemainTime <= 0 || d.adsAttackRemainTime <= 0 || d.adsGoldRemainTime <= 0;
    AdsBtn->picture->sprite = ready ? "Simple_ICON_Play_Yellow" : "Simple_ICON_Play_Gray";
  }
}

void UIManager::UpdatePanelRules() {
  if (MonsterPanel && MonsterPanel->ShownInHierarchy()) PlayerPosScaleSetting();
}

void UIManager::UpdateDecorations(bool presenting) {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  int stageNo = d.currentStage;
  bool bossFight = d.isBoss == 1;
  // A damage number made this frame starts here, whether or not the frame is drawn.
  DamageTextSpawnPos->localPosition = {DamageTextSpawnPosOriginalPos.x,
                                       DamageTextSpawnPosOriginalPos.y + DamageAnchorOffsetY(stageNo, bossFight)};
  if (!presenting) return;

  float barScale = HpBarWidthScale(stageNo);
  EnemyHpSliderPos->scale.x = barScale;
  // The bar stretches, its numbers do not.
  if (barScale != 0) EnemyHpText->scale.x = 1 / barScale;

  if (BG->picture) BG->picture->sprite = BGImage[StageIndex(stageNo) / 10];

  PlaceDecoration(*FireParticlePos, FireParticlePlacement(stageNo));
  PlaceDecoration(*BallockFire, BallockFirePlacement(stageNo, bossFight));
}

}  // namespace tb
