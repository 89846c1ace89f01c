/*
 * Creates the headless or the window backend by one option, leaving the call to open() to the
 * caller.
 */
#include "engine/backend.h"

#include "engine/headless_backend.h"
#include "engine/window_backend.h"

namespace eng {

std::unique_ptr<Backend> makeBackend(const EngineOptions& options) {
    if (options.headless) return std::make_unique<HeadlessBackend>();
    return std::make_unique<WindowBackend>();
}

}  // namespace eng
