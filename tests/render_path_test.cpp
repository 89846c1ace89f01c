// Which OpenGL renderers the window treats as drawing on the CPU (and so leaves for SDL's own
// software renderer).
#include <gtest/gtest.h>

#include "engine/render_path.h"

using eng::isSoftwareGl;

TEST(RenderPath, OpenGlOnTheCpuIsToldFromAGraphicsCard) {
    const struct {
        const char* glRenderer;
        bool onCpu;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Software Rasterizer", true},
        {"Mesa X11 (swrast)", true},
        {"Gallium 0.4 on SWR 18.0.0", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49, 6.1.0)", false},  // LLVM compiles its shaders, it does not rasterise
        {"NVIDIA GeForce GTX 1060 6GB/PCIe/SSE2", false},
        {"virgl (NVIDIA GeForce RTX 3070)", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(isSoftwareGl(c.glRenderer), c.onCpu) << c.glRenderer;
}
