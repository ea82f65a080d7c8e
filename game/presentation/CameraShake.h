#pragma once
// Jitters the camera for explosions and falling weights: every 0.02 s of real time the object's local
// position jumps to a random point within `magnitude` of where it rests, until `duration` has passed,
// then it returns exactly to rest. Real time throughout: slow motion and pause do not stretch a shake.
//
// It moves its own object's local position, so it belongs on a child of whatever follows the hero.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"

class CameraShake : public engine::Component, public engine::SingleInstance<CameraShake> {
public:
    using OnShakeDoneCallback = void();

    engine::Transform* trans = nullptr;  // our own transform
    bool isShaking = false;
    float magnitude = 0;
    float duration = 0;
    engine::RoutineHandle doShake;

    static inline engine::Event<OnShakeDoneCallback> onShakeDone;

    void Awake() override;
    void OnDisable() override { isShaking = false; }  // the engine ends our routines with the object

    static void ShakeHandle(float magnitude, float duration);
    // Starts a shake; during one, a request makes the running shake as strong and as long as the
    // stronger and the later-ending of the two.
    void Shake(float magnitude, float duration);
    static void StopShakeHandle();
    // Ends the shake where its last step left the object.
    void StopShake();

private:
    engine::Routine DoShake();
    float elapsed_ = 0;
};
