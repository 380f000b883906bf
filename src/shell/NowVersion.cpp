#include "shell/NowVersion.h"

#include "engine/SceneObject.h"
#include "platform/Device.h"
#include "platform/Log.h"
#include "platform/Services.h"

namespace tb {

void NowVersion::Start() {
  SceneObject* label = gameObject();
  if (!label || !label->text) {
    LogLine("NowVersion sits on no text label");
    return;
  }
  label->text->text = "Ver_" + Svc().device->AppVersion();
}

}  // namespace tb
