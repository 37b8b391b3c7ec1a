// The window gives up smoothed edges only on renderers that draw on the CPU: a player's graphics
// card keeps them, whatever its driver calls it.

#include <gtest/gtest.h>

#include <string>

#include "platform/render/sdl/window.h"

namespace {

struct RendererCase {
  std::string name;
  bool software;
};

TEST(SoftwareRenderer, ToldApartByTheDriversName) {
  const RendererCase cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"softpipe", true},
      {"Software Rasterizer", true},
      {"Google SwiftShader", true},
      {"ANGLE (Google, Vulkan 1.3.0 (SwiftShader Device (Subzero) (0x0000C0DE)), SwiftShader driver)", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0-13-amd64)", false},
      {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
      {"Mali-G78", false},
      {"Apple M1", false},
      // A driver that names nothing is taken for a card: smoothing is the safe default.
      {"", false},
  };
  for (const RendererCase& c : cases) EXPECT_EQ(render::sdl::isSoftwareRenderer(c.name), c.software) << c.name;
}

}  // namespace
