#pragma once
// What the player did this frame: one pointer (mouse or the first touch), the "Cancel" button
// (Escape, the Android back key) and a few keys. Written by the engine from platform events.
#include <string_view>

#include "engine/core/Math.h"

namespace engine {

enum class Key { Unknown, Escape, Back, F1, F2, F11, Space, Enter, Left, Right, Up, Down, P };

struct Input {
    // Pointer, screen pixels with the origin at the bottom left (y up), as world cameras expect.
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vector2 mousePosition();
    static int touchCount();  // 1 while the pointer is held
    // "Cancel": Escape or the back key, this frame.
    static bool GetButtonDown(std::string_view name);
    static bool GetKeyDown(Key key);

    // Engine side.
    static void BeginFrame();
    static void Press(Vector2 position);
    static void Release(Vector2 position);
    static void Move(Vector2 position);
    static void KeyPressed(Key key);
    static void Reset();
};

}  // namespace engine
