#include "battle/PlayerAnimationEvent.h"

#include <string_view>

#include "battle/CameraShake.h"
#include "battle/ClickScreen.h"
#include "battle/MonsterData.h"
#include "battle/ParticleManager.h"
#include "battle/UIManager.h"
#include "engine/Animator.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "progression/GoldSwordManager.h"
#include "shell/AudioManager.h"
#include "state/BattleRules.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

namespace {

using Handler = void (PlayerAnimationEvent::*)();

struct EventEntry {
  std::string_view name;
  Handler handler;
};

constexpr EventEntry kEvents[] = {
    {"Attack01", &PlayerAnimationEvent::Attack01},     {"Attack02", &PlayerAnimationEvent::Attack02},
    {"Attack03", &PlayerAnimationEvent::Attack03},     {"HitEventPre", &PlayerAnimationEvent::HitEventPre},
    {"HitEvent", &PlayerAnimationEvent::HitEvent},     {"HitSound01", &PlayerAnimationEvent::HitSound01},
    {"HitSound02", &PlayerAnimationEvent::HitSound02}, {"HitSound03", &PlayerAnimationEvent::HitSound03},
};

/// Each swing's own hit sound, by swing 1 to 3.
using Sound = void (AudioManager::*)();
constexpr Sound kHitSounds[] = {&AudioManager::Hit01Play, &AudioManager::Hit02Play, &AudioManager::Hit03Play};

constexpr double kBossResultDelay = 0.5;

bool Alive(const SceneObject* o) { return o && o->shown(); }

}  // namespace

PlayerAnimationEvent::~PlayerAnimationEvent() {
  // The hero's swings must not call into a behaviour that is gone.
  scene().AnimatorOf("Player").SetEventSink(nullptr);
}

void PlayerAnimationEvent::Awake() {
  scene().AnimatorOf("Player").SetEventSink([this](const std::string& name) { OnEvent(name); });
}

void PlayerAnimationEvent::OnEvent(const std::string& name) {
  for (const EventEntry& e : kEvents)
    if (e.name == name) return (this->*e.handler)();
  if (Svc().log) Svc().log->Once("anim-event:" + name, "the hero's animation raised " + name + ", which nothing handles");
}

void PlayerAnimationEvent::Attack01() {
  ClickScreen::clickScreen->attackValue = 1;
  HitEventPre();
}

void PlayerAnimationEvent::Attack02() {
  ClickScreen::clickScreen->attackValue = 1;
  HitEventPre();
}

void PlayerAnimationEvent::Attack03() {
  ClickScreen::clickScreen->attackValue = 1;
  HitEventPre();
}

void PlayerAnimationEvent::HitEventPre() {
  ClickScreen& cs = *ClickScreen::clickScreen;
  cs.IsCritical();
  cs.attackNum = Svc().random->Range(1, 11);
}

void PlayerAnimationEvent::HitEvent() {
  ClickScreen& cs = *ClickScreen::clickScreen;
  MonsterData& md = *MonsterData::monsterData;
  DataCtrl& d = *DataCtrl::dataCtrl;

  cs.AttackSum();
  // Between a kill and the respawn there is nothing to hit, but the blade still jolts the spot.
  if (Alive(md.Monster) || Alive(md.Boss)) {
    const double h = md.monsterCurrentHp - cs.attackSum * static_cast<double>(cs.attackValue);
    if (h > 0) {
      md.monsterCurrentHp = h;
    } else {
      md.monsterCurrentHp = 0;
      ParticleManager::particleManager->KillBurst();
      const int boss = d.isBoss;
      if (boss == 0) {
        if (md.Monster) md.Monster->SetShown(false);
        md.MonsterRespawn();
        KillReward();
        cs.ItemFarming();  // ordinary kills only, after the gold
      } else if (boss == 1) {
        // The boss pays from the result panel; the clock stops at the kill.
        if (md.Boss) md.Boss->SetShown(false);
        UIManager::uiManager->StopTimeAttack();
        scene().scheduler().Invoke(this, "BossResultOn1SecAfter", kBossResultDelay, [this] { BossResultOn1SecAfter(); });
      }
      d.monsterKill = d.monsterKill + 1;
    }
    ParticleManager::particleManager->HitParticleEffect();
    UIManager::uiManager->SpawnDamageText();
    GoldSwordFun();
  }
  // A battle layout without the shaking spot has no shaker to jolt.
  if (CameraShake::cameraShake) CameraShake::cameraShake->ShakeCamera(d.shakingPow);
}

void PlayerAnimationEvent::KillReward() {
  DataCtrl& d = *DataCtrl::dataCtrl;
  const ItemData& items = *ItemData::itemData;
  const double paid = rules::KillGold(MonsterData::monsterData->currentReward, d, items);
  d.gold = d.gold + paid;
  UIManager::uiManager->SpawnRewardText(paid);
  AudioManager::audioManager->EffectCoinsPlay();
}

void PlayerAnimationEvent::GoldSwordFun() {
  const GoldSwordManager& g = *GoldSwordManager::goldSwordManager;
  DataCtrl& d = *DataCtrl::dataCtrl;
  if (g.isGoldsword == 0) {
    // The gauge fills one point a hit and stops at the full mark.
    if (d.goldSwordTouchCount < g.goldSwordTouchMax) d.goldSwordTouchCount = d.goldSwordTouchCount + 1.f;
  } else if (g.isGoldsword == 1) {
    const int stage = d.currentStage;
    if (stage < 1 || stage > MonsterData::MonsterTotalCount) {
      if (Svc().log) Svc().log->Once("goldsword-stage", "stored stage " + std::to_string(stage) + " is outside 1..50; no golden-sword gold");
      return;
    }
    // A tenth of the stage's ordinary kill, also during a boss fight.
    const ItemData& items = *ItemData::itemData;
    const double paid = rules::GoldSwordPayout(MonsterData::monsterData->reward[stage - 1], d, items);
    d.gold = d.gold + paid;
    UIManager::uiManager->SpawnRewardText(paid);
    AudioManager::audioManager->EffectCoinsPlay();
    ParticleManager::particleManager->GoldSwordSparkles();
  }
}

void PlayerAnimationEvent::BossResultOn1SecAfter() {
  // Running away in the half second after the kill ended the fight: its result went with it.
  if (DataCtrl::dataCtrl->isBoss != 1) return;
  UIManager::uiManager->BossResultPanelOn();
}

void PlayerAnimationEvent::HitSound(int swing) {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  AudioManager& audio = *AudioManager::audioManager;
  const int critical = d.isCritical;
  const int super = d.isSuperCritical;
  if (critical == 0) {
    // Through a local: GCC 12's bounds sanitizer miscompiles the call straight out of the table.
    const Sound hit = kHitSounds[swing - 1];
    (audio.*hit)();
  }
  else if (critical == 1 && super == 0)
    audio.CriticalHitPlay();
  else if (critical == 1 && super == 1)
    audio.SuperCriticalHitPlay();
}

void PlayerAnimationEvent::HitSound01() { HitSound(1); }
void PlayerAnimationEvent::HitSound02() { HitSound(2); }
void PlayerAnimationEvent::HitSound03() { HitSound(3); }

TB_SCENE_BEHAVIOUR("Main", 340, PlayerAnimationEvent, "Player")

}  // namespace tb
