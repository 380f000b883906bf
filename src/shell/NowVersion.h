#pragma once
#include "engine/Controller.h"

namespace tb {

/// The version label of the title: "Ver_" and the app's version, on the
/// label it sits on.
class NowVersion : public Controller {
public:
  void Start() override;
};

}  // namespace tb
