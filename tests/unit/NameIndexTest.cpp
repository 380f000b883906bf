// The name index answers every look-up exactly as a walk of the tree does,
// through changes to the tree.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/NameIndex.h"

namespace tb {
namespace {

/// Every object of a tree, depth first.
void Collect(SceneObject& o, std::vector<SceneObject*>& out) {
  out.push_back(&o);
  for (const auto& c : o.children()) Collect(*c, out);
}

/// Asks the index for every name under every object and compares with Find.
void ExpectSameAsWalking(NameIndex& index, SceneObject& root, const std::vector<std::string>& names) {
  std::vector<SceneObject*> all;
  Collect(root, all);
  for (SceneObject* within : all)
    for (const std::string& name : names)
      EXPECT_EQ(index.Find(*within, name), within->Find(name)) << name << " under " << within->name();
}

TEST(NameIndexTest, FindsWhatAWalkFindsThroughEveryChangeOfTheTree) {
  SceneObject root("Root");
  // Names repeat at several depths and in several branches: the first depth first wins.
  SceneObject& panel = root.AddChild("Panel");
  panel.AddChild("Title");
  SceneObject& row0 = panel.AddChild("Row");
  row0.AddChild("Title");
  row0.AddChild("Icon");
  SceneObject& row1 = panel.AddChild("Row");
  row1.AddChild("Icon").AddChild("Title");
  SceneObject& bar = root.AddChild("Bar");
  bar.AddChild("Icon");
  const std::vector<std::string> names{"Root", "Panel", "Title", "Row", "Icon", "Bar", "Missing", ""};

  NameIndex index;
  index.Use(&root);
  ExpectSameAsWalking(index, root, names);

  // A new object ahead of the old first of its name, one removed, and a subtree moved.
  panel.AddChild("Icon");
  std::unique_ptr<SceneObject> moved = panel.RemoveChild(&row0);
  ExpectSameAsWalking(index, root, names);
  bar.AddChild(std::move(moved));
  ExpectSameAsWalking(index, root, names);
  root.RemoveChildrenIf([](const SceneObject& o) { return o.name() == "Panel"; });
  ExpectSameAsWalking(index, root, names);

  // An object outside the indexed tree is walked.
  SceneObject detached("Detached");
  detached.AddChild("Title");
  EXPECT_EQ(index.Find(detached, "Title"), detached.Find("Title"));
  EXPECT_NE(index.Find(detached, "Title"), nullptr);

  // Turned off, it walks.
  index.Use(nullptr);
  ExpectSameAsWalking(index, root, names);
}

}  // namespace
}  // namespace tb
