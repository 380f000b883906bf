#pragma once
#include <gtest/gtest.h>

#include <string>

#include "app/Game.h"
#include "engine/TapInput.h"
#include "platform/Localization.h"
#include "platform/Services.h"
#include "ScratchDir.h"

namespace tb::test {

/// The whole battle scene on a fresh store in a scratch directory, seeded,
/// with the log kept off stderr. Tests drive it frame by frame.
class GameFixture : public ::testing::Test {
protected:
  void SetUp() override { StartGame(); }

  /// (Re)starts the game; `prepare` may write store keys before the scene is built.
  void StartGame() {
    GameOptions o;
    o.dataDir = dir_.Path();
    o.seeded = true;
    o.seed = 1;
    o.echoLog = false;
    o.systemLanguage = systemLanguage_;
    o.dev = dev_;
    std::string error;
    ASSERT_TRUE(game_.Start(o, error)) << error;
    CloseAttendance();
  }
  void Restart() {
    std::string error;
    ASSERT_TRUE(game_.Restart(error)) << error;
    CloseAttendance();
  }
  /// Every start of the battle shows the attendance panel over everything; a
  /// player closes it before anything else. Tests of other things start there
  /// (with its close sound in the log) unless `keepAttendance_` is set.
  void CloseAttendance() {
    if (keepAttendance_ || game_.sceneName() != "Main") return;
    SceneObject* panel = scene().Find("AttendanceCheckPanel");
    if (panel && panel->ShownInHierarchy()) {
      ASSERT_TRUE(scene().Call("BugManager.AttandaceCheckPanelOnOff"));
    }
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game_.RunFrame();
  }
  void Advance(double seconds) { Frames(static_cast<int>(seconds * Scene::kFramesPerSecond + 0.5)); }
  Scene& scene() { return *game_.scene(); }
  /// Clicks the shown button bound to `op` and runs the frame that delivers it.
  /// The click is aimed at the button's centre like a player's: a button that
  /// something else covers there fails the test.
  void Press(const std::string& op) {
    TapInput::Aim aim = TapInput::AimAt(scene().root(), op);
    ASSERT_NE(aim.button, nullptr) << "no shown button for " << op;
    ASSERT_TRUE(aim.reached()) << op << " is covered by " << (aim.top ? aim.top->name() : "nothing");
    scene().input().Push({InputEvent::Kind::Click, op, aim.point});
    Frames(1);
  }
  /// An object of the scene; a missing one fails the test (and the root stands in).
  SceneObject& View(const std::string& name) {
    SceneObject* obj = scene().Find(name);
    EXPECT_NE(obj, nullptr) << name;
    return obj ? *obj : scene().root();
  }
  std::string TextOf(const std::string& name) {
    SceneObject& v = View(name);
    return v.text ? v.text->text : std::string("<no text>");
  }
  /// The text for `key` in the current language.
  static std::string Loc(std::string_view key, std::initializer_list<std::string_view> args = {}) {
    return Svc().localization->Get(key, args);
  }
  std::string Field(const std::string& name) {
    std::string v;
    EXPECT_TRUE(scene().ReadField(name, v)) << name;
    return v;
  }

  ScratchDir dir_;
  bool dev_ = false;
  bool keepAttendance_ = false;  ///< Leaves the attendance panel of each start open.
  std::string systemLanguage_ = "Korean";  ///< The device language, fixed so tests never follow the machine's locale.
  Game game_;
};

}  // namespace tb::test
