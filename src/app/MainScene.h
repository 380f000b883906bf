#pragma once
#include <memory>
#include <string>

#include "engine/Scene.h"

namespace tb {

struct GameOptions;

/// Builds the battle scene "Main": its layout from data/scenes/main.json and
/// every controller, in the order their creation steps must run.
std::unique_ptr<Scene> BuildMainScene(const GameOptions& options, std::string& error);

/// Builds a scene by name: "Main" (the battle) or "Title"; nullptr with `error` for another name.
std::unique_ptr<Scene> BuildSceneByName(const std::string& name, const GameOptions& options, std::string& error);

}  // namespace tb
