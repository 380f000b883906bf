/*
 * Exports one static table of the drawing functions under an unmangled C name.
 */
#include "render/RenderModule.h"

#include "render/Screenshot.h"
#include "render/SimPlot.h"

extern "C" __attribute__((visibility("default"))) const tb::RenderEntry* tapblade_render_entry() {
  // Filled by position, so the order must match RenderEntry's fields.
  static const tb::RenderEntry entry{&tb::RunWindow, &tb::RenderScreenshot, &tb::DrawSimPlot,
                                         &tb::StartPictures, &tb::StopPictures,
                                         &tb::OpenWindow,    &tb::CloseWindow};
  return &entry;
}
