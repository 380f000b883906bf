// Controllers found through their instance fields: set by the scene before
// any Awake and cleared when the controller goes; a controller that is not
// in the scene, or is read before its Awake, fails with its name.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ProbeController.h"
#include "engine/Scene.h"

namespace tb::test {
namespace {

/// Stand-ins for two of the game's controllers: one reads the other in Awake.
struct Reader : Probe {
  static Instance<Reader> reader;
};
struct Records : Probe {
  static Instance<Records> records;
  int gold = 7;
};
Instance<Reader> Reader::reader{"Reader"};
Instance<Records> Records::records{"Records"};

std::string FailureOf(const std::function<void()>& fn) {
  try {
    fn();
  } catch (const std::logic_error& e) {
    return e.what();
  }
  return "";
}

TEST(Instance, TheSceneSetsTheFieldBeforeAwakeAndClearsItWhenTheControllerGoes) {
  {
    Scene s("Records");
    Records& r = s.Add<Records>();
    s.SetInstance(Records::records, r);
    EXPECT_EQ(Records::records.get(), &r);
    s.Begin();
    EXPECT_EQ(Records::records->gold, 7);
  }
  EXPECT_EQ(Records::records.get(), nullptr);
}

TEST(Instance, AControllerNotInTheSceneFailsWithItsName) {
  Scene s("Without");
  EXPECT_FALSE(Records::records);  // a test of presence reads the pointer as it is
  EXPECT_EQ(FailureOf([] { (void)Records::records->gold; }), "Records is not in this scene");
}

TEST(Instance, ReadingAControllerInAwakeBeforeItsOwnAwakeFailsWithItsName) {
  struct Case {
    const char* what;
    bool recordsFirst;
    std::string failure;
  };
  const Case cases[] = {
      {"in order", true, ""},
      {"the reader first", false,
       "Records is read before its Awake: the controller reading it is ordered before it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene s("Order");
    int seen = 0;
    auto addRecords = [&] { s.SetInstance(Records::records, s.Add<Records>()); };
    if (c.recordsFirst) addRecords();
    Reader& reader = s.Add<Reader>();
    s.SetInstance(Reader::reader, reader);
    reader.onAwake = [&] { seen = Records::records->gold; };
    if (!c.recordsFirst) addRecords();
    EXPECT_EQ(FailureOf([&] { s.Begin(); }), c.failure);
    EXPECT_EQ(seen, c.failure.empty() ? 7 : 0);
  }
}

TEST(Instance, ABehaviourDestroyedWithItsObjectClearsItsField) {
  // Every way an object goes: at once, with others in one pass, or when its time comes.
  const std::vector<std::pair<std::string, std::function<void(Scene&, SceneObject&)>>> ways = {
      {"Destroy", [](Scene& s, SceneObject& o) { s.Destroy(o.parent()); }},
      {"DestroyAll", [](Scene& s, SceneObject& o) { s.DestroyAll({&s.root().AddChild("Other"), o.parent()}); }},
      {"DestroyAfter", [](Scene& s, SceneObject& o) {
         s.DestroyAfter(o.parent(), 0.5);
         s.Advance(0.4);
         ASSERT_TRUE(Records::records) << "gone before its time";
         s.Advance(0.2);
       }},
  };
  for (const auto& [name, destroy] : ways) {
    SCOPED_TRACE(name);
    Scene s("Behaviours");
    SceneObject& spot = s.root().AddChild("Spot").AddChild("Inner");
    s.SetInstance(Records::records, s.AddBehaviour<Records>(spot));
    s.Begin();
    ASSERT_TRUE(Records::records);
    destroy(s, spot);
    EXPECT_FALSE(Records::records);
    EXPECT_FALSE(s.root().Find("Spot"));
  }
}

}  // namespace
}  // namespace tb::test
