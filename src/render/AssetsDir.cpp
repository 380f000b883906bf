/*
 * Resolves the running binary through /proc/self/exe and takes the assets folder beside it only if
 * that contains sprites; filesystem errors lead to the compiled-in path.
 */
#include "render/AssetsDir.h"

#include <filesystem>

namespace tb {

std::string FindAssetsDir() {
  namespace fs = std::filesystem;
  std::error_code ec;
  fs::path exe = fs::read_symlink("/proc/self/exe", ec);
  if (!ec) {
    fs::path beside = exe.parent_path() / "assets";
    if (fs::is_directory(beside / "sprites", ec)) return beside.string();
  }
  return TAPBLADE_SOURCE_ASSETS_DIR;
}

}  // namespace tb
