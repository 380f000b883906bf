#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"

namespace tb {

class SceneObject;

/// The hunting grounds: five areas of ten stages, their locks and lock texts,
/// the stage choice; and the boss challenge: starting a boss fight against
/// the clock and ending any boss fight with the cool-down.
class DeongeonManager : public Controller {
public:
  static DeongeonManager* deongeonManager;
  static constexpr int DungeonTotalCount = 50;
  static constexpr int MaxDungeonStage = 5;

  DeongeonManager();
  ~DeongeonManager() override;
  void Awake() override;
  void Start() override;

  int stageMaxMonsterCount = 10;  ///< Stages per area.
  int monsterStageLv = 1;         ///< Area shown in the panel, 1 to 5.
  int bossCoolTimeMax = 60;       ///< Boss cool-down in seconds.
  std::array<std::string, DungeonTotalCount> monsterName, bossmonsterName, monsterInfo;
  std::string monsterNameForLockImage;  ///< The monster of stage stageLv, named in lock texts.

  void NextMonsterLvBtn();
  void PreMonsterLvBtn();
  void SelectMonsterStage(int nStage);
  void BossBtn();
  void RunAwayBtn();
  /// When the hunting panel opens.
  void Setting();
  void MonsterNameInfoSetting();
  void ShowMonsterInfo();
  void UpdateMonsterPanel();
  void UpdateLockImageOnOff();
  void UpdateLockImageMonsterName();
  void UpdateLockText();
  void UpdateSelectBtnText();
  void UpdateLanguageText();
  void AllLockImageOn();
  // Developer-only.
  void TestAll();
  void OnClickCheatBossBtn();
};

/// The dragon-hunt switch.
class DragonManager : public Controller {
public:
  static DragonManager* dragonManager;

  DragonManager();
  ~DragonManager() override;
  void Awake() override;
  void Start() override;

  int isdragon = 0;                 ///< 1 while the dragon hunt runs.
  SceneObject* Dragon = nullptr;

  void DragonHunt();
};

}  // namespace tb
