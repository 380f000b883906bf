#include "app/MainScene.h"

#include "app/Game.h"
#include "app/TitleScene.h"
#include "battle/CameraShake.h"
#include "battle/ClickScreen.h"
#include "battle/MonsterData.h"
#include "battle/MyInfoManager.h"
#include "battle/ParticleManager.h"
#include "battle/PlayerAnimationEvent.h"
#include "battle/PlayerManager.h"
#include "battle/SwingPose.h"
#include "battle/UIManager.h"
#include "economy/AdsRewardManager.h"
#include "economy/BugManager.h"
#include "economy/GachaManager.h"
#include "economy/ShopManager.h"
#include "engine/Layout.h"
#include "progression/AchieveManager.h"
#include "progression/DeongeonManager.h"
#include "progression/GoldSwordManager.h"
#include "progression/UpgradeManager.h"
#include "shell/AdVideoScreen.h"
#include "shell/AdmobScript_Banner.h"
#include "shell/AdmobScript_RewardVideo.h"
#include "shell/AudioManager.h"
#include "shell/MessageManager.h"
#include "shell/SaveWarning.h"
#include "shell/OptionManager.h"
#include "shell/PanelOnOffManager.h"
#include "shell/SecondAdsScript.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"
#include "sync/CloudSaveLoadManager.h"
#include "sync/GooglePlayServiceManager.h"

namespace tb {

std::unique_ptr<Scene> BuildMainScene(const GameOptions& options, std::string& error) {
  auto scene = std::make_unique<Scene>("Main");
  if (!Layout::LoadDirectoryInto(options.gameDataDir + "/scenes/main", scene->root(), error)) return nullptr;

  // Every Awake runs before any Start, in this order; the starts then run in
  // the same order: the records first, then the monsters and the tap screen,
  // the battle screen, the hunting grounds, and the shell (music last).
  scene->Add<DataCtrl>();
  scene->Add<ItemData>();
  scene->Add<Converter>();
  scene->Add<BugManager>();  // the highest stage is clamped before anything reads it
  scene->Add<UpgradeManager>();
  scene->Add<GoldSwordManager>();
  scene->Add<MonsterData>();
  scene->Add<ClickScreen>();
  scene->Add<PlayerManager>();
  scene->Add<SwingPose>();
  if (SceneObject* player = scene->Find("Player")) scene->AddBehaviour<PlayerAnimationEvent>(*player);
  if (SceneObject* shaking = scene->Find("ShakingEnemy")) scene->AddBehaviour<CameraShake>(*shaking);
  scene->Add<ParticleManager>();
  scene->Add<UIManager>();
  scene->Add<AdsRewardManager>();
  scene->Add<AdmobScript_Banner>();
  scene->Add<AdmobScript_RewardVideo>();
  scene->Add<SecondAdsScript>();
  scene->Add<AdVideoScreen>();
  scene->Add<DeongeonManager>();
  scene->Add<DragonManager>();
  scene->Add<MyInfoManager>();
  scene->Add<ShopManager>();
  scene->Add<PanelOnOffManager>();
  scene->Add<OptionManager>();
  scene->Add<GachaManager>();
  scene->Add<AchieveManager>();
  scene->Add<MessageManager>();
  scene->Add<CloudSaveLoadManager>();
  scene->Add<GooglePlayServiceManager>();
  scene->Add<AudioManager>();
  scene->Add<SaveWarning>();
  return scene;
}

std::unique_ptr<Scene> BuildSceneByName(const std::string& name, const GameOptions& options, std::string& error) {
  if (name == "Main") return BuildMainScene(options, error);
  if (name == "Title") return BuildTitleScene(options, error);
  error = "there is no scene named \"" + name + "\"";
  return nullptr;
}

}  // namespace tb
