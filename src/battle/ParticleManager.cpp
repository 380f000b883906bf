#include "battle/ParticleManager.h"

#include <string>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "state/DataCtrl.h"
#include "state/NumberText.h"

namespace tb {

Instance<ParticleManager> ParticleManager::particleManager{"ParticleManager"};

ParticleManager::ParticleManager() = default;

ParticleManager::~ParticleManager() = default;

namespace {
/// A layout object the effects need; a missing one is logged and left null (no effect there).
SceneObject* Need(Scene& scene, const std::string& name) {
  SceneObject* o = scene.Find(name);
  if (!o && Svc().log) Svc().log->Once("particle-missing:" + name, "hit effects: no object named " + name);
  return o;
}
}  // namespace

void ParticleManager::Awake() {
  HitParticle = Need(scene(), "HitParticle");
  AttackBuffHit = Need(scene(), "AttackBuffHit");
  CriticalParticle = Need(scene(), "CriticalParticle");
  SuperCriticla = Need(scene(), "SuperCriticla");
  for (std::size_t i = 0; i < MonsterParticleArea.size(); ++i)
    MonsterParticleArea[i] = Need(scene(), "MonsterParticleArea" + std::to_string(i + 1));
  for (std::size_t i = 0; i < BossParticleArea.size(); ++i)
    BossParticleArea[i] = Need(scene(), "BossParticleArea" + std::to_string(i + 1));
  scene().RegisterField("ParticleManager.flourishes", [this] { return LiveFlourishes(); });
  // Every touch of the battle area leaves a ripple where it landed, swing or not.
  scene().Register("ParticleManager.TapRippleAtPointer", [this] { TapRipple(scene().pointer()); });
  scene().RegisterField("ParticleManager.lastRipple", [this] {
    return hasRipple_ ? NumberText::Shortest(lastRipple_.x) + "," + NumberText::Shortest(lastRipple_.y) : std::string("-");
  });
  scene().RegisterField("ParticleManager.instance", [this] {
    if (!instance) return std::string("-");
    return instance->name() + "@" + (instance->parent() ? instance->parent()->name() : std::string("-"));
  });
}

void ParticleManager::Update() {
  // The burst is removed at the end of its last frame; forget it first so
  // `instance` never points at a removed object.
  if (instance && scene().time() + 1e-9 >= instanceGoes_) instance = nullptr;
}

SceneObject* ParticleManager::TemplateForHit() const {
  const DataCtrl& data = *DataCtrl::dataCtrl;
  if (data.isCritical == 1) return data.isSuperCritical == 1 ? SuperCriticla : CriticalParticle;
  // The game only ever holds 1 or 5 here; anything else shows the plain burst.
  return data.adsAttckBuff == 5 ? AttackBuffHit : HitParticle;
}

SceneObject* ParticleManager::AreaForFight() const {
  const DataCtrl& data = *DataCtrl::dataCtrl;
  const int stage = data.currentStage;
  if (data.isBoss == 1)
    for (std::size_t i = 0; i < kBossAreaStages.size(); ++i)
      if (kBossAreaStages[i] == stage) return BossParticleArea[i];
  if (stage < 1 || stage > static_cast<int>(MonsterParticleArea.size())) return nullptr;
  return MonsterParticleArea[static_cast<std::size_t>(stage - 1)];
}

void ParticleManager::HitParticleEffect() {
  if (DataCtrl::dataCtrl->isHitEffect != 1) return;
  SceneObject* tmpl = TemplateForHit();
  SceneObject* area = AreaForFight();
  if (!tmpl || !area) {
    if (Svc().log)
      Svc().log->Once("particle-skip", "hit effects: no template or area for stage " +
                                           std::to_string(static_cast<int>(DataCtrl::dataCtrl->currentStage)));
    return;
  }
  SceneObject& burst = area->AddChild(tmpl->Clone());
  burst.SetShown(true);
  // The area's width and height are the reach either side of its centre.
  const float w = area->size.x, h = area->size.y;
  Random& random = *Svc().random;
  const float x = random.Range(-w, w);
  const float y = random.Range(-h, h);
  burst.localPosition = {x, y};
  instance = &burst;
  instanceGoes_ = scene().time() + kEffectLength;
  scene().DestroyAfter(&burst, kEffectLength);
}

TB_SCENE_CONTROLLER("Main", 360, ParticleManager, particleManager)

}  // namespace tb
