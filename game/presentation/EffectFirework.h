#pragma once
// The win fireworks: one object with several rocket systems, each with its sound component. Not
// pooled and started by no game code: DoEffect is there for the scene to wire (a win screen's
// animation event). It has no life; Deactive stops it and leaves the object shown.
#include <vector>

#include "engine/core/Object.h"
#include "game/presentation/EffectAbstract.h"

class EffectFireworkSound;

class EffectFirework : public EffectAbstract {
public:
    std::vector<engine::Weak<engine::ParticleSystem>> fireworkParticles;
    std::vector<engine::Weak<EffectFireworkSound>> effectFireworkSounds;

    void OnCreate() override;
    using EffectAbstract::Setup;
    void Setup(engine::Vector3 /*pos*/) override {}
    void DoEffect() override;
    void Deactive() override;

private:
    void ResetSounds();
};
