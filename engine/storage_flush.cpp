/*
 * Calls the page's Module.rcFlush hook, if defined, in Emscripten builds only.
 */
#include "engine/storage_flush.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace engine {

void FlushToStorage() {
#ifdef __EMSCRIPTEN__
    EM_ASM({ if (Module.rcFlush) Module.rcFlush(); });
#endif
}

}  // namespace engine
