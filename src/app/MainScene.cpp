#include "app/MainScene.h"

#include "app/Game.h"
#include "app/TitleScene.h"
#include "engine/Layout.h"
#include "engine/SceneControllers.h"

namespace tb {

std::unique_ptr<Scene> BuildMainScene(const GameOptions& options, std::string& error) {
  auto scene = std::make_unique<Scene>("Main");
  if (!Layout::LoadDirectoryInto(options.gameDataDir + "/scenes/main", scene->root(), error, options.keepLayouts))
    return nullptr;
  // Each controller enters itself with its order number (TB_SCENE_CONTROLLER in
  // its own file): the records first, then the upgrades, the monsters and the tap
  // screen, the battle screen, the adverts, the hunting grounds and the shell
  // (music last).
  AddSceneControllers(*scene);
  return scene;
}

std::unique_ptr<Scene> BuildSceneByName(const std::string& name, const GameOptions& options, std::string& error) {
  if (name == "Main") return BuildMainScene(options, error);
  if (name == "Title") return BuildTitleScene(options, error);
  error = "there is no scene named \"" + name + "\"";
  return nullptr;
}

}  // namespace tb
