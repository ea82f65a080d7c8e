#pragma once
// Routes the pointer to the interface, once a frame (in its Update): it reads engine::Input, finds the
// raycast target drawn topmost under the pointer - the canvas with the highest sorting order first, then
// the last drawn within it (later siblings are on top) - and sends the events of PointerEvents.h to the
// components above that target. Anything that catches the pointer blocks what lies beneath: a full-screen
// clear Image over a panel takes every touch, unless a CanvasGroup above it stops blocking raycasts.
//
// One EventSystem works at a time (the last enabled); the play screen's touch surface is an ordinary
// raycast target (a clear Image with an EventTrigger), so buttons drawn over it take their touches first.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerEvents.h"

namespace engine {

class Graphic;

class EventSystem : public Component {
public:
    EventSystem();

    // How far (screen pixels) a pressed pointer moves before a drag begins.
    float dragThreshold = 10;

    // The EventSystem at work, or null.
    static EventSystem* current();
    // The raycast target drawn topmost under `screen` over every canvas, or null.
    static Graphic* Raycast(Vector2 screen);
    // Whether the pointer is over a raycast target now.
    static bool IsPointerOverUI();

    // The pointer as the last events saw it.
    const PointerEventData& pointer() const { return data_; }
    bool pressing() const { return pressing_; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Press(Vector2 position);
    void Move(Vector2 position);
    void Release(Vector2 position);
    GameObject* Hit(Vector2 position);
    // Sends exits and enters so that the objects from `hit` upwards are the ones hovered.
    void Hover(GameObject* hit);

    PointerEventData data_;
    bool pressing_ = false;
    std::vector<Weak<GameObject>> hovered_;  // from the hit object upwards
    std::vector<GameObject*> chain_;         // scratch
};

}  // namespace engine
