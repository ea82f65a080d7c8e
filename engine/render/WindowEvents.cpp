/*
 * Turns one SDL event at a time into engine events appended to the caller's vector, and returns
 * what the window itself has to do. Small helpers map key codes and convert window or finger
 * positions to bottom-left pixels. Translate remembers the pause state and the followed finger
 * between calls, so one object must see the events in the order SDL delivers them.
 */
#include "engine/render/WindowEvents.h"

#include <algorithm>

namespace engine {
namespace {

Key KeyOf(SDL_Keycode k) {
    switch (k) {
        case SDLK_ESCAPE: return Key::Escape;
        case SDLK_AC_BACK: return Key::Back;
        case SDLK_F1: return Key::F1;
        case SDLK_F2: return Key::F2;
        case SDLK_F11: return Key::F11;
        case SDLK_SPACE: return Key::Space;
        case SDLK_RETURN: return Key::Enter;
        case SDLK_LEFT: return Key::Left;
        case SDLK_RIGHT: return Key::Right;
        case SDLK_UP: return Key::Up;
        case SDLK_DOWN: return Key::Down;
        case SDLK_p: return Key::P;
        default: return Key::Unknown;
    }
}

// Scales by the ratio of surface to window, then flips y. With a 540x960 window on a 1080x1920
// surface, (100, 60) becomes (200, 1920 - 120) = (200, 1800). The max keeps a window of zero size
// from dividing by zero.
Vector2 FromWindow(int x, int y, const WindowEvents::Surface& s) {
    const float sx = static_cast<float>(s.pixelWidth) / static_cast<float>(std::max(s.windowWidth, 1));
    const float sy = static_cast<float>(s.pixelHeight) / static_cast<float>(std::max(s.windowHeight, 1));
    return {static_cast<float>(x) * sx, static_cast<float>(s.pixelHeight) - static_cast<float>(y) * sy};
}

// SDL gives finger positions as fractions of the window, so the window size is not needed: y =
// 0.25 on 1920 rows gives 1440 from the bottom.
Vector2 FromFinger(float x, float y, const WindowEvents::Surface& s) {
    return {x * static_cast<float>(s.pixelWidth), (1.f - y) * static_cast<float>(s.pixelHeight)};
}

}  // namespace

unsigned WindowEvents::Translate(const SDL_Event& e, const Surface& s, std::vector<PlatformEvent>& out) {
    auto pause = [&](bool paused) {
        // Minimising and going to the background can both arrive for one pause; only a change of
        // state reaches the game.
        if (paused_ == paused) return;
        paused_ = paused;
        out.push_back(PlatformEvent::Pause(paused));
    };
    switch (e.type) {
        case SDL_QUIT: out.push_back(PlatformEvent::Quit()); break;
        case SDL_APP_WILLENTERBACKGROUND: pause(true); break;
        case SDL_APP_DIDENTERFOREGROUND: pause(false); break;
        case SDL_WINDOWEVENT:
            switch (e.window.event) {
                case SDL_WINDOWEVENT_FOCUS_GAINED: out.push_back(PlatformEvent::Focus(true)); break;
                case SDL_WINDOWEVENT_FOCUS_LOST: out.push_back(PlatformEvent::Focus(false)); break;
                case SDL_WINDOWEVENT_MINIMIZED: pause(true); break;
                // A minimised window may come back as either of these. When nothing was paused,
                // the check above drops them.
                case SDL_WINDOWEVENT_RESTORED:
                case SDL_WINDOWEVENT_MAXIMIZED: pause(false); break;
                case SDL_WINDOWEVENT_SIZE_CHANGED:
                case SDL_WINDOWEVENT_RESIZED: return kResized;
                default: break;
            }
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            const Vector2 p = FromWindow(e.button.x, e.button.y, s);
            out.push_back(e.type == SDL_MOUSEBUTTONDOWN ? PlatformEvent::Down(p) : PlatformEvent::Up(p));
            break;
        }
        case SDL_MOUSEMOTION:
            if (e.motion.which != SDL_TOUCH_MOUSEID) out.push_back(PlatformEvent::Move(FromWindow(e.motion.x, e.motion.y, s)));
            break;
        case SDL_FINGERDOWN:
            // A second finger is ignored until the followed one lifts, so each Down is matched
            // with an Up from the same finger.
            if (fingerDown_) break;
            fingerDown_ = true;
            finger_ = e.tfinger.fingerId;
            out.push_back(PlatformEvent::Down(FromFinger(e.tfinger.x, e.tfinger.y, s)));
            break;
        case SDL_FINGERMOTION:
            if (fingerDown_ && e.tfinger.fingerId == finger_)
                out.push_back(PlatformEvent::Move(FromFinger(e.tfinger.x, e.tfinger.y, s)));
            break;
        case SDL_FINGERUP:
            if (fingerDown_ && e.tfinger.fingerId == finger_) {
                fingerDown_ = false;
                out.push_back(PlatformEvent::Up(FromFinger(e.tfinger.x, e.tfinger.y, s)));
            }
            break;
        case SDL_KEYDOWN: {
            if (e.key.repeat) break;
            if (e.key.keysym.sym == SDLK_F12) return kScreenshot;
            const Key k = KeyOf(e.key.keysym.sym);
            if (k == Key::Unknown) break;
            // Queued before the action is returned, so the game sees F11 and F1 as well as the
            // window.
            out.push_back(PlatformEvent::KeyDown(k));
            if (k == Key::F11) return kToggleFullscreen;
            if (k == Key::F1) return kToggleDebugDraw;
            break;
        }
        default: break;
    }
    return kNone;
}

}  // namespace engine
