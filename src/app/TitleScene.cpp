#include "app/TitleScene.h"

#include "app/Game.h"
#include "engine/Layout.h"
#include "engine/SceneControllers.h"

namespace tb {

std::unique_ptr<Scene> BuildTitleScene(const GameOptions& options, std::string& error) {
  auto scene = std::make_unique<Scene>("Title");
  if (!Layout::LoadDirectoryInto(options.gameDataDir + "/scenes/title", scene->root(), error, options.keepLayouts))
    return nullptr;
  // The title starts first (TitleManager, 100): its start hides the update
  // popup that the version check's start (110) may already raise.
  AddSceneControllers(*scene);
  return scene;
}

}  // namespace tb
