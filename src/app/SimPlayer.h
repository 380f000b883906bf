#pragma once
#include <iosfwd>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "app/Game.h"
#include "engine/TapInput.h"

namespace tb {

/// The simulator's hand on the screen: taps land through the same hit test
/// as the window's and the scenario runner's, so a covered or hidden button
/// is as out of reach for the simulator as for a player.
class SimPlayer {
public:
  explicit SimPlayer(Game& game) : game_(game) {}

  /// Taps the centre of the shown button bound to `operation`; false (and no
  /// tap) when none is shown, it lies off the screen or something covers it.
  bool Press(std::string_view operation);
  /// A tap on the battle area.
  bool TapBattle() { return Press("ClickScreen.ScreenClick"); }
  /// True while the object named `name` is shown (a panel, a result box).
  bool Shown(std::string_view name);
  /// The scene was rebuilt: a held pointer is gone with it.
  void Reset() {
    taps_.Reset();
    found_.clear();
    bound_.clear();
  }
  /// Every tap made is written to `out` with its game time (null: none).
  void SetTrace(std::ostream* out) { trace_ = out; }

private:
  /// Forgets what was found in another scene than `scene`.
  void Forget(Scene* scene);

  Game& game_;
  TapInput taps_;
  std::ostream* trace_ = nullptr;
  Scene* foundIn_ = nullptr;                                   ///< The scene `found_` is of.
  std::map<std::string, SceneObject*, std::less<>> found_;  ///< Objects asked for by name.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view k) const { return std::hash<std::string_view>{}(k); }
  };
  /// Every button bound to an operation pressed, shown or not, in tree order.
  std::unordered_map<std::string, std::vector<SceneObject*>, NameHash, std::equal_to<>> bound_;
  std::vector<SceneObject*> shown_;  ///< Scratch: the shown ones of a press.
};

}  // namespace tb
