#pragma once
#include "engine/Controller.h"

namespace tb {

class SceneObject;

/// The banner that tells the player their progress is not being saved: shown
/// for as long as the store's commits fail (a full disk), gone the frame
/// saving works again. It takes no taps, so the game plays on under it.
class SaveWarning : public Controller {
public:
  void Awake() override;
  void Start() override;
  void Update() override;

  SceneObject* SaveWarningBanner = nullptr;
  SceneObject* SaveWarningText = nullptr;
};

}  // namespace tb
