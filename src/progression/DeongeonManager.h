#pragma once
#include <array>
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/ViewBinding.h"
#include "state/GameShape.h"
#include "state/Stored.h"

namespace tb {

class SceneObject;

/// The hunting grounds: five areas of ten stages, their locks and lock texts,
/// the stage choice; and the boss challenge: starting a boss fight against
/// the clock and ending any boss fight with the cool-down.
class DeongeonManager : public Controller {
public:
  static Instance<DeongeonManager> deongeonManager;
  static constexpr int DungeonTotalCount = shape::kStageCount;
  static constexpr int MaxDungeonStage = shape::kAreaCount;

  DeongeonManager();
  ~DeongeonManager() override;
  void Awake() override;
  void Start() override;

  int stageMaxMonsterCount = shape::kStagesPerArea;  ///< Stages per area.
  int monsterStageLv = 1;         ///< Area shown in the panel, 1 to 5.
  int bossCoolTimeMax = 60;       ///< Boss cool-down in seconds.
  std::array<std::string, DungeonTotalCount> monsterName;      ///< Ordinary monster per stage (slot n − 1).
  std::array<std::string, DungeonTotalCount> bossmonsterName;  ///< Boss per stage.
  std::array<std::string, DungeonTotalCount> monsterInfo;      ///< Reward line per stage.
  std::string monsterNameForLockImage;  ///< The monster of stage stageLv, named in lock texts.

  SceneObject* MonsterPanel = nullptr;                    ///< The hunting panel.
  std::array<SceneObject*, MaxDungeonStage> MonsterLv{};  ///< The five area pages; one shown at a time.
  SceneObject* DeongeonNameText = nullptr;                ///< Area title.
  SceneObject* NameText = nullptr;                        ///< Panel title.
  /// One stage's row of the hunting panel (the layout's "MonsterSlot{i}" template).
  struct MonsterSlot {
    SceneObject* MonsterNameText = nullptr;
    SceneObject* MonsterInfoText = nullptr;
    SceneObject* SelectBtn = nullptr;      ///< Hidden while the slot is locked.
    SceneObject* SelectBtnText = nullptr;  ///< The select button's label.
    SceneObject* LockImage = nullptr;      ///< The cover; slot 0 is never locked.
    SceneObject* LockText = nullptr;       ///< What unlocks it.
  };
  /// The views of a slot, by their layout names.
  static constexpr ViewName<MonsterSlot> kSlotViews[] = {
      {"MonsterNameText{i}", &MonsterSlot::MonsterNameText}, {"MonsterInfoText{i}", &MonsterSlot::MonsterInfoText},
      {"SelectBtn{i}", &MonsterSlot::SelectBtn},             {"SelectBtnText{i}", &MonsterSlot::SelectBtnText},
      {"LockImage{i}", &MonsterSlot::LockImage},             {"LockText{i}", &MonsterSlot::LockText}};
  std::array<MonsterSlot, DungeonTotalCount> slot{};  ///< Slot i holds stage i + 1.

  /// The next area (stays on the last), with the arrow sound.
  void NextMonsterLvBtn();
  /// The previous area (stays on the first), with the arrow sound.
  void PreMonsterLvBtn();
  /// Fights on stage nStage (1 to 50) from now on; the locks keep players off stages not reached.
  void SelectMonsterStage(int nStage);
  /// Starts the current stage's boss against the 20-second clock, unless cooling down or in the golden sword.
  void BossBtn();
  /// Ends a boss fight (run away or result closed): cool-down, ordinary monster, stage achievement;
  /// outside a boss fight it leaves the dragon hunt.
  void RunAwayBtn();
  /// When the hunting panel opens: the area of the highest stage, fresh names, then the page.
  void Setting();
  /// Names, boss names and reward lines of the 50 stages in the current language.
  void MonsterNameInfoSetting();
  /// Redraws the open panel (nothing while it is closed).
  void ShowMonsterInfo();
  void UpdateMonsterPanel();          ///< The shown area's page and title.
  void UpdateLockImageOnOff();        ///< Locks the stages above stageLv.
  void UpdateLockImageMonsterName();  ///< The monster named in lock texts.
  void UpdateLockText();              ///< What each locked stage waits for.
  void UpdateSelectBtnText();         ///< Marks the current stage's button.
  void UpdateLanguageText();          ///< The panel title.
  void AllLockImageOn();              ///< Locks every stage but the first.
  /// Developer-only: shows the last area with every lock removed.
  void TestAll();
  /// Developer-only: ends the boss cool-down.
  void OnClickCheatBossBtn();

private:
  /// Shows or hides slot i's lock; a locked slot's select button is hidden so it cannot be pressed.
  void SetLocked(int i, bool locked);
  /// True while the hunting panel is open.
  bool PanelShown() const;
  void FindViews();
  void RegisterOperations();
  void RegisterFields();
  /// The stage achievement earned by the highest stage reached (after a boss fight ends).
  void ReportStageAchievement();
};

/// The dragon-hunt switch.
class DragonManager : public Controller {
public:
  static Instance<DragonManager> dragonManager;

  DragonManager();
  ~DragonManager() override;
  void Awake() override;
  void Start() override;

  int isdragon = 0;                 ///< 1 while the dragon hunt runs.
  SceneObject* Dragon = nullptr;    ///< The dragon's view; the battle screen shows it in the dragon hunt.
  /// Best damage dealt to the dragon; kept for the dragon fight to come, nothing in play writes it yet.
  Stored<double> dragonHighDamage{"dragonHighDamage", 0};

  /// Switches the battle screen to the dragon (once; it lasts until EndHunt).
  void DragonHunt();
  /// Leaves the dragon hunt (run away, or a stage chosen): the ordinary fight
  /// of the current stage comes back with a fresh monster. Nothing outside the hunt.
  void EndHunt();
};

}  // namespace tb
