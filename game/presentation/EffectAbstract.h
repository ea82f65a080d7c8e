#pragma once
// Base of every pooled effect: switched on at a point, it plays its particles or a small animation
// and, when it has a life (`deactiveTime` > 0), switches itself off after that many seconds of game
// time. A pool hands out only effects whose IsActive() is false.
//
// A caller takes an effect from its pool, calls one of the Setup forms, then DoEffect().
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class ParticleSystem;
}

class EffectAbstract : public engine::Component {
public:
    engine::Transform* trans = nullptr;            // our own transform, taken in OnCreate
    engine::Weak<engine::ParticleSystem> particle;  // the first system of our tree, if any
    float deactiveTime = 0;                         // life in seconds of game time; 0 = none
    float deactiveTimeCooldown = 0;                 // life counted so far

    // First set-up when joining a pool; leaves the effect switched off.
    virtual void OnCreate();
    virtual void Setup(engine::Vector3 pos);
    // The forms with a flight direction or a colour; the kinds that ignore them only take the position.
    virtual void Setup(engine::Vector3 pos, engine::Vector2 velocity);
    virtual void Setup(engine::Vector3 pos, engine::Color color);
    // Switches on and plays.
    virtual void DoEffect();
    // Switches off.
    virtual void Deactive();
    // Busy: a pool hands this effect out only when it is false.
    virtual bool IsActive() const;

    void Update() override;

protected:
    void SetLocalPosition(engine::Vector3 pos);
    void Show();
    // Puts us over the interface point where `worldPos` is seen: world camera to screen, screen to
    // interface camera (both from the camera manager). Stays put when a camera is missing.
    void PlaceOverWorldPoint(engine::Vector3 worldPos);
};
