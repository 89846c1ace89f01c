#include "engine/render_path.h"

#include <SDL.h>

#if defined(__unix__) && !defined(__ANDROID__)
#include <dlfcn.h>
#endif

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>

namespace eng {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER
using GetString = const unsigned char* (*)(unsigned);

// A CPU rasteriser draws with one thread per core by default: a 2D picture of this size gains
// nothing past two, and each thread holds its own stack and tile buffers.
constexpr const char* kGlRasteriserThreads = "2";

std::string lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// The GL_RENDERER string of the context the renderer made current, empty when it is not OpenGL.
std::string glRendererOf(SDL_Renderer* renderer) {
    const std::string name = rendererName(renderer);
    if (name.rfind("opengl", 0) != 0) return {};
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    if (!getString) return {};
    const unsigned char* s = getString(kGlRenderer);
    return s ? reinterpret_cast<const char*>(s) : std::string();
}

// Under X11: whether the server can hand a client a graphics card to draw with (DRI3, DRI2, or
// NVIDIA's own GLX).
// A server without any of them (a virtual X server, a machine without a GPU driver) only offers OpenGL
// on the CPU, and asking for OpenGL at all loads that rasteriser and its compiler: some 60 MB. Not
// under X11, or when the server cannot be asked, the answer is yes.
bool displayMayHaveGpu() {
#if defined(__unix__) && !defined(__ANDROID__)
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!driver || std::strcmp(driver, "x11") != 0) return true;
    // The X library SDL has already loaded, so the game needs no X library of its own to build.
    void* xlib = dlopen("libX11.so.6", RTLD_LAZY | RTLD_NOLOAD);
    if (!xlib) return true;
    using OpenDisplay = void* (*)(const char*);
    using CloseDisplay = int (*)(void*);
    using QueryExtension = int (*)(void*, const char*, int*, int*, int*);
    auto open = reinterpret_cast<OpenDisplay>(dlsym(xlib, "XOpenDisplay"));
    auto close = reinterpret_cast<CloseDisplay>(dlsym(xlib, "XCloseDisplay"));
    auto query = reinterpret_cast<QueryExtension>(dlsym(xlib, "XQueryExtension"));
    bool mayHave = true;
    if (void* display = open && close && query ? open(nullptr) : nullptr) {
        int opcode = 0, event = 0, error = 0;
        // NVIDIA's own driver offers its cards through an extension of its own instead of DRI.
        mayHave = false;
        for (const char* ext : {"DRI3", "DRI2", "NV-GLX"})
            mayHave = mayHave || query(display, ext, &opcode, &event, &error);
        close(display);
    }
    dlclose(xlib);
    return mayHave;
#else
    return true;
#endif
}

SDL_Renderer* createSoftware(SDL_Window* window) {
    // The window's own pixels, not a texture of yet another renderer standing in for them.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

}  // namespace

bool isSoftwareGl(const std::string& glRenderer) {
    const std::string r = lower(glRenderer);
    for (const char* cpu : {"llvmpipe", "softpipe", "software rasterizer", "swrast", "swr ", "lavapipe"})
        if (r.find(cpu) != std::string::npos) return true;
    return false;
}

std::string rendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (!renderer || SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    return info.name;
}

SDL_Renderer* createWindowRenderer(SDL_Window* window, RenderPath& path) {
#if defined(__unix__)
    if (path == RenderPath::Unchosen) setenv("LP_NUM_THREADS", kGlRasteriserThreads, 0);  // a value set outside stays
#endif
    if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
        if (lower(asked) == "software") SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
        if (r) path = rendererName(r) == "software" ? RenderPath::Software : RenderPath::Accelerated;
        return r;
    }
    if (path == RenderPath::Unchosen && !displayMayHaveGpu()) path = RenderPath::Software;
    if (path == RenderPath::Software) return createSoftware(window);
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (r && path == RenderPath::Unchosen && isSoftwareGl(glRendererOf(r))) {
        SDL_DestroyRenderer(r);
        r = nullptr;
    }
    if (!r) {
        path = RenderPath::Software;
        return createSoftware(window);
    }
    path = RenderPath::Accelerated;
    return r;
}

}  // namespace eng
