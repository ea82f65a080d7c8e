#pragma once
// Minimal until the opponents land: only what the game core calls.
#include "engine/core/Component.h"

class EnemyController : public engine::Component {
public:
    int maxHealth = 1;
    bool isBoss = false;

    int GetMaxHealth() const { return maxHealth; }
};
