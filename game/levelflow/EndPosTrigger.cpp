/*
 * Tells the GameplayController that the run is over when the hero's collider enters this trigger.
 */
#include "game/levelflow/EndPosTrigger.h"

#include "engine/physics/Collider2D.h"
#include "game/levelflow/GameplayController.h"

void EndPosTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player") && GameplayController::instance)
        GameplayController::instance->OnTrigger_End();
}
