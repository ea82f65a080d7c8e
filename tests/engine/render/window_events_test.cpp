// The window's events as the engine sees them (no window needed: SDL events are plain data).
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/WindowEvents.h"

using namespace engine;

namespace {
// A 540 x 960 window drawn at twice the density.
const WindowEvents::Surface kSurface{540, 960, 1080, 1920};

SDL_Event Window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
}
// Motion and button events are different members of SDL's union, so the fields have to be written
// through the member that belongs to the type.
SDL_Event Mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
        e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    return e;
}
// SDL gives touch positions as fractions of the window from 0 to 1, with y running down from the
// top, unlike the mouse's window coordinates.
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x, e.tfinger.y = y;
    return e;
}
SDL_Event KeyDown(SDL_Keycode k, bool repeat = false) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.keysym.sym = k;
    e.key.repeat = repeat;
    return e;
}
}  // namespace

// Each coordinate is scaled by 1080 / 540 = 2 and y is turned over: (10, 0) becomes (20, 1920 -
// 0), and (540, 960) becomes (1080, 1920 - 1920).
TEST(WindowEvents, PointerArrivesInSurfacePixelsFromTheBottomLeft) {
    WindowEvents w;
    std::vector<PlatformEvent> out;
    w.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 10, 0), kSurface, out);
    w.Translate(Mouse(SDL_MOUSEMOTION, 270, 480), kSurface, out);
    w.Translate(Mouse(SDL_MOUSEBUTTONUP, 540, 960), kSurface, out);
    w.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_RIGHT), kSurface, out);            // not the pointer
    // SDL can send a mouse event of its own for a touch. Passing it on would press the pointer
    // twice, as the finger event arrives too.
    w.Translate(Mouse(SDL_MOUSEBUTTONDOWN, 5, 5, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID), kSurface, out);  // made up from a touch
    ASSERT_EQ(out.size(), 3u);
    EXPECT_EQ(out[0].kind, PlatformEvent::Kind::PointerDown);
    EXPECT_EQ(out[0].position, (Vector2{20, 1920}));
    EXPECT_EQ(out[1].kind, PlatformEvent::Kind::PointerMove);
    EXPECT_EQ(out[1].position, (Vector2{540, 960}));
    EXPECT_EQ(out[2].kind, PlatformEvent::Kind::PointerUp);
    EXPECT_EQ(out[2].position, (Vector2{1080, 0}));
}

// One translator sees all the events, because it has to remember which finger is the pointer.
// Fractions are scaled by the surface: (0.25, 0.75) becomes (0.25 * 1080, 1920 - 0.75 * 1920) =
// (270, 480).
TEST(WindowEvents, TheFirstFingerIsThePointerUntilItLifts) {
    WindowEvents w;
    std::vector<PlatformEvent> out;
    w.Translate(Finger(SDL_FINGERDOWN, 7, 0.25f, 0.75f), kSurface, out);
    w.Translate(Finger(SDL_FINGERDOWN, 8, 0.9f, 0.9f), kSurface, out);    // a second finger: ignored
    w.Translate(Finger(SDL_FINGERMOTION, 8, 0.8f, 0.8f), kSurface, out);
    w.Translate(Finger(SDL_FINGERMOTION, 7, 0.5f, 0.5f), kSurface, out);
    // The ignored finger lifts while the first is still down, which must not release the pointer.
    w.Translate(Finger(SDL_FINGERUP, 8, 0.8f, 0.8f), kSurface, out);
    w.Translate(Finger(SDL_FINGERUP, 7, 0.5f, 0.25f), kSurface, out);
    w.Translate(Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), kSurface, out);    // now a new touch
    // Seven events go in and four come out: down, move and up of finger 7, then the new touch of
    // finger 8. The count has to hold before the entries are indexed.
    ASSERT_EQ(out.size(), 4u);
    EXPECT_EQ(out[0].kind, PlatformEvent::Kind::PointerDown);
    EXPECT_EQ(out[0].position, (Vector2{270, 480}));
    EXPECT_EQ(out[1].kind, PlatformEvent::Kind::PointerMove);
    EXPECT_EQ(out[2].kind, PlatformEvent::Kind::PointerUp);
    EXPECT_EQ(out[2].position, (Vector2{540, 1440}));
    EXPECT_EQ(out[3].kind, PlatformEvent::Kind::PointerDown);
}

// Results leave by two ways: events for the game are added to the list, while requests to the
// window itself are the return value.
TEST(WindowEvents, WindowStatesAndKeys) {
    WindowEvents w;
    std::vector<PlatformEvent> out;
    EXPECT_EQ(w.Translate(Window(SDL_WINDOWEVENT_FOCUS_LOST), kSurface, out), WindowEvents::kNone);
    w.Translate(Window(SDL_WINDOWEVENT_MINIMIZED), kSurface, out);
    w.Translate(Window(SDL_WINDOWEVENT_MINIMIZED), kSurface, out);  // already paused
    w.Translate(Window(SDL_WINDOWEVENT_RESTORED), kSurface, out);
    w.Translate(Window(SDL_WINDOWEVENT_RESTORED), kSurface, out);   // was not paused
    w.Translate(Window(SDL_WINDOWEVENT_FOCUS_GAINED), kSurface, out);
    EXPECT_EQ(w.Translate(Window(SDL_WINDOWEVENT_SIZE_CHANGED), kSurface, out), WindowEvents::kResized);
    SDL_Event f12{};
    f12.type = SDL_KEYDOWN;
    f12.key.keysym.sym = SDLK_F12;
    EXPECT_EQ(w.Translate(f12, kSurface, out), WindowEvents::kScreenshot);  // the window's own key: no game event
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    w.Translate(quit, kSurface, out);
    // Nine events leave five entries: focus lost, paused, resumed, focus gained and quit. The
    // repeated minimise and restore add nothing, and the resize and F12 show only in the return
    // value.
    ASSERT_EQ(out.size(), 5u);
    EXPECT_EQ(out[0].kind, PlatformEvent::Kind::Focus);
    EXPECT_FALSE(out[0].flag);
    EXPECT_EQ(out[1].kind, PlatformEvent::Kind::Pause);
    EXPECT_TRUE(out[1].flag);
    EXPECT_EQ(out[2].kind, PlatformEvent::Kind::Pause);
    EXPECT_FALSE(out[2].flag);
    EXPECT_TRUE(out[3].flag);
    EXPECT_EQ(out[4].kind, PlatformEvent::Kind::Quit);

    out.clear();
    struct Case {
        SDL_Keycode sym;
        Key key;
        unsigned action;
    } keys[] = {{SDLK_ESCAPE, Key::Escape, WindowEvents::kNone},
                {SDLK_AC_BACK, Key::Back, WindowEvents::kNone},
                {SDLK_F11, Key::F11, WindowEvents::kToggleFullscreen},
                {SDLK_F1, Key::F1, WindowEvents::kToggleDebugDraw}};
    // F11 and F1 do both, asking the window for an action and still reaching the game as a key,
    // unlike F12 above.
    for (const Case& c : keys) {
        out.clear();
        EXPECT_EQ(w.Translate(KeyDown(c.sym), kSurface, out), c.action);
        ASSERT_EQ(out.size(), 1u);
        EXPECT_EQ(out[0].key, c.key);
    }
    // The last round of the loop leaves its key in the list, which would spoil the check for
    // emptiness below.
    out.clear();
    EXPECT_EQ(w.Translate(KeyDown(SDLK_F11, true), kSurface, out), WindowEvents::kNone);  // held: no flicker
    // A key without a counterpart in the engine is dropped, so the list stays empty after both
    // presses.
    w.Translate(KeyDown(SDLK_q), kSurface, out);
    EXPECT_TRUE(out.empty());
}
