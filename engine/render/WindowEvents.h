#pragma once
// What the window's SDL events mean to the engine: quit, focus, pause on minimise (or the app going to
// the background) and back, the pointer (left mouse button, or the first finger down until it lifts)
// in drawing-surface pixels with the origin at the bottom left, and the keys the game knows.
// Mouse events that SDL makes up from touches are dropped, so a tap arrives once. F12 asks the window
// for a screenshot and is not passed on to the game.
#include <SDL.h>

#include <vector>

#include "engine/core/Engine.h"

namespace engine {

class WindowEvents {
public:
    // Window size in SDL's window coordinates and the drawing surface in pixels (they differ on
    // high-density screens).
    struct Surface {
        int windowWidth, windowHeight;
        int pixelWidth, pixelHeight;
    };
    // What the window itself must do about an event.
    enum Action : unsigned { kNone = 0, kToggleFullscreen = 1, kToggleDebugDraw = 2, kResized = 4, kScreenshot = 8 };

    // Appends the engine events `e` stands for to `out`; returns a mask of actions.
    unsigned Translate(const SDL_Event& e, const Surface& surface, std::vector<PlatformEvent>& out);

private:
    bool paused_ = false;
    bool fingerDown_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace engine
