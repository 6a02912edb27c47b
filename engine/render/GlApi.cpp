/*
 * Fills the GL function pointers by name and stops at the first one the driver lacks.
 */
#include "engine/render/GlApi.h"

#include <SDL.h>

namespace engine {

bool GlApi::Load(std::string* error) {
#define REEL_GL_LOAD(type, name)                                      \
    name = reinterpret_cast<type>(SDL_GL_GetProcAddress("gl" #name)); \
    if (!name) {                                                      \
        if (error) *error = "the GL driver lacks gl" #name;           \
        return false;                                                 \
    }
    // Expands to one lookup and check per listed function, in list order.
    REEL_GL_FUNCTIONS(REEL_GL_LOAD)
#undef REEL_GL_LOAD
    return true;
}

}  // namespace engine
