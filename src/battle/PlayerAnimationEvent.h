#pragma once
#include <string>

#include "engine/Controller.h"

namespace tb {

/// Sits on the hero and receives its swing animations' events: the swing's
/// start rolls the critical hit and the next swing, the impact applies the
/// damage, kills, pays gold and feeds the golden sword, and the hit-sound
/// events play the hit sounds.
class PlayerAnimationEvent : public Controller {
public:
  ~PlayerAnimationEvent() override;
  void Awake() override;

  /// Dispatches an animation event by name.
  void OnEvent(const std::string& name);

  void Attack01();
  void Attack02();
  void Attack03();
  void HitEventPre();
  void HitEvent();
  void HitSound01();
  void HitSound02();
  void HitSound03();
  void GoldSwordFun();
  void BossResultOn1SecAfter();

private:
  /// The sound of a landed swing: its own hit sound (1 to 3), or the critical ones.
  void HitSound(int swing);
  /// Pays the ordinary kill and shows it.
  void KillReward();
};

}  // namespace tb
