// The battle's flourishes: sparks of the golden sword, the burst of a kill
// and the ripple of a tap. Each is a short-lived picture that grows and fades
// and removes itself; none touches a record or the game's random draws.
#include <map>

#include "battle/MonsterData.h"
#include "battle/ParticleManager.h"
#include "engine/Scene.h"
#include "state/DataCtrl.h"

namespace tb {

namespace {
constexpr const char* kFlourishNames[] = {"GoldSparkle", "KillBurst", "TapRipple"};
constexpr Color kGold{1, 0.84f, 0.25f, 1};
constexpr int kSparksPerHit = 3;
}  // namespace

void ParticleManager::Flourish(const char* name, const SceneObject& look, SceneObject& parent, Vec2 at, Vec2 size,
                               Color tint, EffectTween::Spec spec) {
  SceneObject& o = parent.AddChild(name);
  o.localPosition = at;
  o.size = size;
  o.picture = look.picture;
  o.picture->color = tint;
  scene().AddBehaviour<EffectTween>(o, spec);
}

void ParticleManager::GoldSwordSparkles() {
  if (DataCtrl::dataCtrl->isHitEffect != 1 || !HitParticle) return;
  SceneObject* area = AreaForFight();
  if (!area) return;
  const float w = area->size.x, h = area->size.y;
  for (int i = 0; i < kSparksPerHit; ++i) {
    // Scattered over the monster a little wider than the hit bursts, each a different size.
    const Vec2 at{scatter_.Spread(w * 1.6f), scatter_.Spread(h * 1.6f)};
    const float side = 70 + scatter_.Spread(25);
    Flourish("GoldSparkle", *HitParticle, *area, at, {side, side}, kGold,
             {.seconds = 0.45f, .fromScale = 0.3f, .toScale = 1.1f, .fromAlpha = 1, .toAlpha = 0});
  }
}

void ParticleManager::KillBurst() {
  MonsterData& md = *MonsterData::monsterData;
  SceneObject* fallen = DataCtrl::dataCtrl->isBoss == 1 ? md.Boss : md.Monster;
  if (!CriticalParticle || !fallen || !fallen->parent()) return;
  Flourish("KillBurst", *CriticalParticle, *fallen->parent(), fallen->localPosition, {fallen->size.x, fallen->size.x},
           {1, 1, 1, 1}, {.seconds = 0.35f, .fromScale = 0.4f, .toScale = 1.3f, .fromAlpha = 1, .toAlpha = 0});
}

void ParticleManager::TapRipple(Vec2 at) {
  SceneObject* canvas = scene().Find("Canvas");
  SceneObject* look = scene().Find("TapRippleLook");
  if (!canvas || !look || !look->picture) return;
  lastRipple_ = at;
  hasRipple_ = true;
  Flourish("TapRipple", *look, *canvas, at, look->size, look->picture->color,
           {.seconds = 0.3f, .fromScale = 0.35f, .toScale = 1.2f, .fromAlpha = look->picture->color.a, .toAlpha = 0});
}

std::string ParticleManager::LiveFlourishes() const {
  std::map<std::string, int> counts;
  const auto walk = [&](const auto& self, const SceneObject& o) -> void {
    for (const char* n : kFlourishNames)
      if (o.name() == n) ++counts[n];
    for (const auto& c : o.children()) self(self, *c);
  };
  if (const SceneObject* root = scene().Find("Canvas")) walk(walk, *root);
  std::string out;
  for (const char* n : kFlourishNames) {
    auto it = counts.find(n);
    if (it == counts.end()) continue;
    if (!out.empty()) out += ' ';
    out += std::string(n) + "=" + std::to_string(it->second);
  }
  return out.empty() ? "-" : out;
}

}  // namespace tb
