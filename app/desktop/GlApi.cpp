/*
 * Fills the global function table through SDL by expanding the list in GlApi.h; Load needs a
 * current GL context and must succeed before the table's functions are called.
 */
#include "app/desktop/GlApi.h"

#include <SDL.h>

namespace kick::desktop {

GlApi gl;

bool GlApi::Load(const char** missing) {
#define KICK_GL_LOAD(type, name, symbol)                                 \
  name = reinterpret_cast<type>(SDL_GL_GetProcAddress(#symbol));         \
  if (!name) {                                                           \
    if (missing) *missing = #symbol;                                     \
    return false;                                                        \
  }
  KICK_GL_FUNCTIONS(KICK_GL_LOAD)
#undef KICK_GL_LOAD
  return true;
}

}  // namespace kick::desktop
