#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace tb {

class Controller;
class Scene;
class SceneObject;

/// One panel that opens over the battle from the bottom bar or the side
/// column: at most one is open, none during a boss fight.
struct PanelInfo {
  std::string name{};               ///< Its layout object ("ItemPanel"); the toggle is "PanelOnOffManager.<name>OnOff".
  const char* titleKey = nullptr;   ///< The text of its frame's "<name>TitleText"; null where its screen writes the title.
  bool modal = true;                ///< Shows the grey veil behind it, which swallows taps on the battle.
  std::function<void()> onOpen{};   ///< After it is shown (a screen rebuilds its page).
  std::function<void()> onClose{};  ///< After it is hidden, by any close.
};

/// The panels of a scene. Each panel's own controller enters it in its Awake:
///
///   PanelRegistry::Register(*this, {.name = "ItemPanel", .titleKey = "ITEMS",
///                                   .onOpen = [this] { Refresh(); }});
///
/// and PanelOnOffManager opens and closes whatever is entered, with its
/// rules, without knowing the screens.
class PanelRegistry {
public:
  struct Entry {
    PanelInfo info;
    SceneObject* view = nullptr;   ///< The panel object.
    SceneObject* title = nullptr;  ///< Its title text, when it has a titleKey.
  };

  /// Enters a panel of `owner`'s scene and registers its toggle. A panel the
  /// layout lacks, a title text it lacks, or a name entered twice is a build
  /// error of the scene, with the name.
  static void Register(Controller& owner, PanelInfo info);
  static PanelRegistry& Of(Scene& scene);

  const std::vector<Entry>& panels() const { return panels_; }
  /// The entry named `name`; nullptr if none is entered.
  const Entry* Find(std::string_view name) const;

private:
  std::vector<Entry> panels_;
};

}  // namespace tb
