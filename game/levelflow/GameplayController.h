#pragma once
// Runs one main-mode level: builds a fresh copy, places the hero, points the camera, starts music and
// weather, starts the run, counts kills, reacts to the checkpoints, the shop and the end, and sends
// the outcome to the game controller exactly once per level.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "game/core/GameMode.h"
#include "game/core/SInt.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"

namespace engine {
class Transform;
}
class ActionTimeController;
class CameraFollow;
class CheckpointTrigger;
class IngredientManager;
class PlayerController;
class SlowMotion;

class GameplayController : public engine::Component, public engine::SingleInstance<GameplayController> {
public:
    engine::Weak<LevelManager> levelManager;
    engine::Weak<IngredientManager> ingredientManager;
    engine::Weak<CameraFollow> cameraFollow;
    engine::Weak<ActionTimeController> actionTimeController;
    engine::Weak<SlowMotion> slowMotion;
    engine::Weak<PlayerController> playerController;
    engine::Weak<engine::GameObject> levelCloneParent;  // the level copy is created under it
    int levelIndex = 0;
    engine::Weak<engine::GameObject> level;       // the catalogue's template
    engine::Weak<engine::GameObject> levelClone;  // the copy being played
    engine::Weak<LevelMap> levelMap;
    ShopType shopType = ShopType::None;
    int checkPointIndex = -1;
    SInt totalEnemyKilleds, totalBossKilleds, totalHostageRescues;
    bool isIdling = true;
    bool isPlaying = false;
    bool isCompleting = false;
    bool wasShopTrigger = false;
    bool isFirstPlayAction = true;
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }

    void OnStart();
    bool CreateLevel(int levelIndex, int checkPointIndex, ShopType shopType);
    bool CreateLevel(engine::GameObject* level);
    void ClearLevel();
    void StartPlay();

    void OnPlay_Action();
    void OnTrigger_Checkpoint(CheckpointTrigger* checkpoint);
    void OnTrigger_Shop(engine::Transform* targetCameraFollow);
    void OnTrigger_End();
    void OnKill_Enemy();
    void OnKill_Boss();
    void OnEndgame(bool isWin);

    LevelMap* GetLevelMap() const { return levelMap.get(); }
};
