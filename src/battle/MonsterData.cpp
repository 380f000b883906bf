#include "battle/MonsterData.h"

#include <cstdio>
#include <iterator>

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"

namespace tb {

Instance<MonsterData> MonsterData::monsterData{"MonsterData"};

namespace {

/// How hit points and rewards grow from one stage to the next, by the index n
/// of the stage being computed (stage n+1). The reward bands run one stage
/// behind the areas' groups of ten: stage 11 still grows by 3.
struct GrowthBand {
  int lastIndex;  ///< The band covers indices up to and including this one.
  double hp;      ///< h(n)
  double gold;    ///< g(n)
};
// The last two reward factors are single-precision values, multiplied as such.
constexpr GrowthBand kGrowth[] = {
    {1, 6, 4},
    {3, 5, 4},
    {5, 4, 4},
    {10, 3.5, 3},
    {20, 3.5, 2.5},
    {30, 3.5, static_cast<double>(2.1f)},
    {49, 3.5, static_cast<double>(1.8f)},
};

constexpr double kFirstMonsterHp = 50;
constexpr double kFirstReward = 70;
constexpr double kBossHpFactor = 10;
constexpr double kBossRewardFactor = 20;

const GrowthBand& BandOf(int n) {
  for (const GrowthBand& b : kGrowth)
    if (n <= b.lastIndex) return b;
  return kGrowth[std::size(kGrowth) - 1];
}

/// A stage's index into the tables, or -1 (logged once) when the stage is off the list.
int StageIndex(int stage) {
  if (stage >= 1 && stage <= MonsterData::MonsterTotalCount) return stage - 1;
  if (Svc().log) Svc().log->Once("bad-stage", "stored stage " + std::to_string(stage) + " is outside 1..50; the monster is left as it was");
  return -1;
}

}  // namespace

MonsterData::MonsterData() {
  char name[16];
  for (int i = 0; i < MonsterTotalCount; ++i) {
    std::snprintf(name, sizeof name, "Monster%02d", i + 1);
    MonsterImage[i] = name;
    std::snprintf(name, sizeof name, "Boss%02d", i + 1);
    BossImage[i] = name;
  }
}

MonsterData::~MonsterData() = default;

void MonsterData::Awake() {
  Monster = scene().Find("Monster");
  Boss = scene().Find("Boss");
  ShakingEnemy = scene().Find("ShakingEnemy");

  Scene& s = scene();
  s.RegisterField("MonsterData.monsterCurrentHp", [this] { return NumberText::Shortest(monsterCurrentHp); });
  s.RegisterField("MonsterData.currentMonsterMaxHp", [this] { return NumberText::Shortest(currentMonsterMaxHp); });
  s.RegisterField("MonsterData.currentReward", [this] { return NumberText::Shortest(currentReward); });
  // The monster's drawn size now, "1" at rest ("0.55" as a respawn pops in).
  s.RegisterField("MonsterData.monsterScale", [this] { return Monster ? NumberText::Shortest(Monster->scale.x) : "-"; });
  auto table = [&s](const char* name, const std::array<double, MonsterTotalCount>& t) {
    s.RegisterArrayField(name, MonsterTotalCount, [&t](int i) { return NumberText::Shortest(t[i]); });
  };
  table("MonsterData.monsterMaxHp", monsterMaxHp);
  table("MonsterData.reward", reward);
  table("MonsterData.bossMonsterMaxHp", bossMonsterMaxHp);
  table("MonsterData.bossReward", bossReward);
}

void MonsterData::Start() {
  // A boss fight is never resumed after a restart.
  DataCtrl::dataCtrl->isBoss = 0;
  MonsterHpRewardSetting();
  BossMonsterHpRewardSetting();
  if (ShakingEnemy) MonsterOriginalPos = ShakingEnemy->localPosition;
  StageMonsterSetting();
  // The next monster springs into place rather than blinking on.
  if (Monster)
    popIn_ = &scene().AddBehaviour<EffectTween>(
        *Monster, EffectTween::Spec{.seconds = 0.2f, .fromScale = 0.55f, .toScale = 1, .overshoot = true,
                                    .removeAtEnd = false, .autoPlay = false});
}

void MonsterData::MonsterHpRewardSetting() {
  monsterMaxHp[0] = kFirstMonsterHp;
  reward[0] = kFirstReward;
  for (int n = 1; n < MonsterTotalCount; ++n) {
    const GrowthBand& b = BandOf(n);
    monsterMaxHp[n] = monsterMaxHp[n - 1] * b.hp;
    reward[n] = reward[n - 1] * b.gold;
  }
}

void MonsterData::BossMonsterHpRewardSetting() {
  for (int i = 0; i < MonsterTotalCount; ++i) {
    bossMonsterMaxHp[i] = monsterMaxHp[i] * kBossHpFactor;
    bossReward[i] = reward[i] * kBossRewardFactor;
  }
}

void MonsterData::StageMonsterSetting() {
  const DataCtrl& d = *DataCtrl::dataCtrl;
  const int i = StageIndex(d.currentStage);
  if (i >= 0) {
    const int boss = d.isBoss;
    if (boss == 0) {
      currentMonsterMaxHp = monsterMaxHp[i];
      currentReward = reward[i];
    } else if (boss == 1) {
      currentMonsterMaxHp = bossMonsterMaxHp[i];
      currentReward = bossReward[i];
    }
  }
  monsterCurrentHp = currentMonsterMaxHp;
  MonsterPosSetting();
  MonsterImageSetting();
}

void MonsterData::MonsterPosSetting() {
  if (ShakingEnemy) ShakingEnemy->localPosition = MonsterOriginalPos;
}

void MonsterData::MonsterImageSetting() {
  const int i = StageIndex(DataCtrl::dataCtrl->currentStage);
  if (i < 0) return;
  // Both pictures follow the stage, whichever of the two is shown.
  auto show = [](SceneObject* o, const std::string& sprite) {
    if (!o) return;
    if (!o->picture) o->picture.emplace();
    o->picture->sprite = sprite;
  };
  show(Monster, MonsterImage[i]);
  show(Boss, BossImage[i]);
}

void MonsterData::MonsterRespawn() {
  // Single precision, as the accessory's step is: at level 10 the wait is
  // 0.10000002 s, which the frame at exactly 0.1 s has not yet reached.
  const float delay = 0.5f - 0.04f * static_cast<float>(ItemData::itemData->AccessoryLevel(7));
  Scheduler& sch = scene().scheduler();
  sch.CancelInvoke(this, "MonsterReset");
  sch.Invoke(this, "MonsterReset", static_cast<double>(delay), [this] { MonsterReset(); });
}

void MonsterData::MonsterReset() {
  // A boss fight or the dragon hunt began while the monster was down: it stays away.
  if (DataCtrl::dataCtrl->isBoss != 0 || DragonManager::dragonManager->isdragon != 0) return;
  monsterCurrentHp = currentMonsterMaxHp;
  if (Monster) Monster->SetShown(true);
  if (popIn_) popIn_->Replay();
}

TB_SCENE_CONTROLLER("Main", 300, MonsterData, monsterData)

}  // namespace tb
