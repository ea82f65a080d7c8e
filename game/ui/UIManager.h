#pragma once
// Minimal until the interface lands: only what the game core calls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/core/EndGameResult.h"

namespace engine {
class Transform;
}
class GameController;

class UIManager : public engine::Component, public engine::SingleInstance<UIManager> {
public:
    engine::Weak<GameController> gameController;
    int startCount = 0;
    // What the panels would have shown: every end of level, and every collect effect's amount.
    std::vector<EndGameResult> openedEndGames;
    std::vector<int> goldCollects;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
    void OpenEndGame(const EndGameResult& endGameResult) { openedEndGames.push_back(endGameResult); }
    void OnGoldChange(int amount, engine::Transform& /*p0*/) { goldCollects.push_back(amount); }
};
