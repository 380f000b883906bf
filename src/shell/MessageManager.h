#pragma once
#include "engine/Controller.h"

namespace tb {

class SceneObject;

/// The toast: one line of text over the game that hides itself after 2 s.
/// A caller sets messageKind, then calls MessageOn.
class MessageManager : public Controller {
public:
  static MessageManager* messageManager;

  MessageManager();
  ~MessageManager() override;
  void Awake() override;
  void Start() override;

  SceneObject* Message = nullptr;      ///< The toast box.
  SceneObject* MessageText = nullptr;  ///< Its text.
  int messageKind = 0;                 ///< The kind to show next.

  void MessageOn();
  void MessageOff();
  void UpdateMessage();

  /// Sets the kind and shows it (what every caller does).
  static void Show(int kind);
};

}  // namespace tb
