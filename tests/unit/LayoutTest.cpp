// Scene layouts: every view kind read from JSON, and a clear error that says
// where for each kind of mistake a layout can hold.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "ScratchDir.h"
#include "engine/Layout.h"
#include "engine/SceneObject.h"

namespace tb {
namespace {

using test::ScratchDir;
using test::WriteBytes;

// Feeds layouts to Layout as inline JSON, single files and whole directories, then checks either
// the SceneObject tree that results or the text of the error. Inline JSON goes through Load, which
// gives each call a root of its own, so cases cannot affect one another. The two tables of
// mistakes run one broken layout per case and look for fragments of the expected message. The file
// tests write into a ScratchDir and pass one error string from call to call, so its state matters
// between loads. Describe turns a tree into text so that two loads can be compared whole.
struct Loaded {
  bool ok;
  std::string error;
  // Held by pointer so that the root's address stays the same when a Loaded is moved; parent() on
  // a top-level object is compared with this address.
  std::unique_ptr<SceneObject> root = std::make_unique<SceneObject>("Root");
};

// Reports failure through ok and error instead of asserting, so tests of good and of bad layouts
// can share it. The returned Loaded owns the tree: keep it alive for as long as a pointer from
// Find is in use.
Loaded Load(const std::string& json) {
  Loaded l;
  l.ok = Layout::LoadTextInto(json, *l.root, l.error);
  return l;
}

TEST(Layout, ReadsEveryViewKindAndTheTransform) {
  Loaded l = Load(R"({
    "name": "Main",
    "children": [
      { "name": "Canvas", "size": [1080, 1920],
        "children": [
          { "name": "GoldText", "pos": [-300, 880], "size": [400, 80], "scale": [2, 0.5], "rotation": 15,
            "text": { "text": "Gold", "color": [1, 0.5, 0], "fontSize": 48, "bold": true, "align": "left" } },
          { "name": "Coin", "shown": false,
            "picture": { "sprite": "Color_ICON_Coin-Gold", "color": [0.1, 0.2, 0.3, 0.4], "fill": 0.75 } },
          { "name": "BossBar", "slider": { "min": 0, "max": 20, "value": 12.5 } },
          { "name": "BossBtn", "button": { "click": "UIManager.BossBtn", "down": "A.Down", "up": "A.Up",
                                           "interactable": false },
            "picture": { "sprite": "Button" } },
          { "name": "Coupon", "input": { "text": "typed" }, "text": { "align": "right" } }
        ] }
    ] })");
  // Stops the test here on a failed load, because the objects looked up below are dereferenced.
  ASSERT_TRUE(l.ok) << l.error;
  SceneObject* canvas = l.root->Find("Canvas");
  ASSERT_NE(canvas, nullptr);
  EXPECT_EQ(canvas->parent(), l.root.get());
  EXPECT_EQ(canvas->size, (Vec2{1080, 1920}));
  EXPECT_EQ(canvas->children().size(), 5u);

  // Called on the root, Find still reaches an object below Canvas, so it looks deeper than direct
  // children. The name must match the JSON above, as the result is dereferenced at once.
  const SceneObject& gold = *l.root->Find("GoldText");
  EXPECT_EQ(gold.parent(), canvas);
  EXPECT_EQ(gold.localPosition, (Vec2{-300, 880}));
  EXPECT_EQ(gold.scale, (Vec2{2, 0.5f}));
  EXPECT_EQ(gold.rotationZ, 15);
  EXPECT_TRUE(gold.shown());
  ASSERT_TRUE(gold.text);
  EXPECT_EQ(gold.text->text, "Gold");
  EXPECT_EQ(gold.text->color, (Color{1, 0.5f, 0, 1})) << "three channels are opaque";
  EXPECT_EQ(gold.text->fontSize, 48);
  EXPECT_TRUE(gold.text->bold);
  EXPECT_EQ(gold.text->align, TextView::Align::Left);
  // A view exists only if its member is in the JSON: GoldText has just "text", so the other four
  // stay empty.
  EXPECT_FALSE(gold.picture || gold.slider || gold.button || gold.input);

  const SceneObject& coin = *l.root->Find("Coin");
  EXPECT_FALSE(coin.shown());
  ASSERT_TRUE(coin.picture);
  EXPECT_EQ(coin.picture->sprite, "Color_ICON_Coin-Gold");
  EXPECT_EQ(coin.picture->color, (Color{0.1f, 0.2f, 0.3f, 0.4f}));
  // EXPECT_EQ compares floats exactly. 0.75 has an exact binary form, so no tolerance is needed.
  EXPECT_EQ(coin.picture->fillAmount, 0.75f);

  const SceneObject& bar = *l.root->Find("BossBar");
  ASSERT_TRUE(bar.slider);
  EXPECT_EQ(bar.slider->maxValue, 20);
  EXPECT_EQ(bar.slider->value, 12.5f);

  const SceneObject& btn = *l.root->Find("BossBtn");
  // One object may hold several views at once. Both are asserted because both are dereferenced
  // below.
  ASSERT_TRUE(btn.button && btn.picture);
  // The JSON keys are click, down and up, although the fields are onClick, onDown and onUp; the
  // table of mistakes below expects "onClick" to be refused as a key.
  EXPECT_EQ(btn.button->onClick, "UIManager.BossBtn");
  EXPECT_EQ(btn.button->onDown, "A.Down");
  EXPECT_EQ(btn.button->onUp, "A.Up");
  EXPECT_FALSE(btn.button->interactable);
  EXPECT_EQ(btn.picture->color, Color{}) << "untinted by default";
  EXPECT_EQ(btn.picture->fillAmount, 1.f);

  const SceneObject& coupon = *l.root->Find("Coupon");
  ASSERT_TRUE(coupon.input && coupon.text);
  EXPECT_EQ(coupon.input->text, "typed");
  EXPECT_EQ(coupon.text->align, TextView::Align::Right);
  // Coupon's text gives only "align", so this 40 comes from the view's own default and has to
  // change along with it.
  EXPECT_EQ(coupon.text->fontSize, 40) << "unset members keep their defaults";
}

TEST(Layout, APlainArrayAddsTopLevelObjectsAndAParentAddsUnderAnEarlierObject) {
  SceneObject root("Root");
  std::string error;
  ASSERT_TRUE(Layout::LoadTextInto(R"([{ "name": "Canvas" }, { "name": "Other" }])", root, error)) << error;
  ASSERT_TRUE(Layout::LoadTextInto(R"({ "parent": "Canvas", "children": [{ "name": "Panel" }] })", root, error))
      << error;
  // Still 2 after the second load: loading adds to the tree without replacing it, and Panel went
  // under Canvas, not beside it.
  EXPECT_EQ(root.children().size(), 2u);
  ASSERT_NE(root.Find("Panel"), nullptr);
  EXPECT_EQ(root.Find("Panel")->parent(), root.Find("Canvas"));

  // The list of children is empty, so the unknown parent is the only thing that can make this load
  // fail.
  EXPECT_FALSE(Layout::LoadTextInto(R"({ "parent": "Nowhere", "children": [] })", root, error));
  EXPECT_NE(error.find("Nowhere"), std::string::npos) << error;
}

// Errors locate a mistake by a path: object names joined by slashes from the top, then the view
// and its member after dots. A bad colour in the picture of B inside A is reported at
// /A/B.picture.color.
TEST(Layout, EachMistakeGivesAnErrorThatSaysWhere) {
  struct Case {
    const char* what;
    // A std::string, not a literal pointer, because the deeply nested case is built at run time.
    std::string json;
    std::vector<const char*> mentions;  ///< Every one must appear in the error.
  };
  // Builds 30,001 objects, each inside the one before. One round of the loops would give
  // [{"name":"A","children":[{"name":"A"}]}]. Every bracket opened is closed again, so the text is
  // valid JSON and only the limit of 64 levels can refuse it.
  std::string deep = R"([{"name":"A")";
  for (int i = 0; i < 30000; ++i) deep += R"(,"children":[{"name":"A")";
  for (int i = 0; i < 30000; ++i) deep += "}]";
  deep += "}]";
  // The large numbers test different limits. 1e400 does not fit a double, so it fails as JSON,
  // while 1e300 and -1e39 fit a double but not a float, so they fail at their member. 4294967336
  // is 2^32 + 40: cut to 32 bits it would become 40, a valid font size, so the range has to be
  // checked before the value is narrowed.
  const Case cases[] = {
      {"unknown member on an object", R"([{"name":"A","children":[{"name":"B","colour":[1,1,1]}]}])",
       {"/A/B", "\"colour\""}},
      {"unknown member on a top-level object", R"([{"name":"Top","visible":true}])", {"/Top", "\"visible\""}},
      {"unknown member in a view", R"([{"name":"A","text":{"txt":"x"}}])", {"/A.text", "\"txt\""}},
      {"unknown member in a button", R"([{"name":"A","button":{"onClick":"X.Y"}}])", {"/A.button", "\"onClick\""}},
      {"unknown member in the layout", R"({"name":"Main","kids":[]})", {"layout", "\"kids\""}},
      {"missing name", R"([{"name":"A","children":[{"name":"B"},{"pos":[0,0]}]}])", {"/A", "name"}},
      {"empty name", R"([{"name":""}])", {"name"}},
      {"name not a string", R"([{"name":12}])", {"name"}},
      {"colour with two channels", R"([{"name":"A","children":[{"name":"B","picture":{"color":[1,0]}}]}])",
       {"/A/B.picture.color"}},
      {"colour channel not a number", R"([{"name":"A","text":{"color":[1,"red",0]}}])", {"/A.text.color"}},
      {"colour not an array", R"([{"name":"A","text":{"color":"white"}}])", {"/A.text.color"}},
      {"position with one number", R"([{"name":"A","pos":[1]}])", {"/A.pos"}},
      {"shown not a flag", R"([{"name":"A","shown":"yes"}])", {"/A", "shown"}},
      {"font size not a number", R"([{"name":"A","text":{"fontSize":"big"}}])", {"/A.text", "fontSize"}},
      {"unknown alignment", R"([{"name":"A","text":{"align":"middle"}}])", {"/A.text.align"}},
      {"children not an array", R"([{"name":"A","children":{"name":"B"}}])", {"/A.children"}},
      {"a child not an object", R"([{"name":"A","children":[42]}])", {"/A", "object"}},
      {"invalid JSON", "[{\"name\":\"A\",\n}]", {"not valid JSON", "line 2"}},
      {"not a list of objects", R"("hello")", {"array"}},
      {"layout object without children", R"({"name":"Main"})", {"children"}},
      {"a number beyond a double", R"([{"name":"A","pos":[1e400,0]}])", {"not valid JSON", "1e400"}},
      {"a position beyond a float", R"([{"name":"A","pos":[1e300,0]}])", {"/A.pos"}},
      {"a colour channel beyond a float", R"([{"name":"A","text":{"color":[1,1,-1e39]}}])", {"/A.text.color"}},
      {"a rotation beyond a float", R"([{"name":"A","rotation":1e300}])", {"/A.rotation", "number"}},
      {"a fill beyond a float", R"([{"name":"A","picture":{"fill":-1e300}}])", {"/A.picture.fill"}},
      {"a font size beyond an int", R"([{"name":"A","text":{"fontSize":1e300}}])", {"/A.text.fontSize", "whole"}},
      {"a fractional font size", R"([{"name":"A","text":{"fontSize":4.5}}])", {"/A.text.fontSize", "whole"}},
      {"a font size of 0", R"([{"name":"A","text":{"fontSize":0}}])", {"/A.text.fontSize", "1 to 1000"}},
      {"a font size far past the screen", R"([{"name":"A","text":{"fontSize":4294967336}}])", {"/A.text.fontSize"}},
      {"objects nested 30,000 deep", deep, {"nested deeper than 64 levels"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l = Load(c.json);
    // EXPECT, not ASSERT, so that one failing case does not keep the rest of the table from
    // running.
    EXPECT_FALSE(l.ok);
    for (const char* m : c.mentions) EXPECT_NE(l.error.find(m), std::string::npos) << "error: " << l.error;
  }
}

// Row k, counted from 0, gets the index from + k and the template's position plus k times the
// step. The shift depends on k and not on the index, so the first row stays at the template's own
// position even though its index is 9.
TEST(LayoutRepeat, ATemplateMakesItsRowsWithTheirIndexAndStep) {
  Loaded l = Load(R"([{ "name": "List", "children": [
      { "name": "Header" },
      { "repeat": { "count": 3, "from": 9, "step": [5, -100] },
        "template": { "name": "Slot{i}", "pos": [1, 50],
                      "picture": { "sprite": "Monster{i+1:02}" },
                      "button": { "click": "Hunt.Select:{i+1}" },
                      "children": [{ "name": "Label{i}", "text": { "text": "{i-9} of {0}" } }] } },
      { "name": "Footer" } ] }])");
  ASSERT_TRUE(l.ok) << l.error;
  const SceneObject& list = *l.root->Find("List");
  // Header, three rows and Footer: the rows take the place of the repeat entry, and the order of
  // the list is kept.
  ASSERT_EQ(list.children().size(), 5u);
  EXPECT_EQ(list.children()[0]->name(), "Header");
  EXPECT_EQ(list.children()[4]->name(), "Footer");
  struct Row {
    const char* name;
    Vec2 pos;
    const char* sprite;
    const char* click;
    const char* label;
    const char* text;
  };
  // For k = 1 the index is 9 + 1 = 10 and the position is (1 + 5, 50 - 100) = (6, -50). {i+1:02}
  // gives 11, which already fills its two digits, and {i-9} gives 1.
  const Row rows[] = {{"Slot9", {1, 50}, "Monster10", "Hunt.Select:10", "Label9", "0 of {0}"},
                      {"Slot10", {6, -50}, "Monster11", "Hunt.Select:11", "Label10", "1 of {0}"},
                      {"Slot11", {11, -150}, "Monster12", "Hunt.Select:12", "Label11", "2 of {0}"}};
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(rows[k].name);
    // The + 1 skips Header, which comes before the rows.
    const SceneObject& o = *list.children()[k + 1];
    EXPECT_EQ(o.name(), rows[k].name);
    EXPECT_EQ(o.localPosition, rows[k].pos);
    EXPECT_EQ(o.picture->sprite, rows[k].sprite);
    EXPECT_EQ(o.button->onClick, rows[k].click);
    // Names and texts of objects nested in the template are filled in with the same index as their
    // row.
    ASSERT_EQ(o.children().size(), 1u);
    EXPECT_EQ(o.children()[0]->name(), rows[k].label);
    EXPECT_EQ(o.children()[0]->text->text, rows[k].text) << "other braces are left as they are";
  }
}

TEST(LayoutRepeat, EachMistakeGivesAnErrorThatSaysWhere) {
  struct Case {
    const char* what;
    const char* json;
    std::vector<const char*> mentions;
  };
  // An entry with no name of its own is located by position, as in children[0]; a mistake inside
  // the template is located by the name already filled in, /B0, since the index starts at 0
  // without "from". 4294967297 and -4294967296 would become 1 and 0 if cut to 32 bits, both
  // acceptable values. In the nested case each count is within 1000, but together they ask for
  // over a million objects, so the total needs its own bound. {0} passed through unchanged above,
  // whereas {i*2} and {i:2} are errors.
  const Case cases[] = {
      {"no count", R"([{"name":"A","children":[{"repeat":{},"template":{"name":"B{i}"}}]}])", {"/A/children[0].repeat.count"}},
      {"a count of 0", R"([{"repeat":{"count":0},"template":{"name":"B{i}"}}])", {"repeat.count", "at least 1"}},
      {"a count not whole", R"([{"repeat":{"count":2.5},"template":{"name":"B{i}"}}])", {"repeat.count"}},
      {"a count past an int", R"([{"repeat":{"count":4294967297},"template":{"name":"B{i}"}}])",
       {"repeat.count", "at most 1000"}},
      {"a count past the bound", R"([{"repeat":{"count":1001},"template":{"name":"B{i}"}}])", {"at most 1000"}},
      {"a start past the bound", R"([{"repeat":{"count":1,"from":-4294967296},"template":{"name":"B{i}"}}])",
       {"repeat.from"}},
      {"repeats inside repeats past the object bound",
       R"([{"repeat":{"count":1000},"template":{"name":"B{i}","children":[
           {"repeat":{"count":1000},"template":{"name":"C{i}"}}]}}])",
       {"more than 100000 objects"}},
      {"no template", R"([{"repeat":{"count":2}}])", {"children[0]", "template"}},
      {"an unknown member beside the repeat", R"([{"repeat":{"count":2},"template":{"name":"B"},"name":"C"}])",
       {"children[0]", "\"name\""}},
      {"an unknown member in the repeat", R"([{"repeat":{"count":2,"stride":[0,1]},"template":{"name":"B"}}])",
       {"repeat", "\"stride\""}},
      {"a step with one number", R"([{"repeat":{"count":2,"step":[1]},"template":{"name":"B{i}"}}])", {"repeat.step"}},
      {"an unreadable token", R"([{"repeat":{"count":2},"template":{"name":"B{i*2}"}}])", {"{i*2}"}},
      {"a width without its zero", R"([{"repeat":{"count":2},"template":{"name":"B{i:2}"}}])", {"{i:2}"}},
      {"an unclosed token", R"([{"repeat":{"count":2},"template":{"name":"B{i"}}])", {"unclosed"}},
      {"a mistake inside the template", R"([{"repeat":{"count":2},"template":{"name":"B{i}","sise":[1,1]}}])",
       {"/B0", "\"sise\""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Loaded l = Load(c.json);
    EXPECT_FALSE(l.ok);
    for (const char* m : c.mentions) EXPECT_NE(l.error.find(m), std::string::npos) << "error: " << l.error;
  }
}

TEST(Layout, FileErrorsNameTheFile) {
  ScratchDir dir;
  SceneObject root("Root");
  std::string error;
  EXPECT_FALSE(Layout::LoadInto(dir.File("missing.json"), root, error));
  EXPECT_NE(error.find("missing.json"), std::string::npos) << error;

  WriteBytes(dir.File("bad.json"), R"([{"name":"A","sise":[1,1]}])");
  // Cleared so that text left by the previous failure cannot satisfy the checks that follow.
  error.clear();
  EXPECT_FALSE(Layout::LoadInto(dir.File("bad.json"), root, error));
  EXPECT_NE(error.find("bad.json"), std::string::npos) << error;
  EXPECT_NE(error.find("\"sise\""), std::string::npos) << error;

  // Without this the last check would pass on the message left from bad.json.
  error.clear();
  EXPECT_FALSE(Layout::LoadDirectoryInto(dir.File("no-such-dir"), root, error));
  EXPECT_FALSE(error.empty());
}

/// A tree as text: every name, place, view and binding, depth first (two trees that print alike are alike).
std::string Describe(const SceneObject& o, int depth = 0) {
  // Each level is indented by one more space, so the same names nested differently print
  // differently. Row1 in the test below starts as two spaces, then "Row1 0.000000,400.000000", its
  // y being 500 - 100.
  std::string out = std::string(depth, ' ') + o.name() + " " + std::to_string(o.localPosition.x) + "," +
                    std::to_string(o.localPosition.y) + " " + std::to_string(o.size.x) + " shown=" +
                    std::to_string(o.shown()) + " file=" + o.LayoutFileOf();
  if (o.text) out += " text=" + o.text->text + "/" + std::to_string(o.text->fontSize);
  if (o.picture) out += " sprite=" + o.picture->sprite + "/" + std::to_string(o.picture->color.a);
  if (o.button) out += " click=" + o.button->onClick;
  out += "\n";
  // Children are printed in their stored order, so a change of order also shows in the text.
  for (const auto& c : o.children()) out += Describe(*c, depth + 1);
  return out;
}

TEST(Layout, ADirectoryReadAgainIsTheSameTreeUntilAFileChanges) {
  ScratchDir dir;
  WriteBytes(dir.File("00_root.json"), R"([{ "name": "Canvas", "size": [1080, 1920] }])");
  WriteBytes(dir.File("10_rows.json"), R"({ "parent": "Canvas", "children": [
    { "repeat": { "count": 3, "step": [0, -100] },
      "template": { "name": "Row{i}", "pos": [0, 500], "shown": false, "button": { "click": "Pick:{i}" },
                    "children": [{ "name": "Label{i}", "text": { "text": "Row {i+1}", "fontSize": 40 } },
                                 { "name": "Icon{i}", "picture": { "sprite": "Icon{i:02}", "color": [1, 1, 1, 0.5] } }] } }] })");
  // Each call builds a new root and hands it to the caller. EXPECT is used because gtest's ASSERT
  // macros return without a value, which a lambda that returns the tree cannot do.
  const auto load = [&] {
    auto root = std::make_unique<SceneObject>("Root");
    std::string error;
    EXPECT_TRUE(Layout::LoadDirectoryInto(dir.Path(), *root, error)) << error;
    return root;
  };
  const auto first = load();
  const std::string text = Describe(*first);
  // Label2 belongs to the last of the three rows, so finding it shows that the text being compared
  // covers the whole repeat. The trailing space is the one Describe puts after a name.
  EXPECT_NE(text.find("Label2 "), std::string::npos) << text;
  // The second build (a restart) is a copy of what was read: the same in every detail, and a tree of its own.
  const auto second = load();
  EXPECT_EQ(Describe(*second), text);
  // The template sets "shown" to false, so Row0 starts hidden and this change can be told apart in
  // the other trees.
  second->Find("Row0")->SetShown(true);
  EXPECT_FALSE(first->Find("Row0")->shown());
  EXPECT_FALSE(load()->Find("Row0")->shown()) << "a change to a built tree is not kept for the next";

  // A file changed, added or removed is read again.
  WriteBytes(dir.File("10_rows.json"), R"({ "parent": "Canvas", "children": [{ "name": "Other" }] })");
  // The file keeps its name and only its content differs; the rows from the earlier content must
  // be gone.
  auto changed = load();
  EXPECT_NE(changed->Find("Other"), nullptr);
  EXPECT_EQ(changed->Find("Row0"), nullptr);
  WriteBytes(dir.File("20_more.json"), R"({ "parent": "Canvas", "children": [{ "name": "More" }] })");
  EXPECT_NE(load()->Find("More"), nullptr);
  // No remaining file is altered here, so the set of files has to be noticed as well as their
  // contents.
  std::filesystem::remove(dir.File("20_more.json"));
  EXPECT_EQ(load()->Find("More"), nullptr);
  // Into a parent that already holds objects (a file's "parent" may name them) it reads the files.
  SceneObject busy("Root");
  // This Canvas exists before the load, and 00_root.json adds a second one, so the "parent" in
  // 10_rows.json has two candidates.
  busy.AddChild("Canvas").AddChild("Existing");
  std::string error;
  ASSERT_TRUE(Layout::LoadDirectoryInto(dir.Path(), busy, error)) << error;
  EXPECT_EQ(busy.Find("Other")->parent(), busy.children()[0].get()) << "under the first Canvas, the one it held";
}

TEST(Layout, ADirectoryLoadsInFileNameOrder) {
  ScratchDir dir;
  // Written before the file that creates its parent, so loading in order of creation would fail:
  // an unknown parent is an error.
  WriteBytes(dir.File("10_panel.json"), R"({ "parent": "Canvas", "children": [{ "name": "Panel" }] })");
  WriteBytes(dir.File("00_root.json"), R"([{ "name": "Canvas" }])");
  // Does not parse as JSON, so the load succeeds only if files of this kind are passed over.
  WriteBytes(dir.File("notes.txt"), "not a layout");
  SceneObject root("Root");
  std::string error;
  ASSERT_TRUE(Layout::LoadDirectoryInto(dir.Path(), root, error)) << error;
  ASSERT_NE(root.Find("Panel"), nullptr);
  EXPECT_EQ(root.Find("Panel")->parent(), root.Find("Canvas"));
}

TEST(Layout, TheMainSceneLoads) {
  // The build has to define this macro as a string holding the path of the data directory.
  const std::string dir = std::string(TAPBLADE_SOURCE_DATA_DIR) + "/scenes/main";
  // Checked first so that a wrong path is reported as such and not as a layout error.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  SceneObject root("Main");
  std::string error;
  ASSERT_TRUE(Layout::LoadDirectoryInto(dir, root, error)) << error;
  // Only Canvas is required by name, so other objects in the scene can be renamed without changing
  // this test.
  EXPECT_NE(root.Find("Canvas"), nullptr);
}

}  // namespace
}  // namespace tb
