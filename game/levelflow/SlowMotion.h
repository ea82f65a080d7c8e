#pragma once
// Runs the slow-motion windows of the action triggers: a window starts at its start value and eases
// the global time scale down to its target, and its end eases it back up to normal. The physics step
// is scaled with the time scale, so physics steps as often per real second at any speed; the ramps
// advance in real time, so they are not slowed by what they cause.
//
// Pause owns the clock while it lasts: nothing ramps, and whatever this class sets while paused is
// frozen again at once through the game controller (the time scale resuming restores is the one the
// pause saved).
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"
#include "game/levelflow/LevelFile.h"  // SlowMotionTime, one window of an action's timeline

class SlowMotion : public engine::Component, public engine::SingleInstance<SlowMotion> {
public:
    using OnIncreaseSlowMotionDoneCallback = void();
    using OnDecreaseSlowMotionDoneCallback = void();

    std::optional<SlowMotionTime> slowMotionTime;  // the window being executed
    bool isIncreaseSlowMotion = false;  // ramping in: the time scale goes down
    bool isDecreaseSlowMotion = false;  // ramping out: the time scale goes up
    bool isPause = false;               // set and cleared by the game controller
    float timeScaleTmp = 1;             // the time scale last applied

    // Normal time, taken from the engine at OnStart.
    static inline float defaultTimeScale = 1.0f;
    static inline float defaultFixedDeltaTime = 0.02f;
    static inline float defaultMaximumDeltaTime = 1.0f;

    static inline engine::Event<OnIncreaseSlowMotionDoneCallback> onIncreaseSlowMotionDone;
    static inline engine::Event<OnDecreaseSlowMotionDoneCallback> onDecreaseSlowMotionDone;

    void Awake() override { ClaimInstance(engine::InstanceRule::KeepFirst); }
    void Update() override;

    // Call once normal time is set: the engine's current clock settings become the defaults.
    void OnStart();
    // Starts a window (null: nothing happens), replacing the current one at once.
    void StartSlowMotion(const SlowMotionTime* slowMotionTime);
    // Eases back to normal from wherever the time scale is; without a window, resets at once.
    void StopSlowMotion();
    // Normal time at once, no window. The maximum frame time is left as the last window set it.
    void ResetSlowMotion();

private:
    void Apply(float scale);
    void FreezeIfPaused();
};
