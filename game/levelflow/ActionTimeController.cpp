/*
 * Runs two clocks on frame time: one counts until cleared, the other only between StartAction and
 * StopAction.
 */
#include "game/levelflow/ActionTimeController.h"

#include "engine/core/Time.h"

void ActionTimeController::OnStart() { Clear(); }

void ActionTimeController::Clear() {
    currentTime = 0;
    currentActionTime = 0;
    isActing = false;
}

void ActionTimeController::StartAction() {
    isActing = true;
    currentActionTime = 0;
}

void ActionTimeController::StopAction() {
    isActing = false;
    currentActionTime = 0;
}

void ActionTimeController::Update() {
    const float dt = engine::Time::deltaTime;
    currentTime += dt;
    if (!isActing) return;
    // Advanced before the announcement, so handlers first hear one frame's time, not 0.
    currentActionTime += dt;
    onCurrentActionTimeUpdate.Invoke(currentActionTime);
}
