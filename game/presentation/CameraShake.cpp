#include "game/presentation/CameraShake.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

void CameraShake::Awake() {
    trans = &transform();
    ClaimInstance(engine::InstanceRule::DestroyNewcomer);
}

void CameraShake::ShakeHandle(float magnitude, float duration) {
    if (instance) instance->Shake(magnitude, duration);
}

void CameraShake::StopShakeHandle() {
    if (instance) instance->StopShake();
}

void CameraShake::Shake(float magnitude_, float duration_) {
    if (doShake) {
        // Explosions in a chain overlap: the running shake takes the stronger jolt and ends with the
        // later of the two, so no request is lost and none piles up without bound.
        magnitude = std::max(magnitude, magnitude_);
        duration = std::max(duration, elapsed_ + duration_);
        return;
    }
    magnitude = magnitude_;
    duration = duration_;
    doShake = StartRoutine(DoShake());
}

void CameraShake::StopShake() {
    if (!doShake) return;
    StopRoutine(doShake);
    isShaking = false;
}

engine::Routine CameraShake::DoShake() {
    isShaking = true;
    const engine::Vector3 rest = trans->localPosition();
    elapsed_ = 0;
    while (elapsed_ < duration) {
        const float u = engine::Random::Range(-1.f, 1.f), v = engine::Random::Range(-1.f, 1.f);
        trans->SetLocalPosition(rest + engine::Vector3{u * magnitude, v * magnitude, 0});
        elapsed_ += engine::Time::unscaledDeltaTime;
        co_await engine::WaitRealSeconds(0.02f);
    }
    trans->SetLocalPosition(rest);
    isShaking = false;
    doShake = {};
    onShakeDone();
}
