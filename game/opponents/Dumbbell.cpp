/*
 * Sorts whatever the weight touches by tag and passes the hit to the collider component found
 * there, or shakes the camera on the ground.
 */
#include "game/opponents/Dumbbell.h"

#include "engine/physics/Collider2D.h"
#include "game/challenge/EnemyCollider.h"
#include "game/challenge/HostageCollider.h"
#include "game/opponents/EnemyCollider.h"
#include "game/presentation/CameraShake.h"

void Dumbbell::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::GameObject& go = other.gameObject();
    // A main-mode hostage is spared; a challenge one is crushed.
    if (go.CompareTag("Enemy")) {
        // Main and challenge enemies share the tag, so the component tells them apart; the
        // challenge one is looked up only when the main one is absent.
        if (EnemyCollider* enemy = go.GetComponent<EnemyCollider>()) enemy->OnInteractedWithDumbbell();
        else if (auto* challenge = go.GetComponent<Ricolet::EnemyCollider>()) challenge->OnInteractedWithDumbbell();
    } else if (go.CompareTag("Hostage")) {
        if (auto* challenge = go.GetComponent<Ricolet::HostageCollider>()) challenge->OnInteractedWithDumbbell();
    } else if (go.CompareTag("Ground")) {
        CameraShake::ShakeHandle(0.15f, 0.1f);
    }
}
