// The browser's back button, called by the page (app/web/index.html): the game sees it as a phone's
// back key, through the same queue as the keyboard.
#include <SDL.h>
#include <emscripten/emscripten.h>

extern "C" EMSCRIPTEN_KEEPALIVE void korvane_back() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = SDLK_AC_BACK;
    e.key.keysym.scancode = SDL_SCANCODE_AC_BACK;
    SDL_PushEvent(&e);
    e.type = SDL_KEYUP;
    e.key.state = SDL_RELEASED;
    SDL_PushEvent(&e);
}
