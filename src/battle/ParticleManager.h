#pragma once
#include <array>

#include "engine/Controller.h"

namespace tb {

class SceneObject;

/// Hit effects: one burst per landed hit, in the stage's effect area.
class ParticleManager : public Controller {
public:
  static ParticleManager* particleManager;

  ParticleManager();
  ~ParticleManager() override;
  void Awake() override;

  SceneObject* HitParticle = nullptr;       ///< Ordinary hit.
  SceneObject* AttackBuffHit = nullptr;     ///< Ordinary hit while the attack buff is 5.
  SceneObject* CriticalParticle = nullptr;
  SceneObject* SuperCriticla = nullptr;     ///< Super-critical hit.
  std::array<SceneObject*, 50> MonsterParticleArea{};  ///< One area per stage.
  std::array<SceneObject*, 6> BossParticleArea{};      ///< Bosses of stages 1, 2, 3, 6, 14, 30.
  SceneObject* instance = nullptr;          ///< The last effect made.

  /// The boss stages with an area of their own, in BossParticleArea's order.
  static constexpr std::array<int, 6> kBossAreaStages{1, 2, 3, 6, 14, 30};

  void HitParticleEffect();
};

}  // namespace tb
