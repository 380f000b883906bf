#pragma once
#include "engine/Color.h"
#include "engine/Controller.h"

namespace tb {

/// The floating numbers' shared motion: pushed up on the first frame,
/// fading every frame, removed after 2 seconds.
class FloatingTextMove : public Controller {
public:
  void Update() override;

  Vec2 velocity;          ///< Screen units per second, from the push.
  float fadePerSecond = 1;///< Alpha lost per second.

protected:
  /// Fills the text on the first frame.
  virtual void FirstFrame() = 0;

private:
  bool started_ = false;
};

/// The damage number of the swing just resolved.
class DamageTextMove : public FloatingTextMove {
protected:
  void FirstFrame() override;
};

/// The gold number of the gold just paid.
class RewardTextMove : public FloatingTextMove {
protected:
  void FirstFrame() override;
};

}  // namespace tb
