#pragma once
#include <memory>
#include <string>

#include "engine/Scene.h"

namespace tb {

struct GameOptions;

/// Builds the title scene "Title": its layout from data/scenes/title/ and
/// its controllers (the title, the version check, the version label).
std::unique_ptr<Scene> BuildTitleScene(const GameOptions& options, std::string& error);

}  // namespace tb
