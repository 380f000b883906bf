// The scene: controller hooks and their order, input delivery to bound
// buttons, the back key, inspected fields, timed destruction and copies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CapturedLog.h"
#include "ProbeController.h"
#include "engine/Routine.h"
#include "engine/Scene.h"

namespace tb {
namespace {

using test::Probe;
using test::RunToFrame;

/// Logs its hooks from the moment it is made; may make another controller in Awake or Start.
class Logged : public Controller {
public:
  // The log is borrowed and shared by the controllers of a scene, so the order of its entries is
  // the order of hooks across them, not just within one. It has to outlive the last hook call.
  Logged(std::vector<std::string>* log, std::string tag) : log_(log), tag_(std::move(tag)) {}
  // Set after Add has returned the controller. That is early enough only while the scene has not
  // begun, because Add then runs no hook; after Begin, Awake and Start would already have read the
  // empty tags.
  std::string spawnInAwake, spawnInStart;  ///< Tag of a controller to add there ("" for none).

  void Awake() override {
    log_->push_back("Awake " + tag_);
    // The new controller gets the same log and empty spawn tags, so the chain ends after one.
    // Added while others are being awoken, it queues behind them: B's Late is awoken after C, not
    // in the middle of B's Awake.
    if (!spawnInAwake.empty()) scene().Add<Logged>(log_, spawnInAwake);
  }
  void Start() override {
    log_->push_back("Start " + tag_);
    // Here Add awakes the newcomer before it returns, so "Awake Late" follows "Start B" directly,
    // but its Start still waits for the controllers ahead of it and comes after "Start C".
    if (!spawnInStart.empty()) scene().Add<Logged>(log_, spawnInStart);
  }
  void Update() override { log_->push_back("Update " + tag_); }

private:
  std::vector<std::string>* log_;
  std::string tag_;
};

// Runs three controllers through Begin and compares the whole shared log. The middle one, B, does
// the spawning, so that C is still waiting when Late appears and a newcomer that jumped the queue
// would show.
TEST(SceneHooks, EveryAwakeRunsBeforeAnyStartInTheOrderAdded) {
  using Log = std::vector<std::string>;
  struct Case {
    const char* what;
    const char* spawnInAwake;  ///< made by B's Awake
    const char* spawnInStart;  ///< made by B's Start
    Log expect;
  };
  const Case cases[] = {
      {"plain", "", "", {"Awake A", "Awake B", "Awake C", "Start A", "Start B", "Start C"}},
      // Made during the awakening: awoken and started once each, in turn.
      {"made in Awake", "Late", "",
       {"Awake A", "Awake B", "Awake C", "Awake Late", "Start A", "Start B", "Start C", "Start Late"}},
      // Made during the starts: awoken at once, started once, in turn.
      {"made in Start", "", "Late",
       {"Awake A", "Awake B", "Awake C", "Start A", "Start B", "Awake Late", "Start C", "Start Late"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Scene scene("Test");
    Log log;
    scene.Add<Logged>(&log, "A");
    Logged& b = scene.Add<Logged>(&log, "B");
    b.spawnInAwake = c.spawnInAwake;
    b.spawnInStart = c.spawnInStart;
    scene.Add<Logged>(&log, "C");
    EXPECT_TRUE(log.empty()) << "nothing wakes before Begin";
    scene.Begin();
    EXPECT_TRUE(scene.begun());
    EXPECT_EQ(log, c.expect);
    // RunFrame also begins a scene that has not begun, so Begin must be harmless when repeated:
    // the log may not grow by a second round of Awake and Start.
    scene.Begin();  // a second Begin is nothing
    EXPECT_EQ(log, c.expect);
  }
}

// Once the scene has begun there is no later round to join, so Add itself runs both hooks before
// it returns. The log is checked before any frame to prove that the frame loop did not do it.
TEST(SceneHooks, AControllerAddedAfterBeginIsAwokenAndStartedAtOnce) {
  Scene scene("Test");
  scene.Begin();
  std::vector<std::string> log;
  scene.Add<Logged>(&log, "Late");
  EXPECT_EQ(log, (std::vector<std::string>{"Awake Late", "Start Late"}));
  scene.RunFrame();
  EXPECT_EQ(log.back(), "Update Late");
}

// Begin is not called here: the first RunFrame starts the probe, then updates it, and the frame
// counter reads 1 afterwards. Later frames must not start it again.
TEST(SceneHooks, UpdateRunsOncePerFrameAndTheFirstFrameBegins) {
  Scene scene("Test");
  int starts = 0, updates = 0;
  Probe& p = scene.Add<Probe>();
  p.onStart = [&] { ++starts; };
  p.onUpdate = [&] { ++updates; };
  scene.RunFrame();
  EXPECT_EQ(starts, 1);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(scene.frame(), 1);
  struct Case {
    double seconds;
    int frames;
  };
  // The counts equal seconds times 60 rounded to the nearest frame: 0.46 s is 27.6 frames and runs
  // 28, while 0.001 s is 0.06 and runs none.
  for (const Case& c : {Case{1.0, 60}, Case{0.5, 30}, Case{0.46, 28}, Case{0.001, 0}, Case{1.0 / 60, 1}}) {
    const int before = updates;
    scene.Advance(c.seconds);
    EXPECT_EQ(updates - before, c.frames) << c.seconds << " s";
  }
  EXPECT_EQ(starts, 1);
  // Time follows the frame counter and not the seconds asked for. After 1 + 60 + 30 + 28 + 0 + 1 =
  // 120 frames it is 2.0 s, although the requests and the first frame add up to slightly less.
  EXPECT_DOUBLE_EQ(scene.time(), scene.frame() / 60.0);
}

// ---------------------------------------------------------------- input

/// A panel holding a button bound to T.Click / T.Down / T.Up, and the calls made.
struct ButtonRig {
  // The scene is declared first because the two references below are initialised from its tree.
  // The tree owns both objects, so the references hold only as long as the scene keeps them.
  Scene scene{"Test"};
  SceneObject& panel = scene.root().AddChild("Panel");
  SceneObject& button = panel.AddChild("Button");
  std::vector<std::string> calls;

  ButtonRig() {
    button.button = ButtonView{"T.Click", "T.Down", "T.Up"};
    // Each handler keeps `op` by value; it points at a string literal, so it stays valid after the
    // loop. The handlers also keep `this`, so a rig must stay where it was built and not be copied
    // or moved.
    for (const char* op : {"T.Click", "T.Down", "T.Up"}) scene.Register(op, [this, op] { calls.push_back(op); });
    scene.Begin();
  }
  // Push only queues the event; the frame that follows delivers it. Each Send therefore costs one
  // frame, which the tests that count updates rely on.
  void Send(InputEvent::Kind kind, std::string op) {
    scene.input().Push({kind, std::move(op), {}});
    scene.RunFrame();
  }
};

// Gives each case a fresh rig, since calls and shown flags would carry over. The refused cases
// differ from an accepted one in a single condition, so a failure points at the condition that was
// ignored.
TEST(SceneInput, AButtonActsOnlyWhenShownInHierarchyAndInteractable) {
  using K = InputEvent::Kind;
  struct Case {
    const char* what;
    bool panelShown, buttonShown, interactable;
    K kind;
    const char* op;
    std::vector<std::string> expect;
  };
  const Case cases[] = {
      {"click", true, true, true, K::Click, "T.Click", {"T.Click"}},
      {"pointer down", true, true, true, K::PointerDown, "T.Down", {"T.Down"}},
      {"pointer up", true, true, true, K::PointerUp, "T.Up", {"T.Up"}},
      {"parent hidden", false, true, true, K::Click, "T.Click", {}},
      {"button hidden", true, false, true, K::Click, "T.Click", {}},
      {"not interactable", true, true, false, K::Click, "T.Click", {}},
      {"not interactable, down", true, true, false, K::PointerDown, "T.Down", {}},
      {"no button bound", true, true, true, K::Click, "Other.Op", {}},
      {"tap on nothing", true, true, true, K::TapAt, "", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ButtonRig rig;
    // With the parent hidden the button's own flag stays true, so this case passes only if
    // delivery looks up the chain of parents and not at the button alone.
    rig.panel.SetShown(c.panelShown);
    rig.button.SetShown(c.buttonShown);
    rig.button.button->interactable = c.interactable;
    rig.Send(c.kind, c.op);
    EXPECT_EQ(rig.calls, c.expect);
  }
}

TEST(SceneInput, AHoldButtonWithoutAClickActionIgnoresClicks) {
  ButtonRig rig;
  rig.button.button->onClick.clear();
  // The click names the button's down action on purpose. A click is matched against onClick only,
  // so naming an operation that the button binds to another kind of event must not run it.
  rig.Send(InputEvent::Kind::Click, "T.Down");
  EXPECT_TRUE(rig.calls.empty());
  rig.Send(InputEvent::Kind::PointerDown, "T.Down");
  rig.Send(InputEvent::Kind::PointerUp, "T.Up");
  EXPECT_EQ(rig.calls, (std::vector<std::string>{"T.Down", "T.Up"}));
}

// Two buttons share one operation and the hidden one was added first. The click must skip it and
// run the operation once. ButtonsFor still counts both, while ShownButtonFor gives the one that
// can be pressed.
TEST(SceneInput, TheShownCopyOfAButtonIsThePressedOne) {
  ButtonRig rig;
  rig.button.SetShown(false);
  SceneObject& other = rig.scene.root().AddChild("Other");
  other.button = ButtonView{"T.Click", "", ""};
  rig.Send(InputEvent::Kind::Click, "T.Click");
  EXPECT_EQ(rig.calls, std::vector<std::string>{"T.Click"});
  EXPECT_EQ(rig.scene.ShownButtonFor("T.Click"), &other);
  EXPECT_EQ(rig.scene.ButtonsFor("T.Click").size(), 2u);
}

TEST(SceneInput, InputArrivesBeforeTheFramesUpdates) {
  ButtonRig rig;
  std::vector<std::size_t> seen;
  Probe& p = rig.scene.Add<Probe>();
  // Records how many calls had arrived by each update. With input delivered first the sizes are 1
  // and 2; with updates first they would be 0 and 1.
  p.onUpdate = [&] { seen.push_back(rig.calls.size()); };
  rig.Send(InputEvent::Kind::Click, "T.Click");
  rig.Send(InputEvent::Kind::Click, "T.Click");
  EXPECT_EQ(seen, (std::vector<std::size_t>{1, 2}));
}

// The button is bound to a name that no one registered. Both clicks are ignored, but only the
// first leaves a log entry, so repeated presses do not fill the log.
TEST(SceneInput, AButtonBoundToAMissingOperationIsLoggedOnce) {
  test::CapturedLog log;
  ButtonRig rig;
  rig.button.button->onClick = "Nobody.Provides";
  rig.Send(InputEvent::Kind::Click, "Nobody.Provides");
  rig.Send(InputEvent::Kind::Click, "Nobody.Provides");
  EXPECT_TRUE(rig.calls.empty());
  EXPECT_EQ(log.Count("Nobody.Provides"), 1) << log.Text();
}

TEST(SceneInput, BackIsPressedForExactlyTheFrameItArrives) {
  Scene scene("Test");
  std::vector<bool> seen;
  Probe& p = scene.Add<Probe>();
  // Sampled once per frame, so the list shows the length of the press. The event is pushed between
  // frames 1 and 2; frame 2 sees it, and the flag stays up until frame 3 clears it.
  p.onUpdate = [&] { seen.push_back(scene.backPressed()); };
  scene.RunFrame();
  scene.input().Push({InputEvent::Kind::Back, "", {}});
  EXPECT_FALSE(scene.backPressed()) << "not before its frame";
  scene.RunFrame();
  EXPECT_TRUE(scene.backPressed()) << "still the frame it arrived in";
  scene.RunFrame();
  scene.RunFrame();
  EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false}));
}

// ---------------------------------------------------------------- fields

TEST(SceneFields, PlainAndArrayFieldsReadByName) {
  Scene scene("Test");
  scene.RegisterField("MonsterData.monsterCurrentHp", [] { return std::string("12.5"); });
  // The getter is given an index from 0 to 4. Reading must check the bounds before calling it, as
  // the getter itself would answer for any number.
  scene.RegisterArrayField("Table.count", 5, [](int i) { return "c" + std::to_string(i); });
  struct Case {
    const char* name;
    bool ok;
    const char* value;
  };
  // An index is plain digits inside one closing pair of brackets. The "+3" and " 3" rows rule out
  // a lenient number parser, and 99999999999 exceeds a 32-bit int, so it must be refused and not
  // wrapped. Plain fields take no index, and array fields need one.
  const Case cases[] = {
      {"MonsterData.monsterCurrentHp", true, "12.5"},
      {"Table.count[0]", true, "c0"},
      {"Table.count[3]", true, "c3"},
      {"Table.count[4]", true, "c4"},
      {"Table.count[5]", false, ""},
      {"Table.count[-1]", false, ""},
      {"Table.count[99999999999]", false, ""},
      {"Table.count[]", false, ""},
      {"Table.count[x]", false, ""},
      {"Table.count[+3]", false, ""},
      {"Table.count[ 3]", false, ""},
      {"Table.count[3", false, ""},
      {"Table.count3]", false, ""},
      {"Table.count[3][1]", false, ""},
      {"Table.count", false, ""},
      {"MonsterData.monsterCurrentHp[0]", false, ""},
      {"Nobody.field", false, ""},
      {"[3]", false, ""},
      {"", false, ""},
  };
  for (const Case& c : cases) {
    // A failed read must leave the output alone, so it starts with a marker that no getter
    // returns.
    std::string out = "untouched";
    EXPECT_EQ(scene.ReadField(c.name, out), c.ok) << c.name;
    EXPECT_EQ(out, c.ok ? c.value : "untouched") << c.name;
  }
}

// ---------------------------------------------------------------- objects

TEST(SceneObjects, DestroyAfterRemovesTheObjectOnItsFrame) {
  Scene scene("Test");
  SceneObject& a = scene.root().AddChild("FloatingText");
  SceneObject& b = scene.root().AddChild("Later");
  Probe& p = scene.Add<Probe>();
  p.onStart = [&] { scene.DestroyAfter(&a, 0.5); };
  p.onUpdate = [&] {
    if (scene.frame() == 10) scene.DestroyAfter(&b, 1.0);
  };
  // The first object, asked for at time 0, is due at 0.5 × 60 = frame 30, and the second, asked
  // for in the update of frame 10, at 10 + 60 = 70. Each is checked one frame before and on its
  // frame.
  RunToFrame(scene, 29);
  EXPECT_NE(scene.Find("FloatingText"), nullptr);
  scene.RunFrame();
  EXPECT_EQ(scene.Find("FloatingText"), nullptr);
  RunToFrame(scene, 69);
  EXPECT_NE(scene.Find("Later"), nullptr);
  scene.RunFrame();
  EXPECT_EQ(scene.Find("Later"), nullptr);
  EXPECT_TRUE(scene.root().children().empty());
}

TEST(SceneObjects, DestroyingAParentTakesPendingChildrenAndRepeatsSafely) {
  Scene scene("Test");
  SceneObject& parent = scene.root().AddChild("Effect");
  SceneObject& child = parent.AddChild("Spark");
  // The child is due at frame 60 but is destroyed with its parent at frame 30. Its entry has to go
  // at the same time, or it would later act on a freed object. Advance runs 120 frames, past each
  // of the times asked for.
  scene.DestroyAfter(&child, 1.0);
  scene.DestroyAfter(&parent, 0.5);
  scene.DestroyAfter(&parent, 0.8);
  scene.Advance(2.0);
  EXPECT_EQ(scene.Find("Effect"), nullptr);
  EXPECT_EQ(scene.Find("Spark"), nullptr);
  EXPECT_TRUE(scene.root().children().empty());
}

TEST(SceneObjects, ObjectsDueTogetherGoOnTheSameFrameWhateverTheOrderAsked) {
  // The spark's entry sits before the effect's; dropping it with the effect must not make the next one wait.
  Scene scene("Test");
  SceneObject& effect = scene.root().AddChild("Effect");
  SceneObject& spark = effect.AddChild("Spark");
  SceneObject& text = scene.root().AddChild("Text");
  // Due frames are 120, 30 and 30. Removing the effect also drops the spark's entry ahead of it,
  // which shifts the text's entry forward; a loop that did not allow for the shift would skip it
  // on this frame.
  scene.DestroyAfter(&spark, 2.0);
  scene.DestroyAfter(&effect, 0.5);
  scene.DestroyAfter(&text, 0.5);
  RunToFrame(scene, 30);
  EXPECT_EQ(scene.Find("Effect"), nullptr);
  EXPECT_EQ(scene.Find("Text"), nullptr);
}

TEST(SceneObjects, AThousandObjectsDueTogetherGoWithTheirBehaviours) {
  // A burst of floating numbers expiring on one frame, one of them carrying a
  // behaviour and a child due with it; a survivor's own pending time stays.
  Scene scene("Test");
  std::vector<SceneObject*> numbers;
  for (int i = 0; i < 1000; ++i) numbers.push_back(&scene.root().AddChild("Number" + std::to_string(i)));
  // This child is due in two ways on the same frame, by its own entry and through its parent, and
  // must be destroyed once.
  SceneObject& child = numbers[7]->AddChild("Rim");
  int updates = 0;
  Probe& onNumber = scene.AddBehaviour<Probe>(*numbers[7]);
  onNumber.onUpdate = [&] { ++updates; };
  SceneObject& survivor = scene.root().AddChild("Survivor");
  for (SceneObject* n : numbers) scene.DestroyAfter(n, 0.5);
  scene.DestroyAfter(&child, 0.5);
  scene.DestroyAfter(&survivor, 1.0);
  RunToFrame(scene, 30);
  EXPECT_EQ(scene.root().children().size(), 1u);
  EXPECT_NE(scene.Find("Survivor"), nullptr);
  // The numbers and the probe are gone after frame 30, so their pointers and references may not be
  // used from here on. The counter lives in the test and can still be read: 29 more frames must
  // leave it unchanged.
  const int updatesThen = updates;
  RunToFrame(scene, 59);
  EXPECT_EQ(updates, updatesThen);  // the behaviour went with its object
  EXPECT_NE(scene.Find("Survivor"), nullptr);
  scene.RunFrame();
  EXPECT_EQ(scene.Find("Survivor"), nullptr);
}

// A is given the long time first and B the short one first. Both go at frame 30, so neither the
// first nor the latest request wins by its position.
TEST(SceneObjects, TheSoonerOfTwoDestroyTimesWins) {
  Scene scene("Test");
  SceneObject& a = scene.root().AddChild("A");
  SceneObject& b = scene.root().AddChild("B");
  scene.DestroyAfter(&a, 2.0);
  scene.DestroyAfter(&a, 0.5);
  scene.DestroyAfter(&b, 0.5);
  scene.DestroyAfter(&b, 2.0);
  RunToFrame(scene, 30);
  EXPECT_EQ(scene.Find("A"), nullptr);
  EXPECT_EQ(scene.Find("B"), nullptr);
}

/// A behaviour on an object that waits in a routine and counts its updates.
class Wobble : public Controller {
public:
  // The counters belong to the test, so they can be read after the behaviour has been destroyed.
  int* updates;
  int* resumes;
  Wobble(int* u, int* r) : updates(u), resumes(r) {}
  void Start() override { scene().scheduler().StartRoutine(this, "Wobble", Run()); }
  void Update() override { ++*updates; }
  // Never ends by itself; the scheduler has to drop it. It reaches the counter through `this`, so
  // a resume after the behaviour is destroyed would read freed memory. Starting it with `this` as
  // owner is what ties the two together.
  Routine Run() {
    for (;;) {
      co_await WaitSeconds{0.1};
      ++*resumes;
    }
  }
};

TEST(SceneObjects, ABehaviourGoesWithItsObject) {
  Scene scene("Test");
  SceneObject& obj = scene.root().AddChild("Monster");
  int updates = 0, resumes = 0;
  scene.Begin();
  Wobble& w = scene.AddBehaviour<Wobble>(obj, &updates, &resumes);
  EXPECT_EQ(w.gameObject(), &obj);
  scene.DestroyAfter(&obj, 0.5);
  scene.Advance(2.0);
  // The object is due at frame 30 and goes after that frame's updates and routines. Updates
  // therefore count frames 1 to 30, and the 6-frame waits end at 6, 12, 18, 24 and 30.
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(resumes, 5) << "resumed at 0.1 … 0.5 s, then gone with the object at the end of that frame";
  EXPECT_EQ(scene.Find("Monster"), nullptr);
}

TEST(SceneObjects, CloneCopiesViewsAndChildrenDeeply) {
  SceneObject tmpl("DamageText");
  tmpl.localPosition = {10, 20};
  tmpl.size = {300, 80};
  tmpl.scale = {2, 3};
  tmpl.rotationZ = 45;
  tmpl.SetShown(false);
  tmpl.text = TextView{"123", {1, 0, 0, 1}, 60, true, TextView::Align::Right};
  tmpl.picture = PictureView{"Crit", {0, 1, 0, 0.5f}, 0.25f};
  tmpl.slider = SliderView{0, 20, 7};
  tmpl.button = ButtonView{"A.Click", "A.Down", "A.Up", false};
  tmpl.input = InputView{"typed"};
  SceneObject& child = tmpl.AddChild("Shadow");
  child.text.emplace().text = "123";
  child.AddChild("Glow").picture.emplace().sprite = "Glow";

  // The caller owns the copy, which has no parent and belongs to no scene until it is attached.
  auto copy = tmpl.Clone();
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->parent(), nullptr);
  EXPECT_EQ(copy->name(), "DamageText");
  EXPECT_EQ(copy->localPosition, tmpl.localPosition);
  EXPECT_EQ(copy->size, tmpl.size);
  EXPECT_EQ(copy->scale, tmpl.scale);
  EXPECT_EQ(copy->rotationZ, 45);
  EXPECT_FALSE(copy->shown());
  // The views are optional, so each must be present before the checks below look inside it.
  ASSERT_TRUE(copy->text && copy->picture && copy->slider && copy->button && copy->input);
  EXPECT_EQ(copy->text->text, "123");
  EXPECT_EQ(copy->text->color, (Color{1, 0, 0, 1}));
  EXPECT_EQ(copy->text->fontSize, 60);
  EXPECT_TRUE(copy->text->bold);
  EXPECT_EQ(copy->text->align, TextView::Align::Right);
  EXPECT_EQ(copy->picture->sprite, "Crit");
  EXPECT_EQ(copy->picture->fillAmount, 0.25f);
  EXPECT_EQ(copy->slider->value, 7);
  EXPECT_EQ(copy->button->onDown, "A.Down");
  EXPECT_FALSE(copy->button->interactable);
  EXPECT_EQ(copy->input->text, "typed");

  ASSERT_EQ(copy->children().size(), 1u);
  SceneObject* shadow = copy->Find("Shadow");
  SceneObject* glow = copy->Find("Glow");
  ASSERT_TRUE(shadow && glow);
  EXPECT_NE(shadow, &child) << "children are copies, not shared";
  EXPECT_EQ(shadow->parent(), copy.get());
  EXPECT_EQ(glow->parent(), shadow);
  EXPECT_EQ(glow->picture->sprite, "Glow");

  // Changing the copy leaves the template as it was.
  copy->text->text = "999";
  shadow->text->text = "999";
  glow->SetShown(false);
  EXPECT_EQ(tmpl.text->text, "123");
  EXPECT_EQ(child.text->text, "123");
  EXPECT_TRUE(tmpl.Find("Glow")->shown());
}

TEST(SceneObjects, ShownInHierarchyAndWorldPositionFollowTheParents) {
  SceneObject root("Root");
  SceneObject& panel = root.AddChild("Panel");
  panel.localPosition = {100, 50};
  panel.scale = {2, 2};
  SceneObject& label = panel.AddChild("Label");
  label.localPosition = {10, -5};
  // The parent's scale applies to the child's offset before the parent's position is added: 100 +
  // 2 × 10 = 120 and 50 + 2 × -5 = 40.
  EXPECT_EQ(label.WorldPosition(), (Vec2{120, 40}));
  EXPECT_TRUE(label.ShownInHierarchy());
  panel.SetShown(false);
  EXPECT_TRUE(label.shown());
  EXPECT_FALSE(label.ShownInHierarchy());
  // RemoveChild hands ownership to the caller, so the label lives on in `out`. Free of the hidden
  // panel, it counts as shown by its own flag, which hiding the panel never changed.
  auto out = panel.RemoveChild(&label);
  ASSERT_NE(out, nullptr);
  EXPECT_EQ(out->parent(), nullptr);
  EXPECT_TRUE(out->ShownInHierarchy());
  EXPECT_EQ(panel.RemoveChild(out.get()), nullptr) << "no longer panel's";
}

}  // namespace
}  // namespace tb
