#pragma once
// A scrolling waterfall strip: slides a fixed step each frame and wraps from the end marker to the start.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class WaterFall1 : public engine::Component {
public:
    static constexpr float kWrapDistance = 0.5f;

    engine::Transform* start = nullptr;
    engine::Transform* end = nullptr;
    engine::Vector2 dir{0, -1};
    float speed = 0.015f;  // units per frame, not per second: the strip scrolls with the frame rate

    void Update() override;
};
