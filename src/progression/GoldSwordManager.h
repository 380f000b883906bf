#pragma once
#include "engine/Controller.h"

namespace tb {

/// The golden-sword bonus. Hits fill its gauge; a full gauge starts a spell
/// in which every hit pays extra gold until the gauge drains.
class GoldSwordManager : public Controller {
public:
  static GoldSwordManager* goldSwordManager;

  GoldSwordManager();
  ~GoldSwordManager() override;
  void Awake() override;
  void Start() override;

  int isGoldsword = 0;              ///< 1 while the bonus runs.
  float goldSwordTouchMax = 500;    ///< Hits that fill the gauge.
};

}  // namespace tb
