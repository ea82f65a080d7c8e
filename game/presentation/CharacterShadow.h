#pragma once
// A blob shadow under a character: dropped onto the ground below and shrunk with the height above it.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

class CharacterShadow : public engine::Component {
public:
    static constexpr float kRayLength = 50;
    static constexpr float kStartBack = 0.01f;

    engine::Transform* trans = nullptr;  // the character; its own object when unset
    uint32_t groundMask = 0;             // layers that receive the shadow
    engine::Vector2 dir{0, -1};
    engine::Vector2 offsetPos{0, 1};     // kept for the scene data; the ray starts at the character
    engine::Transform* shadowTrans = nullptr;
    float maxDistance = 1;

    void Update() override;
};
