#pragma once
// The running-water sound of a waterfall: a pooled positional source, looping at the waterfall.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
}
class SFX3DAudio;

class SfxWater : public engine::Component {
public:
    std::shared_ptr<const engine::AudioClip> waterStreamClip;
    engine::Weak<SFX3DAudio> sfx3DAudio;
    float volume = 1;
    float range = 10;

    void Start() override;
    void OnDestroy() override;  // gives the source back to the pool
};
