#pragma once
// On each hit box of an enemy (a trigger collider tagged "Enemy"): forwards hits to its controller.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class EnemyController;

class EnemyCollider : public engine::Component {
public:
    engine::Weak<EnemyController> enemyController;
    bool isHead = false;

    void TakeDamage(engine::Vector3 pos, engine::Vector2 velocity, int damage);
    void OnInteractedWithExplosion(engine::Vector2 position, float radius);
    void OnInteractedWithDumbbell();
    EnemyController* GetEnemyController() const { return enemyController.get(); }
};
