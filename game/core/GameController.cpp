/*
 * Drives the game through one level after another in both modes. Creating a level clears both
 * modes, builds the new one and records it in the save; StartPlay hands control to the gameplay
 * controller of the current mode. OnCompleted takes the result, advances and saves progress, and
 * starts a delayed routine that opens the end panel. Pause, resume and reset share the saved time
 * scale. OnStart has to come first, since it fetches the managers that the other methods use.
 */
#include "game/core/GameController.h"

#include <algorithm>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/challenge/GameplayController.h"
#include "game/challenge/LevelManager.h"
#include "game/core/GameDataManager.h"
#include "game/economy/DailyMissionManager.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/IngredientManager.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/SlowMotion.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EffectManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UIManager.h"

void GameController::OnStart() {
    // Time settings are global, so a pause or slow motion still in force would carry over without
    // this.
    engine::Time::timeScale = 1;
    engine::Time::fixedDeltaTime = defaultFixedDeltaTime;

    gameDataManager = GameDataManager::instance;
    effectManager = EffectManager::instance;
    ingredientManager = IngredientManager::instance;
    // Effects and ingredients start before either mode, and in each mode the level manager starts
    // before its gameplay controller.
    if (effectManager) effectManager->OnStart();
    if (ingredientManager) ingredientManager->OnStart();

    levelManager_Korvane = LevelManager::instance;
    gameplayController_Korvane = GameplayController::instance;
    if (levelManager_Korvane) levelManager_Korvane->OnStart();
    if (gameplayController_Korvane) gameplayController_Korvane->OnStart();

    levelManager_Ricolet = Ricolet::LevelManager::instance;
    gameplayController_Ricolet = Ricolet::GameplayController::instance;
    if (levelManager_Ricolet) levelManager_Ricolet->OnStart();
    if (gameplayController_Ricolet) gameplayController_Ricolet->OnStart();

    isCreating = isCleaning = isPlaying = isEnding = false;
}

void GameController::EndClear() { isCreating = isCleaning = isPlaying = isEnding = false; }

void GameController::ClearLevel_Korvane() {
    isCleaning = true;
    if (gameplayController_Korvane) gameplayController_Korvane->ClearLevel();
    // A cleared level has nothing left to end: its pending end-of-level panel must not open later.
    StopRoutine(doEndGame);
    EndClear();
}

void GameController::ClearLevel_Ricolet() {
    isCleaning = true;
    if (gameplayController_Ricolet) gameplayController_Ricolet->ClearLevel();
    // Both modes keep their pending end panel in the same handle, so clearing either one cancels
    // it.
    StopRoutine(doEndGame);
    EndClear();
}

ShopType GameController::ShopTypeOfLevel(int levelIndex) {
    // The second remainder keeps a negative index within 0 to 9: -8 gives -8, then 2, then 2. The
    // pattern repeats every ten levels, so 12 is Lucky like 2, and 14 is Weapon like 4.
    switch ((levelIndex % 10 + 10) % 10) {
        case 2: return ShopType::Lucky;
        case 4:
        case 6:
        case 8: return ShopType::Weapon;
        default: return ShopType::None;
    }
}

bool GameController::CreateLevel_Korvane(int levelIndex, bool isNewLevel) {
    // The level on show may belong to either mode, so both are cleared before building.
    ClearLevel_Korvane();
    ClearLevel_Ricolet();
    isCreating = true;
    GameData* data = GameDataManager::GetGameData();
    if (!data || !gameplayController_Korvane) {
        isCreating = false;
        return false;
    }
    // -1 stands for the saved current level. It is replaced before the shop is chosen, as the shop
    // depends on the real index.
    if (levelIndex == -1) levelIndex = data->levelIndex;
    // -1 means no checkpoint. When the level is not new, the checkpoint already reached is kept
    // and passed on.
    if (isNewLevel) checkPointIndex = -1;
    shopType = ShopTypeOfLevel(levelIndex);

    const bool created = gameplayController_Korvane->CreateLevel(levelIndex, checkPointIndex, shopType);
    isCreating = false;
    // On failure the save record and the modes keep their values, but the former level is already
    // gone.
    if (!created) return false;

    data->levelIndex = levelIndex;
    // Going back to an earlier level does not lower the record: with a highest index of 30,
    // building 12 leaves it at 30.
    data->highestLevelIndex = std::max(data->highestLevelIndex, levelIndex);
    gameMode = GameMode::Korvane;
    levelMode = LevelMode::Normal;
    if (RemoteConfigController::instance) ++RemoteConfigController::instance->countGame;
    return true;
}

// Follows the same steps as the main mode, but without checkpoint or shop. Here too -1 means the
// saved level, and a failure leaves the record unchanged.
bool GameController::CreateLevel_Ricolet(int levelIndex) {
    ClearLevel_Korvane();
    ClearLevel_Ricolet();
    isCreating = true;
    GameData* data = GameDataManager::GetGameData();
    if (!data || !gameplayController_Ricolet) {
        isCreating = false;
        return false;
    }
    if (levelIndex == -1) levelIndex = data->levelIndex_Ricolet;

    const bool created = gameplayController_Ricolet->CreateLevel(levelIndex);
    isCreating = false;
    if (!created) return false;

    data->levelIndex_Ricolet = levelIndex;
    data->highestLevelIndex_Ricolet = std::max(data->highestLevelIndex_Ricolet, levelIndex);
    gameMode = GameMode::Ricolet;
    levelMode = LevelMode::Challenge;
    if (RemoteConfigController::instance) ++RemoteConfigController::instance->countGame;
    AnalyticsManager::LogEvent(engine::Format("Challenge_Level_{0:000}", levelIndex + 1));
    return true;
}

void GameController::StartPlay() {
    if (gameMode == GameMode::Korvane) {
        if (const GameData* data = GameDataManager::GetGameData()) {
            const char* name = data->isRandomLevel ? "Level_Random_{0:000}_{1}" : "Level_{0:000}_{1}";
            // Both numbers count from one: level index 4 with no checkpoint (-1) is logged as
            // level 005, part 1.
            AnalyticsManager::LogEvent(engine::Format(name, data->levelIndex + 1, checkPointIndex + 2));
        }
        if (gameplayController_Korvane) gameplayController_Korvane->StartPlay();
    } else if (gameMode == GameMode::Ricolet) {
        if (gameplayController_Ricolet) gameplayController_Ricolet->StartPlay();
    }
    isPlaying = true;
}

void GameController::PauseGame() {
    engine::Log::Info("Pause Game");
    // Only the first call stores the time scale. A second one would store the 0 set below, and
    // ResumeGame would then leave the game frozen.
    if (!isPause) {
        isPause = true;
        if (SlowMotion::instance) SlowMotion::instance->isPause = true;
        lastTimeScale = engine::Time::timeScale;
    }
    engine::Time::timeScale = 0;
    engine::Time::fixedDeltaTime = 0;
}

void GameController::ResumeGame() {
    engine::Log::Info(engine::Format("Resume Game: {0}", lastTimeScale));
    engine::Time::timeScale = lastTimeScale;
    // The physics step shrinks with the time scale: at 0.5 it is half the default, so the number
    // of steps per real second stays the same.
    engine::Time::fixedDeltaTime = lastTimeScale * defaultFixedDeltaTime;
    if (SlowMotion::instance) SlowMotion::instance->isPause = false;
    isPause = false;
}

void GameController::ResetGame() {
    // Also forgets the scale stored by a pause, so slow motion from the old level does not come
    // back on resume.
    lastTimeScale = 1;
    engine::Time::timeScale = 1;
    engine::Time::fixedDeltaTime = defaultFixedDeltaTime;
    if (SlowMotion::instance) SlowMotion::instance->isPause = false;
    isPause = false;
}

void GameController::AdvanceNewSkinPercent() {
    // Grows by a tenth and stops at 1: from 0.95 it goes to 1, not 1.05.
    if (GameData* data = GameDataManager::GetGameData()) data->newSkinPercent = std::min(data->newSkinPercent + 0.1f, 1.0f);
}

void GameController::OnCompleted(EndGameResult endGameResult) {
    // The first result counts. Later ones are dropped until the end routine has finished or the
    // level is cleared.
    if (isEnding) return;
    isEnding = true;
    StopRoutine(doEndGame);

    GameData* data = GameDataManager::GetGameData();
    if (data && endGameResult.gameMode == GameMode::Korvane) {
        // Has to be read before the index moves on. At index 5 with highest 5 the level is new,
        // and a win makes both 6; at index 3 it is a replay, and a win gives 4 while the highest
        // stays 5.
        endGameResult.isRestartLevel = data->levelIndex < data->highestLevelIndex;
        if (endGameResult.isWinGame) {
            if (DailyMissionManager::instance)
                DailyMissionManager::instance->OnIncreaseCurrentAmountDailyMission(DailyMissionType::PassLevel, 1);
            if (endGameResult.levelMode == LevelMode::Normal) {
                data->levelIndex += 1;
                data->highestLevelIndex = std::max(data->highestLevelIndex, data->levelIndex);
                // Replays earn no progress towards the new skin.
                if (!endGameResult.isRestartLevel) AdvanceNewSkinPercent();
            }
            // Only a win drops the checkpoint; after a loss it stays for a retry that is not a new
            // level.
            checkPointIndex = -1;
        }
    } else if (data && endGameResult.gameMode == GameMode::Ricolet) {
        endGameResult.isRestartLevel = GameDataManager::IsRestartLevel_Ricolet();
        if (endGameResult.isWinGame) {
            if (endGameResult.levelMode == LevelMode::Challenge) {
                data->levelIndex_Ricolet += 1;
                data->highestLevelIndex_Ricolet = std::max(data->highestLevelIndex_Ricolet, data->levelIndex_Ricolet);
                // The result belongs to the level just played, so its own index is used; the saved
                // one already points to the next.
                GameDataManager::SetGameResult_Ricolet(endGameResult.levelIndex, 1);
                if (!endGameResult.isRestartLevel) AdvanceNewSkinPercent();
            }
            checkPointIndex = -1;
        }
    }

    // Saved before the delay, so progress is kept even if the game is closed before the end panel
    // opens.
    if (gameDataManager) gameDataManager->SaveGameData();
    // Whatever the end panel leads to (next, replay, home) builds the saved current level: built ahead
    // in the wait, it makes the swap frame a wake. A random level is drawn at its creation, so not that.
    if (data && endGameResult.gameMode == GameMode::Korvane && levelManager_Korvane && !data->isRandomLevel)
        levelManager_Korvane->RequestCopy(data->levelIndex);
    else if (data && endGameResult.gameMode == GameMode::Ricolet && levelManager_Ricolet)
        levelManager_Ricolet->RequestCopy(data->levelIndex_Ricolet);
    // The handle is kept so that clearing a level during the delay can cancel the panel.
    doEndGame = StartRoutine(DoEndGame(endGameResult));
}

engine::Routine GameController::DoEndGame(EndGameResult endGameResult) {
    co_await engine::WaitRealSeconds(1.0f);  // real time: runs on through slow motion and pause
    if (endGameResult.isWinGame)
        AudioManager::PlayHandle(ClipName::WinGame, 0.8f);
    else
        AudioManager::PlayHandle(ClipName::LoseGame, 1.0f);
    // Slow motion is ended before the panel opens, so it does not carry on behind it.
    if (SlowMotion::instance) SlowMotion::instance->ResetSlowMotion();
    // The end flow may clear or build a level; this routine is done by then and must not be stopped.
    doEndGame = {};
    if (UIManager::instance) UIManager::instance->OpenEndGame(endGameResult);
    isEnding = false;
    isPlaying = false;
}

int GameController::SetBonus() {
    // Outside the normal mode the bonus is fixed at 2, and the place in the table does not move.
    if (levelMode != LevelMode::Normal) {
        bonus = 2;
        return bonus;
    }
    ++bonusIndex;
    // Past the end it goes back to bonusLockIndex, not to the start, so the entries before it come
    // up only once. With five entries and a lock index of 2, the places would run 3, 4, 2, 3, 4,
    // 2.
    if (bonusIndex >= static_cast<int>(std::size(bonusParam))) bonusIndex = bonusLockIndex;
    bonus = bonusParam[bonusIndex];
    return bonus;
}
