#pragma once
#include <string>

namespace tb {

/// True when the machine has a graphics device that OpenGL can draw on: a DRM
/// node (`dri/card*`, `dri/renderD*`) or NVIDIA's control device under `devDir`
/// (normally /dev). Without one, OpenGL is Mesa's llvmpipe, a rasteriser on
/// the CPU that costs the window a third of a second to start and twice the
/// memory, and draws no faster than SDL's software renderer.
bool HasGraphicsDevice(const std::string& devDir = "/dev");

/// The SDL render driver the window asks for: the player's choice when
/// SDL_RENDER_DRIVER names one (`chosen`, may be null), else "software" on a
/// machine without a graphics device, else empty (SDL's best, accelerated first).
std::string WindowRenderDriver(const char* chosen, bool hasGraphicsDevice);

}  // namespace tb
