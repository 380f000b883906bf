/*
 * Looks for a graphics device node and turns the answer, with the player's own choice, into an SDL
 * driver name.
 */
#include "render/RendererChoice.h"

#include <filesystem>
#include <string_view>

namespace tb {

bool HasGraphicsDevice(const std::string& devDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  if (fs::exists(fs::path(devDir) / "nvidiactl", ec)) return true;
  // A missing or unreadable directory sets `ec`, which ends the loop without throwing and gives
  // false.
  for (auto it = fs::directory_iterator(fs::path(devDir) / "dri", ec); !ec && it != fs::directory_iterator();
       it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (std::string_view(name).substr(0, 4) == "card" || std::string_view(name).substr(0, 7) == "renderD") return true;
  }
  return false;
}

std::string WindowRenderDriver(const char* chosen, bool hasGraphicsDevice) {
  if (chosen && *chosen) return chosen;
  return hasGraphicsDevice ? std::string() : std::string("software");
}

}  // namespace tb
