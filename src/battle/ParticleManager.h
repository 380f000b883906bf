#pragma once
#include <array>
#include <string>

#include "battle/EffectTween.h"
#include "engine/Color.h"
#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

class SceneObject;

/// Hit effects: one burst per landed hit, in the stage's effect area. The
/// templates and areas sit under the monsters' shaking object, so a burst
/// shakes with the monster it lands on.
class ParticleManager : public Controller {
public:
  static Instance<ParticleManager> particleManager;

  /// Seconds a burst stays before it removes itself (the burst's animation length).
  static constexpr double kEffectLength = 0.5;

  ParticleManager();
  ~ParticleManager() override;
  void Awake() override;
  void Update() override;

  SceneObject* HitParticle = nullptr;       ///< Ordinary hit.
  SceneObject* AttackBuffHit = nullptr;     ///< Ordinary hit while the attack buff is 5.
  SceneObject* CriticalParticle = nullptr;
  SceneObject* SuperCriticla = nullptr;     ///< Super-critical hit.
  std::array<SceneObject*, 50> MonsterParticleArea{};  ///< One area per stage.
  std::array<SceneObject*, 6> BossParticleArea{};      ///< Bosses of stages 1, 2, 3, 6, 14, 30.
  SceneObject* instance = nullptr;          ///< The last effect made; null once it has gone.

  /// The boss stages with an area of their own, in BossParticleArea's order.
  static constexpr std::array<int, 6> kBossAreaStages{1, 2, 3, 6, 14, 30};

  /// Makes one burst for the swing just resolved, unless hit effects are switched off.
  void HitParticleEffect();

  // Flourishes (ParticleManagerFlourish.cpp): looks only, no game state.

  /// Gold sparks over the monster on a hit the golden sword pays, unless hit effects are off.
  void GoldSwordSparkles();
  /// A quick burst where a monster or boss has just fallen.
  void KillBurst();
  /// A ripple where the player touched the battle area (`at` in the canvas's space).
  void TapRipple(Vec2 at);
  /// The live flourishes, "GoldSparkle=3 KillBurst=1", or "-".
  std::string LiveFlourishes() const;

  /// The template for the swing just resolved (null if the layout lacks it).
  SceneObject* TemplateForHit() const;
  /// The area for the fight now on (null if the stage has none).
  SceneObject* AreaForFight() const;

private:
  /// A picture made from `look`'s sprite under `parent` at `at`, tinted, sized `size`, animated by `spec`.
  void Flourish(const char* name, const SceneObject& look, SceneObject& parent, Vec2 at, Vec2 size, Color tint,
                EffectTween::Spec spec);
  double instanceGoes_ = 0;  ///< When `instance` is removed.
  CosmeticScatter scatter_;
  Vec2 lastRipple_;         ///< Where the newest tap ripple was made,
  bool hasRipple_ = false;  ///< once there has been one.
};

}  // namespace tb
