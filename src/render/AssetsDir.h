#pragma once
#include <string>

namespace tb {

/// The game's assets/ (sprites, sounds, music): the copy next to the
/// executable when the build made one, else the source tree's.
std::string FindAssetsDir();

}  // namespace tb
