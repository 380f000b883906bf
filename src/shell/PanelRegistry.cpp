/*
 * Holds each scene's list of panels and ties every entered panel to a toggle operation. The toggle
 * calls PanelOnOffManager by panel name, and the manager looks the entry up again through Find.
 */
#include "shell/PanelRegistry.h"

#include "engine/Scene.h"
#include "platform/Log.h"
#include "platform/Services.h"
#include "shell/PanelOnOffManager.h"

namespace tb {

PanelRegistry& PanelRegistry::Of(Scene& scene) { return scene.Shared<PanelRegistry>(); }

// The pointer leads into the vector, so a later Register may invalidate it.
const PanelRegistry::Entry* PanelRegistry::Find(std::string_view name) const {
  for (const Entry& e : panels_)
    if (e.info.name == name) return &e;
  return nullptr;
}

void PanelRegistry::Register(Controller& owner, PanelInfo info) {
  Scene& scene = owner.scene();
  PanelRegistry& registry = Of(scene);
  if (registry.Find(info.name)) {
    scene.ReportBuildError("the panel " + info.name + " is entered twice");
    return;
  }
  Entry e;
  e.view = scene.Find(info.name);
  if (!e.view) scene.ReportBuildError("the panel " + info.name + " has no object of that name in the layout");
  if (info.titleKey) {
    const std::string title = info.name + "TitleText";
    e.title = e.view ? e.view->Find(title) : nullptr;
    if (!e.title) scene.ReportBuildError("the panel " + info.name + " has no " + title + " in the layout");
  }
  // Without a view nothing is entered, so PanelOnOffManager can use each entry's view unchecked. A
  // missing title only leaves e.title null.
  if (!e.view) return;
  // Copied because info is moved away below while the toggle still needs the name.
  const std::string name = info.name;
  scene.Register("PanelOnOffManager." + name + "OnOff", [name] {
    if (PanelOnOffManager* panels = PanelOnOffManager::panelOnOffManager)
      panels->PanelOnOff(name);
    else if (Svc().log)
      Svc().log->Once("panel-without-manager", "a panel toggle was pressed in a scene without PanelOnOffManager");
  });
  e.info = std::move(info);
  registry.panels_.push_back(std::move(e));
}

}  // namespace tb
