#pragma once
// The falling weight (a trigger collider): it crushes enemies (and challenge hostages) and shakes the
// camera on the ground.
#include "engine/core/Component.h"

class Dumbbell : public engine::Component {
public:
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
