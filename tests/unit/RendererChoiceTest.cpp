// Which renderer the window asks SDL for: the player's SDL_RENDER_DRIVER
// first, else the software renderer where OpenGL could only run on the CPU.
#include <gtest/gtest.h>

#include <filesystem>

#include "ScratchDir.h"
#include "render/RendererChoice.h"

namespace tb {
namespace {

TEST(RendererChoice, AGraphicsDeviceIsADrmNodeOrNvidiasControlDevice) {
  struct Case {
    std::vector<std::string> files;  ///< Under the device folder.
    bool gpu;
  };
  const Case cases[] = {
      {{}, false},
      {{"null", "tty0", "dri/"}, false},  // an empty dri folder
      {{"dri/by-path/"}, false},
      {{"dri/card0"}, true},
      {{"dri/renderD128"}, true},
      {{"nvidiactl"}, true},
  };
  for (const Case& c : cases) {
    test::ScratchDir dev;
    std::string listed;
    for (const std::string& f : c.files) {
      listed += f + " ";
      const std::filesystem::path p = dev.Path() + "/" + f;
      if (f.back() == '/')
        std::filesystem::create_directories(p);
      else {
        std::filesystem::create_directories(p.parent_path());
        test::WriteBytes(p.string(), "");
      }
    }
    EXPECT_EQ(HasGraphicsDevice(dev.Path()), c.gpu) << "with " << listed;
  }
  EXPECT_FALSE(HasGraphicsDevice("/no/such/folder"));
}

TEST(RendererChoice, ThePlayersDriverWinsThenSoftwareWithoutAGraphicsDevice) {
  EXPECT_EQ(WindowRenderDriver("opengl", false), "opengl");
  EXPECT_EQ(WindowRenderDriver("software", true), "software");
  EXPECT_EQ(WindowRenderDriver(nullptr, false), "software");
  EXPECT_EQ(WindowRenderDriver("", false), "software");
  EXPECT_EQ(WindowRenderDriver(nullptr, true), "");
}

}  // namespace
}  // namespace tb
