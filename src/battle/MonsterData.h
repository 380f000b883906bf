#pragma once
#include <array>
#include <string>

#include "battle/EffectTween.h"
#include "engine/Color.h"
#include "engine/Controller.h"
#include "engine/Instance.h"
#include "state/GameShape.h"

namespace tb {

class SceneObject;

/// The 50 stages' monsters and bosses (hit points and rewards, computed once
/// on start), the one being fought now, its picture, and its respawn.
class MonsterData : public Controller {
public:
  static Instance<MonsterData> monsterData;
  static constexpr int MonsterTotalCount = shape::kStageCount;

  MonsterData();
  ~MonsterData() override;
  void Awake() override;
  void Start() override;

  std::array<double, MonsterTotalCount> monsterMaxHp{};      ///< Ordinary monster of stage i+1.
  std::array<double, MonsterTotalCount> reward{};            ///< Base gold for killing it.
  std::array<double, MonsterTotalCount> bossMonsterMaxHp{};  ///< Boss of stage i+1.
  std::array<double, MonsterTotalCount> bossReward{};        ///< Base gold for beating it.
  std::array<std::string, MonsterTotalCount> MonsterImage;   ///< Picture per stage.
  std::array<std::string, MonsterTotalCount> BossImage;      ///< Boss picture per stage.

  double currentMonsterMaxHp = 0;  ///< Maximum hit points of what is being fought.
  double monsterCurrentHp = 0;     ///< Its hit points now; 0 when killed.
  double currentReward = 0;        ///< Its base gold.
  SceneObject* Monster = nullptr;
  SceneObject* Boss = nullptr;
  SceneObject* ShakingEnemy = nullptr;  ///< Shaken on every hit; its position is the monsters' home.
  Vec2 MonsterOriginalPos;              ///< Home of ShakingEnemy, taken on start.

  void MonsterHpRewardSetting();
  void BossMonsterHpRewardSetting();
  /// Loads the current stage's monster or boss at full hit points, at home, with its picture.
  void StageMonsterSetting();
  void MonsterPosSetting();
  void MonsterImageSetting();
  /// After an ordinary kill: schedules MonsterReset, replacing one already pending.
  void MonsterRespawn();
  /// Brings the ordinary monster back (not during a boss fight or the dragon hunt), popping in.
  void MonsterReset();

private:
  EffectTween* popIn_ = nullptr;  ///< The respawn's pop-in on Monster.
};

}  // namespace tb
