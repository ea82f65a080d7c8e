#pragma once
// Minimal until the main-mode level flow lands: only what the game core calls.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/opponents/EnemyController.h"

class LevelMap : public engine::Component {
public:
    bool isBoss = false;
    engine::Weak<EnemyController> boss;

    EnemyController* GetBoss() const { return boss.get(); }
};
