#include "game/presentation/LightFx.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

void LightFx::Start() { anim = gameObject().GetComponent<engine::UIAnimator>(); }

void LightFx::OnBecameVisible() {
    // Draw every time, animator or not, so the random sequence does not depend on the scene data.
    const bool flicker = engine::Random::value() > kFlickerAbove;
    if (flicker && anim != nullptr) anim->SetTrigger("DoFx");
}
