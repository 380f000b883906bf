#pragma once
#include <functional>
#include <string>
#include <vector>

#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

class SceneObject;

/// The toast: one line of text over the game that hides itself after 2 s.
/// A caller sets messageKind, then calls MessageOn; the kind picks the text
/// and the sound. A toast raised while another shows replaces it, and the
/// 2 s count from the latest one.
class MessageManager : public Controller {
public:
  static Instance<MessageManager> messageManager;

  static constexpr double kShowSeconds = 2.0;  ///< How long a toast stays up after its latest MessageOn.

  MessageManager();
  ~MessageManager() override;
  void Awake() override;
  void Start() override;

  SceneObject* Message = nullptr;      ///< The toast box.
  SceneObject* MessageText = nullptr;  ///< Its text.
  int messageKind = 0;                 ///< The kind to show next.

  /// Seconds since the last cloud load, as the load cool-down measured them
  /// (negative when the device clock was set back); kind 40 turns it into
  /// the wait that remains. Set by the cloud save code before it raises 40.
  double cloudLoadElapsedSeconds = 0;
  /// What the save file's toasts name ({0} of their text): the file written
  /// or the reason for a refusal. Set by the save file code before it raises
  /// kinds 50 to 53.
  std::string detail;
  /// The silent cloud save that follows every item level-up attempt (kinds
  /// 41 and 42), every gacha draw and every attendance reward; installed by
  /// the cloud save code, nothing while unset.
  std::function<void()> onAutoSave;

  /// Shows the toast for the current kind and (re)arms its hiding.
  void MessageOn();
  void MessageOff();
  /// Sets the text and plays the sound of the current kind.
  void UpdateMessage();

  /// The text kind 40 shows for `elapsedSeconds` since the last cloud load.
  static std::string LoadWaitText(double elapsedSeconds);

  /// Sets the kind and shows it (what every caller does).
  static void Show(int kind);
  /// Whether `kind` is a toast kind the message box knows.
  static bool KnowsKind(int kind);
  /// Every kind's text key (the kinds whose text is worked out otherwise have none).
  static std::vector<const char*> TextKeys();
};

}  // namespace tb
