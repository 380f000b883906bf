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

  SceneObject* ExitPanel = nullptr;

  void ExitBtn();
  void ExitOKBtn();
  void ExitCancleBtn();
};

}  // namespace tb
