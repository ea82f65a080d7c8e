#pragma once
// The one object that knows which mode is played and in which phase the game is: it creates and
// clears the levels of both modes, starts play, pauses and resumes the global time, takes the
// result of a level, advances and saves progress, and opens the end-of-level flow.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "game/core/EndGameResult.h"
#include "game/core/GameMode.h"
#include "game/core/SInt.h"

class GameDataManager;
class EffectManager;
class IngredientManager;
class LevelManager;
class GameplayController;
namespace Ricolet {
class LevelManager;
class GameplayController;
}  // namespace Ricolet

class GameController : public engine::Component, public engine::SingleInstance<GameController> {
public:
    engine::Weak<GameDataManager> gameDataManager;
    engine::Weak<EffectManager> effectManager;
    engine::Weak<IngredientManager> ingredientManager;
    engine::Weak<LevelManager> levelManager_Korvane;
    engine::Weak<GameplayController> gameplayController_Korvane;
    engine::Weak<Ricolet::LevelManager> levelManager_Ricolet;
    engine::Weak<Ricolet::GameplayController> gameplayController_Ricolet;

    float defaultFixedDeltaTime = 0.02f;  // physics step at normal speed

    bool isCreating = false;
    bool isCleaning = false;
    bool isPlaying = false;
    bool isEnding = false;
    bool isPause = false;

    GameMode gameMode = GameMode::Korvane;
    LevelMode levelMode = LevelMode::Normal;
    int checkPointIndex = -1;  // last checkpoint of the current main-mode level; kept in memory only
    ShopType shopType = ShopType::None;
    float lastTimeScale = 1;
    engine::RoutineHandle doEndGame;

    SInt bonus;
    int bonusIndex = -1;
    int bonusLockIndex = 8;
    static constexpr int bonusParam[12] = {2, 2, 2, 3, 2, 2, 2, 4, 2, 2, 2, 5};

    void Awake() override { ClaimInstance(engine::InstanceRule::KeepFirst); }
    void OnStart();

    // Panels leave the game alone while a level is being created, cleared or ended.
    bool isBusy() const { return isCreating || isCleaning || isEnding; }

    // -1 = the saved current level. False when the level cannot be built; nothing changes then.
    bool CreateLevel_Korvane(int levelIndex, bool isNewLevel);
    bool CreateLevel_Ricolet(int levelIndex);
    void ClearLevel_Korvane();
    void ClearLevel_Ricolet();
    void StartPlay();

    void PauseGame();
    void ResumeGame();
    void ResetGame();

    // A level ends once: a second result while ending is ignored.
    void OnCompleted(EndGameResult endGameResult);

    int SetBonus();
    int GetBonus() const { return bonus; }
    void ResetBonus() { bonusIndex = -1; }

    // The shop a main-mode level holds, by its index.
    static ShopType ShopTypeOfLevel(int levelIndex);

private:
    engine::Routine DoEndGame(EndGameResult endGameResult);
    void EndClear();
    void AdvanceNewSkinPercent();
};
