// Every picture a layout names is a file the renderer can load, so no view
// draws as a stand-in rectangle in the shipped game.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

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

/// Every view drawn with one of these pictures, anywhere in the tree.
void CollectByPicture(const tb::SceneObject& o, const std::set<std::string>& sprites,
                      std::vector<const tb::SceneObject*>& out) {
  if (o.picture && sprites.count(o.picture->sprite)) out.push_back(&o);
  for (const auto& c : o.children()) CollectByPicture(*c, sprites, out);
}

TEST(AssetsTest, PanelsAreOpaqueAndVeilsDarkEnoughThatNothingReadsThrough) {
  const std::string data = TAPBLADE_SOURCE_DATA_DIR;
  tb::SceneObject root("root");
  std::string error;
  ASSERT_TRUE(tb::Layout::LoadDirectoryInto(data + "/scenes/main", root, error)) << error;
  std::vector<const tb::SceneObject*> boxes, veils;
  CollectByPicture(root, {"PanelBG", "PopupPanel", "ResultPanel"}, boxes);
  CollectByPicture(root, {"Veil", "GrayImage"}, veils);
  EXPECT_GE(boxes.size(), 10u);  // the panels, the popups and the boss result
  EXPECT_GE(veils.size(), 3u);
  for (const tb::SceneObject* b : boxes) EXPECT_EQ(b->picture->color.a, 1.f) << b->name();
  for (const tb::SceneObject* v : veils) EXPECT_GE(v->picture->color.a, 0.8f) << v->name();
}

/// Every pressable button under `o` (a veil or panel back that swallows taps is not one).
void CollectButtons(const tb::SceneObject& o, std::vector<const tb::SceneObject*>& out) {
  if (o.button && o.button->interactable && !o.button->onClick.empty() && o.size.x < 1000) out.push_back(&o);
  for (const auto& c : o.children()) CollectButtons(*c, out);
}

bool Overlap(const tb::SceneObject& a, const tb::SceneObject& b) {
  const tb::Vec2 pa = a.WorldPosition(), pb = b.WorldPosition();
  return std::abs(pa.x - pb.x) * 2 < a.size.x + b.size.x && std::abs(pa.y - pb.y) * 2 < a.size.y + b.size.y;
}

TEST(AssetsTest, TheToastCoversNoPanelButtonAndNoSideButton) {
  const std::string data = TAPBLADE_SOURCE_DATA_DIR;
  tb::SceneObject root("root");
  std::string error;
  ASSERT_TRUE(tb::Layout::LoadDirectoryInto(data + "/scenes/main", root, error)) << error;
  const tb::SceneObject* toast = root.Find("Message");
  ASSERT_NE(toast, nullptr);
  std::vector<const tb::SceneObject*> buttons;
  for (const char* group : {"Panels", "SideBtns"})
    if (const tb::SceneObject* g = root.Find(group)) CollectButtons(*g, buttons);
  EXPECT_GE(buttons.size(), 20u);  // the panels' rows and close buttons, the side column
  for (const tb::SceneObject* b : buttons) EXPECT_FALSE(Overlap(*toast, *b)) << "the toast covers " << b->name();
}

}  // namespace
