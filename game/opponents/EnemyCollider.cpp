/*
 * Passes hits on one collider to the enemy's shared controller, adding whether this box is the
 * head; once the controller is gone, hits are dropped.
 */
#include "game/opponents/EnemyCollider.h"

#include "game/opponents/EnemyController.h"

void EnemyCollider::TakeDamage(engine::Vector3 pos, engine::Vector2 velocity, int damage) {
    if (EnemyController* enemy = enemyController.get()) enemy->TakeDamage(pos, velocity, damage, isHead);
}

void EnemyCollider::OnInteractedWithExplosion(engine::Vector2 position, float radius) {
    if (EnemyController* enemy = enemyController.get()) enemy->OnInteractedWithExplosion(position, radius);
}

void EnemyCollider::OnInteractedWithDumbbell() {
    if (EnemyController* enemy = enemyController.get()) enemy->OnInteractedWithDumbbell();
}
