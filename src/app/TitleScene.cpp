#include "app/TitleScene.h"

#include "app/Game.h"
#include "engine/Layout.h"
#include "shell/CVersionCheckMgr.h"
#include "shell/NowVersion.h"
#include "shell/TitleManager.h"

namespace tb {

std::unique_ptr<Scene> BuildTitleScene(const GameOptions& options, std::string& error) {
  auto scene = std::make_unique<Scene>("Title");
  if (!Layout::LoadDirectoryInto(options.gameDataDir + "/scenes/title", scene->root(), error)) return nullptr;

  // The title starts first: its start hides the update popup that the
  // version check's start may already raise.
  scene->Add<TitleManager>();
  scene->Add<CVersionCheckMgr>();
  if (SceneObject* label = scene->Find("VersionText")) scene->AddBehaviour<NowVersion>(*label);
  return scene;
}

}  // namespace tb
