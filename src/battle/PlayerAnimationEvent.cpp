#include "battle/PlayerAnimationEvent.h"

namespace tb {

void PlayerAnimationEvent::Awake() {}

}  // namespace tb
