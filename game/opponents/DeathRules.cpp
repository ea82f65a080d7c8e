/*
 * Turns a hit or a blast into blood, death animations and a throwing impulse. The choices rest on
 * the arguments alone, even the random number, so equal input gives equal results; only Bleed
 * reaches outside, to the effect manager, and does nothing when no blood effect is available.
 */
#include "game/opponents/DeathRules.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/presentation/EffectBlood.h"
#include "game/presentation/EffectManager.h"

void DeathRules::Bleed(engine::Vector3 pos, engine::Vector2 velocity, engine::GameObject* follow) {
    EffectManager* effects = EffectManager::instance;
    EffectBlood* blood = effects ? effects->GetEffectBlood() : nullptr;
    if (!blood) return;
    const engine::Vector2 n = velocity.normalized();
    const engine::Vector3 dir{n.x, n.y, 0};
    if (follow) blood->Setup(pos, follow->transform(), dir);
    else blood->Setup(pos, dir);
    blood->DoEffect();
}

DeathRules::ShotDeath DeathRules::ForShot(engine::Vector2 velocity, bool isHead, bool facingLeft, float random01,
                                          float steepShot) {
    // Facing the shot: it comes from the side the figure looks at.
    const bool facingShot = (velocity.x > 0 && facingLeft) || (velocity.x <= 0 && !facingLeft);
    // A downward shot ignores head and facing, and the chosen animation also serves as the landing
    // one.
    if (velocity.y < 0) {
        const AnimName a = random01 >= 0.5f ? AnimName::n6_die_up2 : AnimName::n2_die_up;
        return {a, std::nullopt, a, false};
    }
    const AnimName front = isHead ? AnimName::n5_die_frontface : AnimName::n2_die_intheair_front;
    // A velocity of (3, 4) normalises to an upward part of 0.8 and is steep; (10, 1) gives about
    // 0.1 and is flat. Steep deaths replace the landing animation, while flat ones queue it
    // themselves and so skip it on landing.
    if (velocity.normalized().y >= steepShot) {
        if (facingShot) return {front, std::nullopt, AnimName::n9_die_frontface2, false};
        return {AnimName::n2_die_intheair_back, std::nullopt, AnimName::n4_die_back4, false};
    }
    if (facingShot) return {front, AnimName::n9_die_frontface2, std::nullopt, true};
    return {AnimName::n4_die_back2, AnimName::n4_die_back4, std::nullopt, true};
}

engine::Vector2 DeathRules::ExplosionImpulse(engine::Vector2 position, engine::Vector2 centre, float radius,
                                             float minForce, float maxForce, float liftBelow) {
    engine::Vector2 offset = position - centre;
    const float distance = offset.magnitude();
    // A blast without size throws with the least force rather than dividing by zero.
    float strength = radius > 0 ? (radius - std::min(distance, radius)) / radius * maxForce : minForce;
    // With radius 4, distance 1 and a maximum of 20 the strength is 15; at or beyond the radius it
    // would be 0, so the minimum applies.
    strength = std::max(strength, minForce);
    // Strength was taken from the true distance, so the lift changes only the direction: (1, -2)
    // with a lift of 1 becomes (1, 1).
    if (offset.y < 0) offset.y = liftBelow;  // bodies are always thrown upwards
    // A body right at the centre has no direction of its own: it goes straight up.
    if (offset.sqrMagnitude() < 1e-12f) offset = {0, 1};
    return offset.normalized() * strength;
}

AnimName DeathRules::ExplosionAnim(engine::Vector2 position, engine::Vector2 centre, bool facingLeft) {
    // A figure facing the blast falls with the front animation; equal x counts as a blast on the
    // right.
    const bool blastOnLeft = position.x - centre.x > 0;
    if (blastOnLeft) return facingLeft ? AnimName::n2_die_intheair_front : AnimName::n2_die_intheair_back;
    return facingLeft ? AnimName::n2_die_intheair_back : AnimName::n2_die_intheair_front;
}
