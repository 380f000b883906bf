#pragma once
#include "engine/Controller.h"

namespace tb {

class SceneObject;

/// The options screen. For now: the exit dialog the back key opens.
class OptionManager : public Controller {
public:
  static OptionManager* optionManager;

  OptionManager();
  ~OptionManager() override;
  void Awake() override;
  void Update() override;

  SceneObject* ExitPanel = nullptr;     ///< The exit dialog.
  SceneObject* ExitInfoText = nullptr;  ///< Its question.
  SceneObject* NoText = nullptr;        ///< The cancel button's label.
  SceneObject* OkText = nullptr;        ///< The confirm button's label.

  /// Opens the exit dialog.
  void ExitBtn();
  /// Confirms: closes everything, writes the store to disk and quits.
  void ExitOKBtn();
  /// Cancels: closes the dialog and every panel.
  void ExitCancleBtn();
};

}  // namespace tb
