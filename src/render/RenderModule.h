#pragma once
#include <string>
#include <vector>

#include "app/Simulator.h"
#include "engine/Scene.h"
#include "render/Window.h"

namespace tb {

/// What the drawing code offers the command line. The desktop build keeps it
/// in a module of its own beside the binary (tapblade-render.so, loaded on
/// first use): SDL and the libraries it pulls in (the mixer's decoders, the
/// picture formats, the X and Wayland clients) cost a headless start more
/// than the game's own start-up, so a script, the simulator or a save tool
/// never loads them unless it draws.
struct RenderEntry {
  int (*runWindow)(Game& game, const WindowOptions& options);
  bool (*renderScreenshot)(Scene& scene, const std::string& file, std::string& error);
  bool (*drawSimPlot)(const std::vector<SimSample>& samples, const std::string& file, std::string& error);
  PictureLoader* (*startPictures)(const std::string& assetsDir);
  void (*stopPictures)(PictureLoader* pictures);
  OpenedWindow* (*openWindow)(const WindowOptions& options);
  void (*closeWindow)(OpenedWindow* opened);
};

}  // namespace tb

/// The module's one entry point (looked up by name when the module is loaded).
extern "C" const tb::RenderEntry* tapblade_render_entry();
