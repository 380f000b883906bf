// Every picture a layout names is a file the renderer can load, so no view
// draws as a stand-in rectangle in the shipped game.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "engine/Layout.h"
#include "engine/SceneObject.h"

namespace {

void CollectSprites(const tb::SceneObject& o, std::set<std::string>& out) {
  if (o.picture && !o.picture->sprite.empty()) out.insert(o.picture->sprite);
  for (const auto& c : o.children()) CollectSprites(*c, out);
}

TEST(AssetsTest, EveryPictureTheLayoutsNameExists) {
  namespace fs = std::filesystem;
  const std::string data = TAPBLADE_SOURCE_DATA_DIR;
  const fs::path sprites = fs::path(data).parent_path() / "assets" / "sprites";
  for (const char* scene : {"main", "title"}) {
    tb::SceneObject root("root");
    std::string error;
    ASSERT_TRUE(tb::Layout::LoadDirectoryInto(data + "/scenes/" + scene, root, error)) << error;
    std::set<std::string> names;
    CollectSprites(root, names);
    EXPECT_GT(names.size(), 5u) << scene;  // the layouts were read, not an empty tree
    for (const auto& n : names) EXPECT_TRUE(fs::exists(sprites / (n + ".png"))) << scene << ": no picture " << n;
  }
}

}  // namespace
