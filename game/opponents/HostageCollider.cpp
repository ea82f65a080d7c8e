/*
 * Relays bullet hits, with this box's head flag, and blasts to the hostage's controller; without a
 * controller a hit does nothing.
 */
#include "game/opponents/HostageCollider.h"

#include "game/opponents/HostageController.h"

void HostageCollider::TakeDamage(engine::Vector3 pos, engine::Vector2 velocity) {
    if (HostageController* hostage = hostageController.get()) hostage->KillHostage(pos, velocity, isHead);
}

void HostageCollider::OnInteractedWithExplosion(engine::Vector2 position, float radius) {
    if (HostageController* hostage = hostageController.get()) hostage->OnInteractedWithExplosion(position, radius);
}
