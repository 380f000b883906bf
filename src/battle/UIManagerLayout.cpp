// The battle screen's per-stage tables: where the hero stands on each
// stage's background, where the damage numbers start, how wide the hit-point
// bar is, and the fire decorations of the volcano stages.
#include <algorithm>

#include "battle/UIManager.h"

namespace tb {

namespace {

using Placement = UIManager::Placement;
using Decoration = UIManager::Decoration;

constexpr Placement kScene{true, {0, 0}, 1};
constexpr Placement At(float x, float y, float scale) { return {false, {x, y}, scale}; }

/// One band of stages and where the hero stands there, in an ordinary fight and in a boss fight.
struct HeroRow {
  int first, last;
  Placement ordinary, boss;
};

// The backgrounds of stages 11 on put the ground lower and further away, so
// the hero steps back and shrinks to stand on it; a boss fills more of the
// screen, so the hero often stands further back still.
constexpr HeroRow kHeroRows[] = {
    {1, 10, kScene, kScene},
    {11, 17, At(-255, -132, 0.9f), At(-255, -132, 0.9f)},
    {18, 20, At(-258, -161, 0.8f), At(-253, -188, 0.7f)},
    {21, 22, At(-264, -223, 0.6f), At(-264, -247, 0.5f)},
    {23, 24, At(-264, -243, 0.6f), At(-264, -272, 0.5f)},
    {25, 26, At(-256, -287, 0.4f), At(-256, -321, 0.3f)},
    {27, 28, At(-255, -132, 0.9f), At(-255, -132, 0.9f)},
    {29, 29, At(-211, -368, 0.2f), At(-256, -354, 0.15f)},
    {30, 30, At(-145, -387, 0.1f), At(-162, -407, 0.07f)},
    {31, 33, At(-255, -132, 0.9f), At(-255, -132, 0.9f)},
    {34, 34, kScene, At(-255, -132, 0.9f)},
    {35, 35, At(-255, -132, 0.9f), At(-256, -321, 0.3f)},
    {36, 36, kScene, At(-255, -132, 0.9f)},
    {37, 37, At(-255, -132, 0.9f), At(-256, -287, 0.4f)},
    {38, 39, At(-255, -132, 0.9f), At(-256, -321, 0.3f)},
    {40, 49, At(-255, -132, 0.9f), At(-211, -368, 0.2f)},
    {50, 50, At(-256, -287, 0.4f), At(-211, -368, 0.2f)},
};

/// The smallest the hero is drawn. The rows above ask for as little as 0.07
/// (about 20 pixels of knight), but our backgrounds have no far-off ledge for
/// such a speck to stand on: a smaller row puts the hero at the 0.6 spot of
/// stages 23 and 24, on the ground in front of the monster.
constexpr float kHeroMinScale = 0.6f;
constexpr Placement kHeroSmallest = At(-264, -243, kHeroMinScale);

/// The fire over the volcano stages 21 to 30, shrinking as the crater recedes.
struct FireRow {
  int first, last;
  Decoration place;
};
constexpr FireRow kFireRows[] = {
    {21, 24, {true, false, {-22, 293}, {0.8f, 0.8f}}},
    {25, 26, {true, false, {13, 270}, {0.62f, 0.62f}}},
    {27, 28, {true, true, {0, 0}, {1, 1}}},
    {29, 29, {true, false, {6, 152}, {0.41f, 0.41f}}},
    {30, 30, {true, false, {6, 100}, {0.28f, 0.28f}}},
};

/// Boss stages whose boss stands so that its damage numbers must start far lower.
constexpr int kLowDamageBossStages[] = {4, 5, 13, 26, 30};

/// Stage tints of the monsters, components out of 255.
struct ToneRow {
  int first, last;
  float r, g, b;
};
constexpr ToneRow kToneRows[] = {
    {1, 10, 217, 236, 234},
    {11, 20, 229, 204, 204},
    {21, 30, 221, 230, 234},
    {31, 50, 240, 192, 192},
};

}  // namespace

UIManager::Placement UIManager::HeroPlacement(int stage, bool bossFight) {
  for (const HeroRow& row : kHeroRows)
    if (stage >= row.first && stage <= row.last) return bossFight ? row.boss : row.ordinary;
  return kScene;
}

UIManager::Placement UIManager::ReadableHeroPlacement(int stage, bool bossFight) {
  Placement p = HeroPlacement(stage, bossFight);
  if (!p.scene && p.scale < kHeroMinScale) return kHeroSmallest;
  return p;
}

float UIManager::DamageAnchorOffsetY(int stage, bool bossFight) {
  if (!bossFight) return 50;
  if (stage == 1 || stage == 2) return 100;
  if (stage == 3) return 0;
  if (std::find(std::begin(kLowDamageBossStages), std::end(kLowDamageBossStages), stage) !=
      std::end(kLowDamageBossStages))
    return -100;
  return -10;
}

float UIManager::HpBarWidthScale(int stage) {
  // The bar grows with the stage; from stage 31 the green bars start over at 2.1.
  int k = stage <= 30 ? stage : stage - 20;
  return 1.f + 0.1f * static_cast<float>(k);
}

Color UIManager::HpFillColor(int stage) {
  if (stage <= 30) return {233 / 255.f, 0, 0, 1};
  return {0, 233 / 255.f, 50 / 255.f, 1};
}

int UIManager::AreaOf(int stage) { return (std::clamp(stage, 1, kStageCount) - 1) / 10 + 1; }

UIManager::Decoration UIManager::FireParticlePlacement(int stage) {
  for (const FireRow& row : kFireRows)
    if (stage >= row.first && stage <= row.last) return row.place;
  return {};
}

UIManager::Decoration UIManager::BallockFirePlacement(int stage, bool bossFight) {
  if (stage != 30) return {};
  if (bossFight) return {true, false, {-240, 370}, {1.2f, 1}};
  return {true, false, {-50, 350}, {0.8f, 0.8f}};
}

Vec2 UIManager::AutoTouchBtnPosFor(int attack5BuffItem, int gold5BuffItem, Vec2 original) {
  // Each permanent buff item frees a place in the column above the button,
  // and the button moves up into it.
  int owned = (attack5BuffItem == 1 ? 1 : 0) + (gold5BuffItem == 1 ? 1 : 0);
  if (owned == 2) return {-468, 630};
  if (owned == 1) return {-468, 515};
  return original;
}

std::optional<Color> UIManager::MonsterTone(int stage) {
  for (const ToneRow& row : kToneRows)
    if (stage >= row.first && stage <= row.last) return Color{row.r / 255.f, row.g / 255.f, row.b / 255.f, 1};
  return std::nullopt;
}

}  // namespace tb
