#include "game/levelflow/GameplayController.h"

#include "engine/core/Format.h"
#include "engine/core/Log.h"

void GameplayController::OnStart() {
    ++startCount;
    levelManager = LevelManager::instance;
    checkPointIndex = -1;
    isIdling = false;
    isPlaying = false;
}

bool GameplayController::CreateLevel(int levelIndex_, int checkPointIndex_, ShopType shopType_) {
    ++createCount;
    levelIndex = levelIndex_;
    checkPointIndex = checkPointIndex_;
    shopType = shopType_;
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
    levelMap.reset();
    isIdling = false;
    isPlaying = false;
}

void GameplayController::StartPlay() {
    ++startPlayCount;
    isPlaying = true;
}
