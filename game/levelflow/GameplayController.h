#pragma once
// Minimal until the main-mode level flow lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/core/GameMode.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"

class GameplayController : public engine::Component, public engine::SingleInstance<GameplayController> {
public:
    engine::Weak<LevelManager> levelManager;
    int levelIndex = 0;
    int checkPointIndex = -1;
    ShopType shopType = ShopType::None;
    engine::Weak<LevelMap> levelMap;
    bool isIdling = true;
    bool isPlaying = false;
    int startCount = 0;
    int createCount = 0;
    int clearCount = 0;
    int startPlayCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
    // Builds nothing yet; answers whether the catalogue has the level and records the request.
    bool CreateLevel(int levelIndex, int checkPointIndex, ShopType shopType);
    void ClearLevel();
    void StartPlay();
    LevelMap* GetLevelMap() const { return levelMap.get(); }
};
