// The browser's back gesture reaches the game as the back key, as on a phone.
#ifdef __EMSCRIPTEN__
#include <SDL.h>
#include <emscripten.h>

namespace {

void PushBackKey(Uint32 type) {
    SDL_Event e{};
    e.type = type;
    e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
}

}  // namespace

extern "C" EMSCRIPTEN_KEEPALIVE void rc_web_back() {
    PushBackKey(SDL_KEYDOWN);
    PushBackKey(SDL_KEYUP);
}
#endif
