/*
 * Holds the pointer and key state in one file-local struct that the event functions write and the
 * queries read. BeginFrame has to run before a frame's events are fed in: it clears the one-frame
 * flags, while the held flag and position carry over.
 */
#include "engine/core/Input.h"

#include <bitset>

namespace engine {
namespace {
struct State {
    bool down = false, held = false, up = false;
    Vector2 position{};
    // Key values index this without a bounds check, so they must stay below 32.
    std::bitset<32> keysDown;
} g;
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && g.down; }
bool Input::GetMouseButton(int button) { return button == 0 && g.held; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && g.up; }
Vector2 Input::mousePosition() { return g.position; }
int Input::touchCount() { return g.held ? 1 : 0; }
bool Input::GetButtonDown(std::string_view name) {
    return name == "Cancel" && (g.keysDown[static_cast<size_t>(Key::Escape)] || g.keysDown[static_cast<size_t>(Key::Back)]);
}
bool Input::GetKeyDown(Key key) { return g.keysDown[static_cast<size_t>(key)]; }

void Input::BeginFrame() {
    g.down = g.up = false;
    g.keysDown.reset();
}
void Input::Press(Vector2 p) {
    g.position = p;
    g.down = true;
    g.held = true;
}
void Input::Release(Vector2 p) {
    g.position = p;
    // A release without a press moves the pointer but reports no up.
    if (g.held) g.up = true;
    g.held = false;
}
void Input::Move(Vector2 p) { g.position = p; }
void Input::KeyPressed(Key key) { g.keysDown[static_cast<size_t>(key)] = true; }
void Input::Reset() { g = State{}; }

}  // namespace engine
