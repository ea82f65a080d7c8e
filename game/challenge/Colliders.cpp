/*
 * Passes hits on an enemy's or a hostage's hit box on to its controller. Only bullet hits carry
 * the box's head flag; a blast or a weight is forwarded without it. The controllers are held
 * weakly, so a hit on a box whose controller is gone does nothing.
 */
#include "game/challenge/EnemyCollider.h"
#include "game/challenge/EnemyController.h"
#include "game/challenge/HostageCollider.h"
#include "game/challenge/HostageController.h"

namespace Ricolet {

void EnemyCollider::TakeDamage(engine::Vector3 position, engine::Vector2 velocity, int damage) {
    if (EnemyController* enemy = enemyController.get()) enemy->TakeDamage(position, velocity, damage, isHead);
}

void EnemyCollider::OnInteractedWithExplosion(engine::Vector2 position, float radius) {
    if (EnemyController* enemy = enemyController.get()) enemy->OnInteractedWithExplosion(position, radius);
}

void EnemyCollider::OnInteractedWithDumbbell() {
    if (EnemyController* enemy = enemyController.get()) enemy->OnInteractedWithDumbbell();
}

// No damage amount is taken: a single bullet hit is passed on as a kill.
void HostageCollider::TakeDamage(engine::Vector3 position, engine::Vector2 velocity) {
    if (HostageController* hostage = hostageController.get()) hostage->KillHostage(position, velocity, isHead);
}

void HostageCollider::OnInteractedWithExplosion(engine::Vector2 position, float radius) {
    if (HostageController* hostage = hostageController.get()) hostage->OnInteractedWithExplosion(position, radius);
}

void HostageCollider::OnInteractedWithDumbbell() {
    if (HostageController* hostage = hostageController.get()) hostage->OnInteractedWithDumbbell();
}

}  // namespace Ricolet
