/*
 * Asks SDL for the program's folder, the user's data folder and the platform name, copying
 * returned paths before freeing them.
 */
#include "engine/system_info.h"

#include <SDL.h>

namespace eng {

std::filesystem::path executableDir() {
    // Stays the answer when SDL_GetBasePath returns null.
    std::filesystem::path dir = std::filesystem::current_path();
    if (char* base = SDL_GetBasePath()) {
        dir = base;
        SDL_free(base);
    }
    return dir;
}

std::optional<std::filesystem::path> userDataDir() {
    char* pref = SDL_GetPrefPath("Tovarin", "Tovarin");
    if (!pref) return std::nullopt;
    std::filesystem::path dir = pref;
    SDL_free(pref);
    return dir;
}

std::string systemPlatformName() { return SDL_GetPlatform(); }

}  // namespace eng
