#pragma once
// Minimal until the challenge mode lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/challenge/LevelManager.h"

namespace Ricolet {

class GameplayController : public engine::Component, public engine::SingleInstance<GameplayController> {
public:
    engine::Weak<LevelManager> levelManager;
    int levelIndex = 0;
    bool isIdling = true;
    bool isPlaying = false;
    int startCount = 0;
    int createCount = 0;
    int clearCount = 0;
    int startPlayCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
    // Builds nothing yet; answers whether the catalogue has the level and records the request.
    bool CreateLevel(int levelIndex);
    void ClearLevel();
    void StartPlay();
};

}  // namespace Ricolet
