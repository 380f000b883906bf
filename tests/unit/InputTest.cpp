// Taps in the window: where a window pixel lands on the logical screen, which
// button a tap lands on, and the events a press and a release send.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/Scene.h"
#include "engine/HitTest.h"
#include "engine/TapInput.h"
#include "render/Viewport.h"

namespace tb {
namespace {

// ---- The letterbox -----------------------------------------------------------

struct FitCase {
  int w, h;
  float scale, offsetX, offsetY;
};

TEST(RenderViewport, FitsTheScreenWithItsAspectAndCentresIt) {
  const FitCase cases[] = {
      {1080, 1920, 1.f, 0.f, 0.f},            // the phone itself
      {540, 960, 0.5f, 0.f, 0.f},             // half size, no bars
      {1000, 1000, 1000.f / 1920, (1000 - 1080 * (1000.f / 1920)) / 2, 0.f},  // bars left and right
      {2000, 1920, 1.f, 460.f, 0.f},          // a wide window
      {1080, 2400, 1.f, 0.f, 240.f},          // a tall window: bars above and below
  };
  for (const FitCase& c : cases) {
    Viewport v = Viewport::Fit(c.w, c.h);
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EXPECT_FLOAT_EQ(v.scale, c.scale);
    EXPECT_NEAR(v.offsetX, c.offsetX, 1e-3);
    EXPECT_NEAR(v.offsetY, c.offsetY, 1e-3);
    // The layout's origin is the window's centre; its top-left corner is the screen's.
    Vec2 centre = v.ToWindow({0, 0});
    EXPECT_NEAR(centre.x, c.w / 2.f, 1e-3);
    EXPECT_NEAR(centre.y, c.h / 2.f, 1e-3);
    Vec2 topLeft = v.ToWindow({-540, 960});
    EXPECT_NEAR(topLeft.x, c.offsetX, 1e-3);
    EXPECT_NEAR(topLeft.y, c.offsetY, 1e-3);
  }
}

TEST(RenderViewport, WindowYGoesDownLayoutYGoesUp) {
  Viewport v = Viewport::Fit(1080, 1920);
  Vec2 up = v.ToLayout({540, 100});  // near the window's top
  EXPECT_FLOAT_EQ(up.x, 0);
  EXPECT_FLOAT_EQ(up.y, 860);
  Vec2 rightLow = v.ToLayout({1000, 1800});
  EXPECT_FLOAT_EQ(rightLow.x, 460);
  EXPECT_FLOAT_EQ(rightLow.y, -840);
}

TEST(RenderViewport, MapsBackAndKnowsTheBars) {
  Viewport v = Viewport::Fit(1000, 1000);
  for (Vec2 p : {Vec2{0, 0}, Vec2{-540, 960}, Vec2{123.5f, -777}, Vec2{540, -960}}) {
    Vec2 back = v.ToLayout(v.ToWindow(p));
    EXPECT_NEAR(back.x, p.x, 1e-2);
    EXPECT_NEAR(back.y, p.y, 1e-2);
    EXPECT_TRUE(Viewport::OnScreen(p));
  }
  EXPECT_FALSE(Viewport::OnScreen(v.ToLayout({10, 500})));   // the left bar
  EXPECT_FALSE(Viewport::OnScreen(v.ToLayout({990, 500})));  // the right bar
  EXPECT_TRUE(Viewport::OnScreen(v.ToLayout({500, 500})));
}

TEST(RenderViewport, AMinimisedWindowKeepsTheMathsFinite) {
  Viewport v = Viewport::Fit(0, 0);
  Vec2 p = v.ToLayout({0, 0});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

// ---- The hit test ------------------------------------------------------------

SceneObject& AddButton(SceneObject& parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& op) {
  SceneObject& o = parent.AddChild(name);
  o.localPosition = pos;
  o.size = size;
  o.button = ButtonView{op, "", "", true};
  return o;
}

/// A screen-wide battle tap under a top button, a hidden panel with a button,
/// a scaled group, overlapping siblings and a button on a button.
class RenderHitTest : public ::testing::Test {
protected:
  RenderHitTest() {
    SceneObject& canvas = root.AddChild("Canvas");
    canvas.size = {1080, 1920};
    AddButton(canvas, "Battle", {0, 0}, {1080, 1920}, "ClickScreen.ScreenClick");
    AddButton(canvas, "Top", {100, 100}, {100, 100}, "UIManager.BossBtn");
    panel = &canvas.AddChild("Panel");
    panel->SetShown(false);
    AddButton(*panel, "PanelBtn", {0, 0}, {300, 300}, "PanelOnOffManager.Close");
    SceneObject& group = canvas.AddChild("Group");
    group.localPosition = {-300, -300};
    group.scale = {0.5f, 0.5f};
    AddButton(group, "Small", {200, 0}, {200, 200}, "UpgradeManager.Up");  // at (-200, -300), 100 × 100
    AddButton(canvas, "Under", {300, -600}, {200, 200}, "Under.Op");
    AddButton(canvas, "Over", {350, -600}, {200, 200}, "Over.Op");
    SceneObject& outer = AddButton(canvas, "Outer", {-300, 600}, {300, 300}, "Outer.Op");
    AddButton(outer, "Inner", {0, 0}, {100, 100}, "Inner.Op");
  }
  std::string Hit(Vec2 p) {
    SceneObject* o = HitTest(root, p);
    return o ? o->name() : "-";
  }
  SceneObject root{"Main"};
  SceneObject* panel = nullptr;
};

TEST_F(RenderHitTest, TheTopMostShownButtonUnderThePointWins) {
  struct Case {
    Vec2 p;
    const char* hit;
  } cases[] = {
      {{100, 100}, "Top"},       {{150, 150}, "Top"},        // the edge belongs to the rectangle
      {{100, 151}, "Battle"},    {{0, 0}, "Battle"},         // the hidden panel's button takes nothing
      {{-160, -300}, "Small"},   {{-140, -300}, "Battle"},   // the group's half scale shrinks its button
      {{-200, -349}, "Small"},   {{-200, -351}, "Battle"},
      {{300, -600}, "Over"},     {{220, -600}, "Under"},     // a later sibling lies above an earlier one
      {{-300, 600}, "Inner"},    {{-400, 600}, "Outer"},     // a child above its parent
      {{0, 2000}, "-"},                                      // off the screen
  };
  for (const Case& c : cases) EXPECT_EQ(Hit(c.p), c.hit) << c.p.x << "," << c.p.y;
}

TEST_F(RenderHitTest, AShownPanelTakesTheTapsOverIt) {
  panel->SetShown(true);
  EXPECT_EQ(Hit({0, 0}), "PanelBtn");
  EXPECT_EQ(Hit({0, 200}), "Battle");
}

TEST_F(RenderHitTest, AButtonThatIsNotInteractableStillLiesOnTop) {
  root.Find("Top")->button->interactable = false;
  EXPECT_EQ(Hit({100, 100}), "Top");
}

TEST(RenderTapOperation, IsTheFirstBoundOfClickDownUp) {
  EXPECT_EQ(TapOperation({"A.Click", "A.Down", "A.Up", true}), "A.Click");
  EXPECT_EQ(TapOperation({"", "A.Down", "A.Up", true}), "A.Down");
  EXPECT_EQ(TapOperation({"", "", "A.Up", true}), "A.Up");
  EXPECT_EQ(TapOperation({"", "", "", true}), "");
}

// ---- Press and release -------------------------------------------------------

std::vector<std::pair<InputEvent::Kind, std::string>> Drain(InputQueue& q) {
  std::vector<std::pair<InputEvent::Kind, std::string>> out;
  while (!q.Empty()) {
    InputEvent e = q.Pop();
    out.emplace_back(e.kind, e.operation);
  }
  return out;
}

using K = InputEvent::Kind;
using Events = std::vector<std::pair<InputEvent::Kind, std::string>>;

TEST_F(RenderHitTest, APressAndAReleaseOnTheSameButtonClickIt) {
  TapInput taps;
  InputQueue q;
  taps.Press(TapInput::kMouse, {100, 100}, root, q);
  taps.Release(TapInput::kMouse, {110, 90}, root, q);
  EXPECT_EQ(Drain(q), (Events{{K::PointerDown, "UIManager.BossBtn"}, {K::PointerUp, "UIManager.BossBtn"},
                              {K::Click, "UIManager.BossBtn"}}));
  EXPECT_FALSE(taps.holding());
}

TEST_F(RenderHitTest, AReleaseElsewhereOnlyLetsGo) {
  TapInput taps;
  InputQueue q;
  taps.Press(TapInput::kMouse, {100, 100}, root, q);
  taps.Release(TapInput::kMouse, {0, 0}, root, q);  // over the battle area: no click there either
  EXPECT_EQ(Drain(q), (Events{{K::PointerDown, "UIManager.BossBtn"}, {K::PointerUp, "UIManager.BossBtn"}}));
}

TEST_F(RenderHitTest, FingersArePointersOfTheirOwn) {
  TapInput taps;
  InputQueue q;
  taps.Press(7, {100, 100}, root, q);
  taps.Press(8, {-300, 600}, root, q);
  taps.Release(8, {-300, 600}, root, q);
  taps.Release(7, {100, 100}, root, q);
  taps.Release(7, {100, 100}, root, q);  // a second release of the same finger sends nothing
  EXPECT_EQ(Drain(q), (Events{{K::PointerDown, "UIManager.BossBtn"},
                              {K::PointerDown, "Inner.Op"},
                              {K::PointerUp, "Inner.Op"},
                              {K::Click, "Inner.Op"},
                              {K::PointerUp, "UIManager.BossBtn"},
                              {K::Click, "UIManager.BossBtn"}}));
}

TEST_F(RenderHitTest, APressOnNoButtonIsATapThere) {
  TapInput taps;
  InputQueue q;
  taps.Press(TapInput::kMouse, {0, 2000}, root, q);
  taps.Release(TapInput::kMouse, {0, 2000}, root, q);
  InputEvent e = q.Pop();
  EXPECT_EQ(e.kind, K::TapAt);
  EXPECT_EQ(e.position, (Vec2{0, 2000}));
  EXPECT_TRUE(q.Empty());
}

/// The whole road: a press and a release in the window reach the operations
/// bound for pointer-down, pointer-up and click.
TEST(RenderTapInput, ReachesTheBoundOperationsThroughTheScene) {
  Scene scene("Tap");
  std::vector<std::string> called;
  for (const char* op : {"Hold.Down", "Hold.Up", "Hold.Click"}) scene.Register(op, [&called, op] { called.push_back(op); });
  SceneObject& b = scene.root().AddChild("HoldBtn");
  b.size = {200, 100};
  b.button = ButtonView{"Hold.Click", "Hold.Down", "Hold.Up", true};
  scene.Begin();

  TapInput taps;
  taps.Press(TapInput::kMouse, {50, 20}, scene.root(), scene.input());
  scene.RunFrame();
  EXPECT_EQ(called, (std::vector<std::string>{"Hold.Down"}));
  taps.Release(TapInput::kMouse, {-50, -20}, scene.root(), scene.input());
  scene.RunFrame();
  EXPECT_EQ(called, (std::vector<std::string>{"Hold.Down", "Hold.Up", "Hold.Click"}));
}

/// The button a tap's events go to is found once per delivery, but an
/// operation called between them may change the tree: a button its own
/// pointer-down removes hears neither its release nor its click.
TEST(RenderTapInput, AButtonItsOwnPressRemovesHearsNoMore) {
  Scene scene("Tap");
  std::vector<std::string> called;
  SceneObject* gone = &scene.root().AddChild("GoneBtn");
  gone->size = {200, 100};
  gone->button = ButtonView{"Gone.Click", "Gone.Down", "Gone.Up", true};
  scene.Register("Gone.Down", [&] {
    called.push_back("Gone.Down");
    scene.Destroy(gone);
  });
  for (const char* op : {"Gone.Up", "Gone.Click"}) scene.Register(op, [&called, op] { called.push_back(op); });
  scene.Begin();

  TapInput taps;
  taps.Tap(TapInput::kMouse, {0, 0}, scene.root(), scene.input());
  scene.RunFrame();
  EXPECT_EQ(called, (std::vector<std::string>{"Gone.Down"}));
  EXPECT_EQ(scene.Find("GoneBtn"), nullptr);
}

}  // namespace
}  // namespace tb
