/*
 * Writes the app's version onto the title's VersionText label once at start, or logs a line and
 * changes nothing when that object carries no text.
 */
#include "shell/NowVersion.h"

#include "engine/Scene.h"
#include "engine/SceneControllers.h"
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

TB_SCENE_BEHAVIOUR("Title", 120, NowVersion, "VersionText")

}  // namespace tb
