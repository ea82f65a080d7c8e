#pragma once
// The rules enemies and hostages share when they bleed and die: blood on a hit, the death animation
// of a shot, and the throw of an explosion.
#include <optional>

#include "engine/core/Math.h"
#include "game/player/AnimName.h"

namespace engine {
class GameObject;
}

struct DeathRules {
    // Below this normalised upward speed a shot counts as flat.
    static constexpr float kSteepShot = 0.2f;
    // A blast below a challenge figure throws it up hard, as if it had gone off three units under it.
    static constexpr float kChallengeBlastLift = 3;

    struct ShotDeath {
        AnimName anim;                      // played once
        std::optional<AnimName> then;       // queued after it
        std::optional<AnimName> colliderAnim;  // replaces the landing animation
        bool skipLanding = false;           // the landing animation is already queued
    };

    // Blood at `pos` along the shot, following `follow` (the head or body point) when there is one.
    static void Bleed(engine::Vector3 pos, engine::Vector2 velocity, engine::GameObject* follow);
    // `random01` picks between the two deaths of a downward shot.
    static ShotDeath ForShot(engine::Vector2 velocity, bool isHead, bool facingLeft, float random01,
                             float steepShot = kSteepShot);
    // The impulse that throws a body at `position` out of a blast; a body below the centre is thrown
    // up as if it stood `liftBelow` above it (the challenge mode throws harder upwards).
    static engine::Vector2 ExplosionImpulse(engine::Vector2 position, engine::Vector2 centre, float radius,
                                            float minForce, float maxForce, float liftBelow = 1);
    static AnimName ExplosionAnim(engine::Vector2 position, engine::Vector2 centre, bool facingLeft);
};
