// The data checked against the code: every operation a layout's buttons bind
// is registered in that scene, and every text key the code names for a panel
// title or a toast is in the localisation table (which has both languages
// for every key: LocalizationRealTable). Views a controller binds are checked
// by the scene build itself (SceneFit).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GameFixture.h"
#include "shell/MessageManager.h"
#include "shell/PanelRegistry.h"

namespace tb::test {
namespace {

/// Every "object: operation" a button of the tree binds that `scene` has not registered.
std::vector<std::string> UnboundOperations(Scene& scene) {
  std::vector<std::string> missing;
  std::function<void(const SceneObject&)> walk = [&](const SceneObject& o) {
    if (o.button)
      for (const std::string* op : {&o.button->onClick, &o.button->onDown, &o.button->onUp})
        if (!op->empty() && !scene.HasOperation(*op)) missing.push_back(o.name() + ": " + *op);
    for (const auto& c : o.children()) walk(*c);
  };
  walk(scene.root());
  return missing;
}

class DataCheckTest : public GameFixture {};

TEST_F(DataCheckTest, EveryOperationTheBattleLayoutBindsIsRegistered) {
  EXPECT_EQ(UnboundOperations(scene()), std::vector<std::string>{});
}

TEST_F(DataCheckTest, EveryOperationTheTitleLayoutBindsIsRegistered) {
  std::string error;
  ASSERT_TRUE(game_.LoadScene("Title", error)) << error;
  EXPECT_EQ(UnboundOperations(scene()), std::vector<std::string>{});
}

TEST_F(DataCheckTest, AnOperationNoControllerRegistersIsFound) {
  SceneObject& b = View("Canvas").AddChild("StrayBtn");
  b.button = ButtonView{};
  b.button->onUp = "NoSuchManager.Btn";
  EXPECT_EQ(UnboundOperations(scene()), std::vector<std::string>{"StrayBtn: NoSuchManager.Btn"});
}

TEST_F(DataCheckTest, EveryPanelTitleAndToastKeyIsInTheTable) {
  const Localization& loc = *Svc().localization;
  for (const PanelRegistry::Entry& e : PanelRegistry::Of(scene()).panels()) {
    if (e.info.titleKey) {
      EXPECT_TRUE(loc.Has(e.info.titleKey)) << e.info.name << " " << e.info.titleKey;
    }
  }
  const std::vector<const char*> toastKeys = MessageManager::TextKeys();
  EXPECT_FALSE(toastKeys.empty());
  for (const char* key : toastKeys) EXPECT_TRUE(loc.Has(key)) << key;
}

}  // namespace
}  // namespace tb::test
