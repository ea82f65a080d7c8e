#pragma once
// The sound of one firework particle system (not pooled). While listening it compares the system's
// particle count with the last one each frame: every new rocket plays a firing clip, every rocket
// that bursts (its particle gone) an explosion clip and a small camera shake.
#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/presentation/ClipName.h"

namespace engine {
class ParticleSystem;
}

class EffectFireworkSound : public engine::Component {
public:
    engine::Weak<engine::ParticleSystem> fireworkParticle;
    bool isPlaying = false;
    int lastParticleCount = 0;
    std::array<ClipName, 3> fireworkFireClipNames{ClipName::FireworkFire, ClipName::FireworkFire1,
                                                  ClipName::FireworkFire2};
    std::array<ClipName, 3> fireworkExplosionClipNames{ClipName::FireworkExplosion, ClipName::FireworkExplosion1,
                                                       ClipName::FireworkExplosion2};

    // Silent, count forgotten.
    void ResetSound();
    // Records the current count and starts listening.
    void StartListening();

    void Update() override;
};
