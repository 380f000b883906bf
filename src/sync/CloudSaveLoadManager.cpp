/*
 * Turns the game's records into one cloud save text and brings such a text back, either as a
 * preview in the load panel or as a full load. Both reads go through LoadFromCloud, which signs in
 * when needed and starts LoadFromCloudRoutin; that routine waits until PlayCloudDataManager is
 * idle again and passes loadedData to its callback. PreviewCloudText fills the Temp fields, which
 * SavedDataCheck prints while the panel is up, and ApplyCloudText overwrites the records. The
 * cool-down rests on the time kept in DataCtrl's loadTimeSave, so it is measured against the
 * records and not against this object.
 */
#include "sync/CloudSaveLoadManager.h"

#include "battle/ClickScreen.h"
#include "battle/MonsterData.h"
#include "engine/BackClosers.h"
#include "engine/Scene.h"
#include "engine/SceneControllers.h"
#include "platform/Clock.h"
#include "platform/Localization.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "progression/DeongeonManager.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/ToastKinds.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "state/NumberText.h"
#include "sync/PlayCloudDataManager.h"
#include "sync/SaveText.h"

namespace tb {

namespace {


/// Preview positions in the text.
constexpr int kGoldAt = 11, kAttackLvAt = 18, kCriticalPowerLvAt = 24, kCriticalProbabilityLvAt = 28, kStageLvAt = 37,
              kSwordAt = 49, kCostumeAt = 50;

/// An entry of a name table, or "" for an index outside it.
template <class Table>
std::string NameAt(const Table& table, int i) {
  // The indexes come from a parsed save text, so -1 or a number past the table's end gives an
  // empty name instead of an out-of-range read.
  return i >= 0 && i < static_cast<int>(table.size()) ? table[i] : std::string();
}

/// The side menu's leaderboard label.
constexpr const char* kSideLabels[][2] = {{"SideLeaderboardBtnText", "cloudBtn.Ranking"}};

}  // namespace

Instance<CloudSaveLoadManager> CloudSaveLoadManager::cloudSaveLoadManager{"CloudSaveLoadManager"};

CloudSaveLoadManager::CloudSaveLoadManager() = default;

CloudSaveLoadManager::~CloudSaveLoadManager() {
  // Start stores a lambda that holds this object in the hook. Emptying it here keeps a later item
  // level-up from calling into a destroyed manager.
  if (MessageManager::messageManager) MessageManager::messageManager->onAutoSave = nullptr;
}

void CloudSaveLoadManager::Awake() {
  SetPresentationOnly();  // Update is labels alone (below)
  // These four are used later without a null check on the object itself, while the side labels
  // below come from Find and may be null.
  CloudLoadPanel = &scene().Get("CloudLoadPanel");
  DataInfoText = &scene().Get("DataInfoText");
  LoadBtnText = &scene().Get("LoadBtnText");
  CancleBtnText = &scene().Get("CancleBtnText");
  for (size_t i = 0; i < std::size(kSideLabels); ++i) sideLabels_[i] = scene().Find(kSideLabels[i][0]);
  TB_OPERATION(CloudSaveLoadManager, CloudSaveBtn);
  TB_OPERATION(CloudSaveLoadManager, CloudLoadPanelOpen);
  TB_OPERATION(CloudSaveLoadManager, CloudLoadPanelOff);
  TB_OPERATION(CloudSaveLoadManager, CloudLoadBtn);
  TB_OPERATION(CloudSaveLoadManager, CloudLoadBtnForDev);
  TB_OPERATION(CloudSaveLoadManager, AutoSave);
  Scene& s = scene();
  // The closer reports true when it closed the panel and false when the panel was already hidden.
  s.Shared<BackClosers>().Add([this] {
    if (!CloudLoadPanel->ShownInHierarchy()) return false;
    CloudLoadPanelOff();
    return true;
  });
  s.RegisterField("CloudSaveLoadManager.gemTemp", [this] { return std::to_string(gemTemp); });
  s.RegisterField("CloudSaveLoadManager.goldTemp", [this] { return NumberText::Shortest(goldTemp); });
  s.RegisterField("CloudSaveLoadManager.stageLvTemp", [this] { return std::to_string(stageLvTemp); });
  s.RegisterField("CloudSaveLoadManager.ts", [this] { return NumberText::Shortest(ts); });
  s.RegisterField("CloudSaveLoadManager.isProcessing",
                  [] { return std::to_string(PlayCloudDataManager::Instance().isProcessing ? 1 : 0); });
}

void CloudSaveLoadManager::Start() {
  gemTemp = 0;
  goldTemp = 0;
  attacLvTemp = criticalPowerLvTemp = criticalProbabilityLvTemp = 1;
  // This text stays until the panel is shown; from then on SavedDataCheck replaces it on each
  // Update.
  if (DataInfoText->text) DataInfoText->text->text = Svc().localization->Get("cloudinfo4");
  // Every item level-up attempt is copied to the cloud (toast kinds 41 and 42).
  if (MessageManager::messageManager) MessageManager::messageManager->onAutoSave = [this] { AutoSave(); };
}

void CloudSaveLoadManager::Update() {
  // Labels read off the language and the last cloud check (the panel closes on
  // input, after a presented frame): it runs on presented frames only.
  for (size_t i = 0; i < std::size(kSideLabels); ++i)
    if (SceneObject* o = sideLabels_[i]; o && o->ShownInHierarchy())
      sideTexts_[i].Set(o, [i] { return Svc().localization->Get(kSideLabels[i][1]); });
  // The panel's text is rebuilt on each Update while it is visible, so a preview read that
  // finishes after the panel opened appears without any extra signal.
  if (!CloudLoadPanel->ShownInHierarchy()) return;
  UpdateLanguageText();
  SavedDataCheck();
}

void CloudSaveLoadManager::DataToString() {
  dataCtrl = SaveText::PlayerRun();
  itemData = SaveText::ItemRun();
}

void CloudSaveLoadManager::AutoSave() {
  DataToString();
  // The player run comes first and the item run follows after one slash. SaveToCloud copies the
  // joined text, so rebuilding the two members later does not alter a save still in progress.
  PlayCloudDataManager::Instance().SaveToCloud(dataCtrl + "/" + itemData);
}

void CloudSaveLoadManager::AutoSaveIfPresent() {
  if (cloudSaveLoadManager) cloudSaveLoadManager->AutoSave();
}

bool CloudSaveLoadManager::RewardWaiting() {
  // One shown icon is enough to refuse the save button; an icon absent from the scene counts as
  // not waiting.
  for (const char* icon : {"CallIconForAchieve", "CallIconForAchieveOnMenuBar"})
    if (SceneObject* o = scene().Find(icon); o && o->shown()) return true;
  return false;
}

void CloudSaveLoadManager::CloudSaveBtn() {
  if (RewardWaiting()) {
    MessageManager::Show(toast::kRewardWaiting);
    return;
  }
  MessageManager::Show(toast::kSaving);
  AutoSave();
  scene().scheduler().Invoke(this, "SaveMessage", 1.0, [this] { SaveMessage(); });
}

void CloudSaveLoadManager::SaveMessage() { MessageManager::Show(toast::kSaved); }

void CloudSaveLoadManager::CloudLoadPanelOpen() {
  // The read finishes on a later frame, so the panel opens with the previous preview's values, or
  // the starting ones, until PreviewCloudText replaces them.
  SaveDataCheck();
  CloudLoadPanel->SetShown(true);
  if (AudioManager::audioManager) AudioManager::audioManager->PanelOnEffectPlay();
}

void CloudSaveLoadManager::CloudLoadPanelOff() {
  CloudLoadPanel->SetShown(false);
  if (AudioManager::audioManager) AudioManager::audioManager->PanelOffEffectPlay();
}

void CloudSaveLoadManager::CloudLoadBtn() { LoadWithCoolDown(kLoadCoolDownSeconds); }

void CloudSaveLoadManager::CloudLoadBtnForDev() { LoadWithCoolDown(0); }

// Measures the time since the last load and either starts a new one or shows the cooling-down
// toast. The two load buttons differ only in the threshold they pass.
void CloudSaveLoadManager::LoadWithCoolDown(double threshold) {
  DataCtrl& data = *DataCtrl::dataCtrl;
  Clock& clock = *Svc().clock;
  const LocalDateTime now = clock.Now();
  std::string stored = data.loadTimeSave;
  auto parsed = Clock::Parse(stored);
  if (!parsed) {
    // Never written by the game; the load waits a full hour from now rather than trusting it.
    LogLine("cloud load: the stored load time \"" + stored + "\" is not a time; counting from now");
    parsed = now;
  }
  loadTime = Clock::Format(*parsed);
  // Written back even when the load is then refused. An unreadable stored time was just replaced
  // by now, and without this write each attempt would replace it again, ts would stay 0 and the
  // hour would never pass.
  data.loadTimeSave = loadTime;
  ts = static_cast<double>(Clock::ToSeconds(now) - Clock::ToSeconds(*parsed));
  // With the panel's 3600, a load stored at 10:00:00 is refused at 10:59:59 (ts 3599) and allowed
  // at 11:00:00 (ts 3600). With a threshold of 0, only a stored time later than now is refused,
  // because ts is then negative.
  if (ts >= threshold) {
    CloudLoadFun();
    // The next cool-down counts from the request, using the time taken at the top of this method,
    // since the text itself arrives later.
    loadTime = Clock::Format(now);
    data.loadTimeSave = loadTime;
    return;
  }
  if (MessageManager::messageManager) MessageManager::messageManager->cloudLoadElapsedSeconds = ts;
  MessageManager::Show(toast::kLoadCoolingDown);
}

void CloudSaveLoadManager::CloudLoadFun() {
  MessageManager::Show(toast::kLoading);
  LoadFromCloud([this](const std::string& text) { ApplyCloudText(text); });
  // The message and the buff check do not wait for the read.
  scene().scheduler().Invoke(this, "LoadMessage", 1.0, [this] { LoadMessage(); });
}

void CloudSaveLoadManager::LoadMessage() {
  MessageManager::Show(toast::kLoaded);
  if (ClickScreen::clickScreen) ClickScreen::clickScreen->BuffCheck();
}

void CloudSaveLoadManager::LoadFromCloud(std::function<void(const std::string&)> callback) {
  PlayCloudDataManager& cloud = PlayCloudDataManager::Instance();
  if (cloud.isAuthenticated() && !cloud.isProcessing) {
    scene().scheduler().StartRoutine(this, "LoadFromCloudRoutin", LoadFromCloudRoutin(std::move(callback)));
    return;
  }
  // Also reached when signed in but busy with another saved-game operation. LoadLogin then calls
  // back only if that operation has ended when the sign-in completes; otherwise this request is
  // dropped. PlayCloudDataManager can outlive this scene object, so the token is tested before
  // this is used.
  std::weak_ptr<int> alive = alive_;
  cloud.LoadLogin([this, alive, callback = std::move(callback)](bool success) {
    if (alive.expired() || !success) return;
    scene().scheduler().StartRoutine(this, "LoadFromCloudRoutin", LoadFromCloudRoutin(callback));
  });
}

Routine CloudSaveLoadManager::LoadFromCloudRoutin(std::function<void(const std::string&)> callback) {
  PlayCloudDataManager& cloud = PlayCloudDataManager::Instance();
  // The flag must be raised before the wait loop, because the open below does not raise it itself.
  // Without it the loop would end at once, with loadedData freshly cleared.
  cloud.SetProcesscing(true);
  LogLine("Loading game progress from the cloud.");
  cloud.SettingOpenWithAutomaticConflictResolution();
  while (PlayCloudDataManager::Instance().isProcessing) co_await WaitSeconds{0};
  // loadedData was cleared when the read began, so a failed open, a failed read or an empty saved
  // game leaves it unset and the callback is not called.
  const auto& loaded = PlayCloudDataManager::Instance().loadedData;
  if (loaded && !loaded->empty()) callback(*loaded);
}

bool CloudSaveLoadManager::ApplyCloudText(const std::string& text) {
  SaveText::Values values;
  std::string error;
  if (!SaveText::Parse(text, values, error)) {
    LogLine("cloud load: the saved game was not applied: " + error);
    return false;
  }
  // Parsing went into a local first, so a bad text has changed nothing by this point. Cloud loads
  // use the Cap rule for gems, unlike a file import, which takes them as received.
  SaveText::Apply(values, SaveText::GemRule::Cap);
  FollowReplacedRecords();
  return true;
}

// The item bonuses are refreshed before the boss check, so they follow the new levels even when a
// boss fight keeps its monster. Past that check, the dragon hunt is ended first and the stage's
// monster is set last.
void CloudSaveLoadManager::FollowReplacedRecords() {
  // The level bonuses are derived from the stored levels the load replaced.
  if (ItemData::itemData) ItemData::itemData->UpdateLvBuffSetting();
  // The stage may be another now: its monster comes, as when a stage is picked. A boss
  // fight under way goes on (it ends on its own clock); a dragon hunt ends.
  if (DataCtrl::dataCtrl && DataCtrl::dataCtrl->isBoss == 1) return;
  if (DragonManager::dragonManager) DragonManager::dragonManager->EndHunt();
  if (MonsterData::monsterData) MonsterData::monsterData->StageMonsterSetting();
}

void CloudSaveLoadManager::SaveDataCheck() {
  LoadFromCloud([this](const std::string& text) { PreviewCloudText(text); });
}

// The fields are written only after the whole text has parsed, so an unusable text leaves the
// previous preview on the panel.
bool CloudSaveLoadManager::PreviewCloudText(const std::string& text) {
  SaveText::Values v;
  std::string error;
  if (!SaveText::Parse(text, v, error)) {
    LogLine("cloud load: the saved game cannot be previewed: " + error);
    return false;
  }
  currentSwordTemp = static_cast<int>(v[kSwordAt]);
  currentCostumeTemp = static_cast<int>(v[kCostumeAt]);
  // Held to the same limit a cloud load is meant to give: a text with 800 gems previews as 500.
  gemTemp = std::min(static_cast<int>(v[SaveText::kGemPosition]), SaveText::kGemCap);
  goldTemp = v[kGoldAt];
  attacLvTemp = v[kAttackLvAt];
  criticalPowerLvTemp = v[kCriticalPowerLvAt];
  criticalProbabilityLvTemp = v[kCriticalProbabilityLvAt];
  stageLvTemp = static_cast<int>(v[kStageLvAt]);
  return true;
}

// Composes the panel's text from the Temp fields in three localized parts. Without ItemData the
// four item names stay empty, and the rest is still shown.
void CloudSaveLoadManager::SavedDataCheck() {
  if (!DataInfoText->text) return;
  const Localization& loc = *Svc().localization;
  const ItemData* items = ItemData::itemData;
  std::string swordName, swordGrade, costumeName, costumeGrade;
  if (items) {
    swordName = NameAt(items->swordName, currentSwordTemp);
    swordGrade = NameAt(items->swordGrade, currentSwordTemp);
    costumeName = NameAt(items->costumeName, currentCostumeTemp);
    costumeGrade = NameAt(items->costumeGrade, currentCostumeTemp);
  }
  std::string monster = "0";
  // Stages count from 1 and the table from 0, so stage 1 reads entry 0. Stage 0, the value before
  // a first preview, keeps the "0", and a stage past the table gives an empty name.
  if (stageLvTemp >= 1 && DeongeonManager::deongeonManager)
    monster = NameAt(DeongeonManager::deongeonManager->monsterName, stageLvTemp - 1);
  std::string text = loc.Get("cloudinfo1");
  text += loc.Get("cloudinfo2", {swordName, swordGrade, costumeName, costumeGrade, monster});
  text += loc.Get("cloudinfo3", {Converter::Convert(gemTemp), Converter::Convert(goldTemp), NumberText::General(attacLvTemp),
                                 NumberText::General(criticalPowerLvTemp), NumberText::General(criticalProbabilityLvTemp)});
  DataInfoText->text->text = text;
}

void CloudSaveLoadManager::UpdateLanguageText() {
  if (LoadBtnText->text) LoadBtnText->text->text = Svc().localization->Get("LoadBtnText");
  if (CancleBtnText->text) CancleBtnText->text->text = Svc().localization->Get("CancleBtnText");
}

TB_SCENE_CONTROLLER("Main", 724, CloudSaveLoadManager, cloudSaveLoadManager)

}  // namespace tb
