#pragma once
#include "engine/Controller.h"
#include "engine/Instance.h"

namespace tb {

class Animator;

/// Keeps the hero's swing speed equal to the equipped costume's attack speed,
/// and gives the hero its three swing animations.
class PlayerManager : public Controller {
public:
  static Instance<PlayerManager> playerManager;

  PlayerManager();
  ~PlayerManager() override;
  void Awake() override;
  void Start() override;
  void Update() override;

  /// Sets the hero animator's "AttackSpeed" to the costume's attack speed.
  void AttackSpeedUpdate();

private:
  Animator* hero_ = nullptr;  ///< The hero's animator, found once: the speed is set every frame.
};

}  // namespace tb
