#include "game/challenge/GameplayController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace Ricolet {

void GameplayController::OnStart() {
    ++startCount;
    levelManager = LevelManager::instance;
    isIdling = false;
    isPlaying = false;
}

bool GameplayController::CreateLevel(int levelIndex_) {
    ++createCount;
    levelIndex = levelIndex_;
    if (!levelManager || !levelManager->IsLevelable(levelIndex)) {
        engine::Log::Warning(engine::Format("levelManager.IsLevelable({0}) == false", levelIndex));
        return false;
    }
    isIdling = true;
    isPlaying = false;
    return true;
}

void GameplayController::ClearLevel() {
    ++clearCount;
    isIdling = false;
    isPlaying = false;
}

void GameplayController::StartPlay() {
    ++startPlayCount;
    isPlaying = true;
}

}  // namespace Ricolet
