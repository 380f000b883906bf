#include "battle/UIManager.h"

#include "battle/EffectTween.h"
#include "battle/FloatingText.h"
#include "battle/MonsterData.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Device.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "shell/AudioManager.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

Instance<UIManager> UIManager::uiManager{"UIManager"};

UIManager::UIManager() = default;

UIManager::~UIManager() = default;

void UIManager::Awake() {

  // The texts were loaded when the game started; until the tap screen applies
  // the player's choice they follow the device.
  Services& svc = Svc();
  if (svc.localization && svc.device)
    svc.localization->SetLanguage(svc.device->SystemLanguage() == "Korean" ? "Korean" : "English");

  for (int i = 0; i < 5; ++i) BGImage[static_cast<std::size_t>(i)] = "BG" + std::to_string(i + 1);
  BGBookImage = {"BGBook1", "BGBook2"};

  FindViews();
  // The hero's layout place is the default every placement returns to.
  PlayerOriginalPos = PlayerPos->localPosition;
  PlayerOriginalScale = PlayerPos->scale;
  DamageTextSpawnPosOriginalPos = DamageTextSpawnPos->localPosition;

  TB_OPERATION(UIManager, BossFailBtn);
  TB_OPERATION(UIManager, BossSuccessBtn);
  AwakeAds();
  RegisterFields();
}

void UIManager::FindViews() {
  Scene& s = scene();
  auto get = [&s](const char* name) { return &s.Get(name); };
  GoldText = get("GoldText");
  GemText = get("GemText");
  StageText = get("StageText");
  EnemyHpSliderPos = get("EnemyHpSliderPos");
  EnemyHpSlider = get("EnemyHpSlider");
  EnemyHpFill = get("EnemyHpFill");
  EnemyHpText = get("EnemyHpText");
  BossStageUI = get("BossStageUI");
  BossHpSlider = get("BossHpSlider");
  BossHpFill = get("BossHpFill");
  BossHpText = get("BossHpText");
  TimeAttackSlider = get("TimeAttackSlider");
  TimeAttackText = get("TimeAttackText");
  DragonStageUI = get("DragonStageUI");
  BossGoBtn = get("BossGoBtn");
  BossCoolTimeText = get("BossCoolTimeText");
  RunAwayBtn = get("RunAwayBtn");
  RunAwayBtnText = get("RunAwayBtnText");
  DragonHuntBtn = get("DragonHuntBtn");
  AutoTouchBtn = get("AutoTouchBtn");
  AdsBtn = get("AdsBtn");
  RewardTextSpawnPos = get("RewardTextSpawnPos");
  DamageTextSpawnPos = get("DamageTextSpawnPos");
  RewardText = get("RewardText");
  DamageText = get("DamageText");
  BossStageResultUI = get("BossStageResultUI");
  BossStageResultText = get("BossStageResultText");
  FailBtn = get("FailBtn");
  SuccessBtn = get("SuccessBtn");
  FailBtnText = get("FailBtnText");
  SuccessBtnText = get("SuccessBtnText");
  BottomBtns = get("BottomBtns");
  Panels = get("Panels");
  FarmingTexts = get("FarmingTexts");
  PlayerPos = get("PlayerPos");
  BG = get("BG");
  BGBook = get("BGBook");
  FireParticlePos = get("FireParticlePos");
  BallockFire = get("BallockFire");
  objCheat = get("objCheat");
  static constexpr const char* kBottomLabels[] = {"StatsText", "UpgradeText", "ItemText",
                                                  "HuntText",  "GachaText",   "ShopText"};
  for (std::size_t i = 0; i < bottomLabels.size(); ++i) bottomLabels[i] = get(kBottomLabels[i]);

  // These come with the panels and menus of later screens.
  MoreOptionBtns = s.Find("MoreOptionBtns");
  CallIcons = s.Find("CallIcons");
  MonsterPanel = s.Find("MonsterPanel");
}

void UIManager::RegisterFields() {
  scene().RegisterField("UIManager.remainTime", [this] { return NumberText::Shortest(remainTime); });
}

void UIManager::Start() {
  // The Play Games sign-in at the battle's start is GooglePlayServiceManager's (its own Start).
  StageUISetting();
  // A restart keeps the hero where the stage puts him, as choosing it did.
  PlayerPosScaleSetting();
  StartBossCoolTime();
  BottomBtnsPos();
  AutoTouchBtnOriginalPos = AutoTouchBtn->localPosition;
  ResultBtnAllOff();
  BGBook->SetShown(false);
  UpdateLanguageText();
  // The developer panel is for --dev runs only.
  if (!Svc().dev) objCheat->SetShown(false);
}

void UIManager::Show(SceneObject* obj, bool shown) {
  if (obj) obj->SetShown(shown);
}

void UIManager::SetText(SceneObject* obj, const std::string& text) {
  if (obj && obj->text) obj->text->text = text;
}

void UIManager::StageUISetting() {
  const Localization& loc = *Svc().localization;
  MonsterData& md = *MonsterData::monsterData;
  DragonManager* dragon = DragonManager::dragonManager;
  int isBoss = DataCtrl::dataCtrl->isBoss;

  if (isBoss == 1) {
    Show(BossStageUI, true);
    Show(md.Boss, true);
    Show(RunAwayBtn, true);
    Show(md.Monster, false);
    Show(EnemyHpSlider, false);
    Show(BossGoBtn, false);
    SetText(RunAwayBtnText, loc.Get("menu8"));
  } else if (isBoss == 0 && dragon && dragon->isdragon == 1) {
    if (dragon->Dragon) {
      dragon->Dragon->SetShown(true);
      scene().AnimatorOf(dragon->Dragon->name()).SetTrigger("IsDragonOn");
    }
    Show(RunAwayBtn, true);
    SetText(RunAwayBtnText, loc.Get("menu8"));
    Show(md.Monster, false);
    Show(EnemyHpSlider, false);
    Show(BossGoBtn, false);
    Show(DragonHuntBtn, false);
  } else {
    AudioManager::audioManager->AudioBossStop();
    AudioManager::audioManager->AudioMainPlay();
    Show(BossStageUI, false);
    Show(md.Boss, false);
    Show(RunAwayBtn, false);
    Show(md.Monster, true);
    Show(EnemyHpSlider, true);
    Show(BossGoBtn, true);
    Show(DragonHuntBtn, true);
  }
}

SceneObject& UIManager::SpawnCopy(SceneObject& tmpl, SceneObject& anchor) {
  std::unique_ptr<SceneObject> copy = tmpl.Clone();
  copy->SetShown(true);
  copy->localPosition = {0, 0};  // the anchor's own position
  return anchor.AddChild(std::move(copy));
}

void UIManager::SpawnRewardText(double paid) {
  SceneObject& copy = SpawnCopy(*RewardText, *RewardTextSpawnPos);
  // Gold paid twice in one frame (a kill under the golden sword) stacks
  // downward, so the two numbers do not print over each other.
  const long long frame = scene().frame();
  rewardsThisFrame_ = frame == rewardFrame_ ? rewardsThisFrame_ + 1 : 0;
  rewardFrame_ = frame;
  copy.localPosition.y = -kRewardStackStep * static_cast<float>(rewardsThisFrame_);
  scene().AddBehaviour<RewardTextMove>(copy, paid);
}

void UIManager::SpawnDamageText() {
  SceneObject& copy = SpawnCopy(*DamageText, *DamageTextSpawnPos);
  // A little to either side, so quick hits do not stack into one column;
  // each number lands big and settles to its size.
  copy.localPosition.x = scatter_.Spread(kDamageSpread);
  scene().AddBehaviour<DamageTextMove>(copy);
  scene().AddBehaviour<EffectTween>(copy, EffectTween::Spec{.seconds = 0.15f, .fromScale = 1.4f, .toScale = 1,
                                                            .removeAtEnd = false});
}

void UIManager::PlayerPosScaleSetting() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  Placement p = ReadableHeroPlacement(d.currentStage, d.isBoss == 1);
  if (p.scene) {
    PlayerPos->localPosition = PlayerOriginalPos;
    PlayerPos->scale = PlayerOriginalScale;
  } else {
    PlayerPos->localPosition = p.pos;
    PlayerPos->scale = {p.scale, p.scale};
  }
}

void UIManager::BottomBtnsPos() {
  // Without the banner the bottom bar and what sits on it move down into its room.
  if (DataCtrl::dataCtrl->RemoveAdsItem != 1) return;
  BottomBtns->localPosition = {0, -854};
  if (CallIcons) CallIcons->localPosition = {0, -140};
  Panels->localPosition = {0, -45};
  FarmingTexts->localPosition = {-282, -642};
}

void UIManager::UpdateLanguageText() {
  const Localization& loc = *Svc().localization;
  for (std::size_t i = 0; i < bottomLabels.size(); ++i) {
    SceneObject* label = bottomLabels[i];
    SetText(label, loc.Get("bottomName" + std::to_string(i)));
    if (label->text) label->text->fontSize = 50;
  }
  // A running cool-down keeps its count (in the new language); the word BOSS
  // is for a button that can be pressed.
  int coolTime = DataCtrl::dataCtrl->bossCoolTime;
  SetText(BossCoolTimeText, coolTime > 0 ? std::to_string(coolTime) + loc.Get("Sec") : loc.Get("Ingame.BOSS"));
  SetText(RunAwayBtnText, loc.Get("menu8"));
  SetText(FailBtnText, loc.Get("BossStageFailBtnText"));
  SetText(SuccessBtnText, loc.Get("BossStageSuccessBtnText"));
}

void UIManager::SetLocalization(const std::string& name) {
  if (!Svc().localization->SetLanguage(name)) LogLine("texts: no language named " + name + "; the language stays");
}

void UIManager::PlayerMonsterColorToneSetting() {
  std::optional<Color> tone = MonsterTone(DataCtrl::dataCtrl->currentStage);
  if (!tone) return;
  MonsterData& md = *MonsterData::monsterData;
  for (SceneObject* o : {md.Monster, md.Boss})
    if (o && o->picture) o->picture->color = *tone;
}

TB_SCENE_CONTROLLER("Main", 400, UIManager, uiManager)

}  // namespace tb
