/*
 * Moves the global time scale between normal and a window's target, passing each change through
 * Apply so the physics step keeps its proportion. StartSlowMotion copies the window and Update
 * then ramps one way or the other, since these methods never set both ramp flags. OnStart must run
 * at normal speed: a slowed clock captured there would become the new normal.
 */
#include "game/levelflow/SlowMotion.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "game/core/GameController.h"

using engine::Time;

void SlowMotion::OnStart() {
    isIncreaseSlowMotion = false;
    isDecreaseSlowMotion = false;
    defaultTimeScale = Time::timeScale;
    defaultFixedDeltaTime = Time::fixedDeltaTime;
    defaultMaximumDeltaTime = Time::maximumDeltaTime;
}

void SlowMotion::Apply(float scale) {
    timeScaleTmp = scale;
    Time::timeScale = scale;
    // With a default step of 0.02, a scale of 0.25 gives a step of 0.005.
    Time::fixedDeltaTime = scale * defaultFixedDeltaTime;
}

// A change made while paused would unfreeze the game; the pause's saved scale stays as it was.
void SlowMotion::FreezeIfPaused() {
    if (isPause && GameController::instance) GameController::instance->PauseGame();
}

void SlowMotion::StartSlowMotion(const SlowMotionTime* record) {
    if (!record) return;
    slowMotionTime = *record;
    isIncreaseSlowMotion = true;
    isDecreaseSlowMotion = false;
    const float v = record->startSlowMotionValue;
    Apply(v);
    Time::maximumDeltaTime = v * defaultMaximumDeltaTime;
    FreezeIfPaused();
}

void SlowMotion::StopSlowMotion() {
    if (!slowMotionTime) {
        ResetSlowMotion();
        return;
    }
    // The window is kept, because Update still needs its decrease speed for the way back.
    isIncreaseSlowMotion = false;
    isDecreaseSlowMotion = true;
    FreezeIfPaused();
}

void SlowMotion::ResetSlowMotion() {
    slowMotionTime.reset();
    isIncreaseSlowMotion = false;
    isDecreaseSlowMotion = false;
    Apply(defaultTimeScale);
    FreezeIfPaused();
}

void SlowMotion::Update() {
    if (isPause || !slowMotionTime) return;
    const SlowMotionTime& w = *slowMotionTime;
    // A target above normal would make the clamp range empty; normal time bounds it.
    const float lowest = std::min(w.targetSlowMotionEffect, defaultTimeScale);
    const float dt = Time::unscaledDeltaTime;
    if (isIncreaseSlowMotion) {
        // From scale 1, a speed of 2 over 0.1 real seconds gives 0.8.
        const float x = std::clamp(Time::timeScale - w.increaseSlowMotionEffectSpeed * dt, lowest, defaultTimeScale);
        Apply(x);
        if (x <= lowest) {
            // Flag and scale are settled before the event, so a listener that starts or stops a
            // window is not overwritten.
            isIncreaseSlowMotion = false;
            Apply(lowest);
            onIncreaseSlowMotionDone();
        }
    } else if (isDecreaseSlowMotion) {
        const float x = std::clamp(Time::timeScale + w.decreaseSlowMotionEffectSpeed * dt, lowest, defaultTimeScale);
        Apply(x);
        if (x >= defaultTimeScale) {
            isDecreaseSlowMotion = false;
            Apply(defaultTimeScale);
            onDecreaseSlowMotionDone();
        }
    }
}
