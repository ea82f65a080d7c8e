#pragma once
// The tapping hand of the tutorial overlay: each time the hand comes down it plays its burst.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

class HandRate : public engine::Component {
public:
    engine::Weak<engine::ParticleSystem> particleSystem;

    // Called by the hand animation's event.
    void OnHandDown();
};
