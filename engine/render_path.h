#pragma once
// Which of SDL's renderers draws the window. A graphics card's OpenGL is the fastest path; an
// OpenGL that rasterises on the CPU (Mesa's llvmpipe and softpipe, the usual case on a machine
// without a GPU or under a virtual X server) costs several times what SDL's own software renderer
// does for a 2D picture, and holds far more memory, so the window falls back to that one there.
#include <string>

struct SDL_Renderer;
struct SDL_Window;

namespace eng {

enum class RenderPath { Unchosen, Accelerated, Software };

// Whether an OpenGL renderer string names a rasteriser that runs on the CPU.
bool isSoftwareGl(const std::string& glRenderer);

// A renderer for the window on the path chosen for this machine. The first call chooses (and
// writes the choice to `path`); later calls, after a resize, make the same kind again. A renderer
// driver named in SDL_RENDER_DRIVER is the developer's choice and taken as it is. Null on failure.
SDL_Renderer* createWindowRenderer(SDL_Window* window, RenderPath& path);

// "software" or the name of the accelerated driver, for the console and the trace.
std::string rendererName(SDL_Renderer* renderer);

}  // namespace eng
