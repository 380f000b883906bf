#include "app/MainScene.h"

#include "app/Game.h"
#include "engine/Layout.h"
#include "state/Converter.h"
#include "state/DataCtrl.h"
#include "state/ItemData.h"

namespace tb {

std::unique_ptr<Scene> BuildMainScene(const GameOptions& options, std::string& error) {
  auto scene = std::make_unique<Scene>("Main");
  if (!Layout::LoadInto(options.gameDataDir + "/scenes/main.json", scene->root(), error)) return nullptr;

  // The player record comes first: its creation fixes the screen and the language for everyone else.
  scene->Add<DataCtrl>();
  scene->Add<ItemData>();
  scene->Add<Converter>();
  return scene;
}

}  // namespace tb
