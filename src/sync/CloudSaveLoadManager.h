#pragma once
#include <functional>
#include <memory>
#include <string>

#include "engine/Controller.h"
#include "engine/Instance.h"
#include "engine/Routine.h"
#include "engine/TextMemo.h"

namespace tb {

class SceneObject;

/// The save and load buttons: the cloud save text built from the records and
/// handed to the saved game, the load that writes a text back (at most once
/// an hour from the load panel), and the preview the panel shows first.
class CloudSaveLoadManager : public Controller {
public:
  static Instance<CloudSaveLoadManager> cloudSaveLoadManager;

  /// The load panel's cool-down between two loads.
  static constexpr double kLoadCoolDownSeconds = 3600;

  CloudSaveLoadManager();
  ~CloudSaveLoadManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  std::string dataCtrl;  ///< The player run of the last text built.
  std::string itemData;  ///< The item run of the last text built.

  std::string loadTime;    ///< The stored time of the last load, as the last load attempt read it.
  double ts = 0;           ///< Seconds from loadTime to the last load attempt.
  double goldTemp = 0;     ///< Preview: gold of the cloud copy.
  int gemTemp = 0;         ///< Preview: gems of the cloud copy, at most 500.
  double attacLvTemp = 1;  ///< Preview: attack level.
  double criticalPowerLvTemp = 1;
  double criticalProbabilityLvTemp = 1;
  int currentSwordTemp = 0;
  int currentCostumeTemp = 0;
  int stageLvTemp = 0;

  SceneObject* CloudLoadPanel = nullptr;
  SceneObject* DataInfoText = nullptr;
  SceneObject* LoadBtnText = nullptr;
  SceneObject* CancleBtnText = nullptr;

  /// Builds the two runs from the records.
  void DataToString();
  /// The silent save (after gacha draws, attendance rewards and item level-ups).
  void AutoSave();
  /// The save button: refused while an achievement reward waits; otherwise saves with messages.
  void CloudSaveBtn();
  void CloudLoadPanelOpen();
  void CloudLoadPanelOff();
  /// The panel's load button: a full load, at most once an hour.
  void CloudLoadBtn();
  /// The support code's load: no hourly wait, but never with the stored time in the future.
  void CloudLoadBtnForDev();
  void CloudLoadFun();
  /// Reads the cloud text and hands it to `callback` (signing in first when needed).
  void LoadFromCloud(std::function<void(const std::string&)> callback);
  void SaveDataCheck();
  void SavedDataCheck();
  void SaveMessage();
  void LoadMessage();
  void UpdateLanguageText();

  /// The load step: writes a whole text into the records, or nothing if any of it is wrong.
  bool ApplyCloudText(const std::string& text);
  /// The preview step: the panel's values from a text; nothing is stored.
  bool PreviewCloudText(const std::string& text);

  /// After a load replaced the records (the cloud's or a file's): what the
  /// battle derived from the old ones follows the new ones — the item level
  /// bonuses, and the monster of the stage now current, at full hit points.
  static void FollowReplacedRecords();

  /// AutoSave on the scene's manager, if the scene has one (gacha and attendance call this).
  static void AutoSaveIfPresent();

private:
  /// A full load unless the stored load time is less than `threshold` seconds ago.
  void LoadWithCoolDown(double threshold);
  Routine LoadFromCloudRoutin(std::function<void(const std::string&)> callback);
  bool RewardWaiting();

  SceneObject* sideLabels_[1] = {};  ///< The side menu's labels (absent in a layout without them).
  TextMemo<> sideTexts_[1];          ///< By sideLabels_.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace tb
