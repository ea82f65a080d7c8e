#include "game/levelflow/SlowMotion.h"

#include "engine/core/Time.h"
#include "game/core/GameController.h"

void SlowMotion::ResetSlowMotion() {
    ++resetCount;
    engine::Time::timeScale = defaultTimeScale;
    engine::Time::fixedDeltaTime = defaultFixedDeltaTime;
    if (isPause && GameController::instance) GameController::instance->PauseGame();
}
