#pragma once
// Runs one challenge level: builds a fresh copy of its template, stands the hero at his spot with
// one magazine, points the camera at the fixed screen, passes the finger to the hero while playing,
// and gives the verdict once - a win when the last enemy dies (a second later with hostages about),
// a loss when a hostage dies or the magazine runs out with enemies standing - to the game controller.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "game/challenge/LevelManager.h"
#include "game/challenge/LevelMap.h"
#include "game/core/SInt.h"

class CameraFollow;
class IngredientManager;
class SlowMotion;

namespace Ricolet {

class PlayerController;

class GameplayController : public engine::Component, public engine::SingleInstance<GameplayController> {
public:
    engine::Weak<LevelManager> levelManager;
    engine::Weak<IngredientManager> ingredientManager;
    engine::Weak<CameraFollow> cameraFollow;
    engine::Weak<SlowMotion> slowMotion;
    engine::Weak<PlayerController> playerController;
    engine::Weak<engine::GameObject> levelCloneParent;  // the level copy is created under it
    int levelIndex = 0;
    engine::Weak<engine::GameObject> level;       // the catalogue's template
    engine::Weak<engine::GameObject> levelClone;  // the copy being played
    engine::Weak<LevelMap> levelMap;
    int totalEnemys = 0;
    SInt totalEnemyKilleds;
    bool isEditing = false;
    bool isIdling = true;
    bool isPlaying = false;
    bool isCompleting = false;
    bool wasEmptyAmmo = false;
    bool isHolding = false;
    bool wasWin = false;  // the verdict, once isCompleting is set
    engine::RoutineHandle waitToEndGame;
    int startCount = 0;
    int createCount = 0;
    int clearCount = 0;  // ClearLevel calls, not the clear that starts every build
    int startPlayCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
    bool CreateLevel(int levelIndex);
    bool CreateLevel(engine::GameObject* level);
    void ClearLevel();
    void StartPlay();

    // The play screen's touch surface: press, every frame while held, release.
    void OnMouseButtonDown();
    void OnMouseButton();
    void OnMouseButtonUp();

    // The verdicts' sources.
    void OnKill_Enemy();
    void OnKill_Hostage();
    void OnPlayerEmptyAmmo();
    void OnEndgame(bool isWin);

    LevelMap* GetLevelMap() const { return levelMap.get(); }
    void Update() override;

private:
    void Clear();  // ClearLevel's work; counted only when asked from outside
    engine::Routine WaitToEndGame(bool isWin, float waitTime);
    void RestartEndRoutine(bool isWin, float waitTime);
    void StopEndRoutine();
    bool Accepting() const { return isPlaying && !isCompleting; }
};

}  // namespace Ricolet
