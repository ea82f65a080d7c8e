/*
 * Lights a checkpoint on the hero's first contact and passes the event on to him. ActiveCheckPoint
 * sets the flag that makes later contacts do nothing.
 */
#include "game/levelflow/CheckpointTrigger.h"

#include "engine/physics/Collider2D.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"

void CheckpointTrigger::OnStart(int checkpointIndex_) {
    checkpointIndex = checkpointIndex_;
    ShowBooth(0);
    if (light) light->SetActive(false);
}

void CheckpointTrigger::ActiveCheckPoint() {
    wasCheckPoint = true;
    ShowBooth(1);
    if (light) light->SetActive(true);
}

engine::Vector2 CheckpointTrigger::GetSpawmPosition() const {
    // Without a spawn marker the hero resumes at the checkpoint itself.
    const engine::Transform& t = spawmPositionTrans ? *spawmPositionTrans : transform();
    const engine::Vector3 p = t.position();
    return {p.x, p.y};
}

float CheckpointTrigger::GetPosX() const { return transform().position().x; }

void CheckpointTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (wasCheckPoint || !other.gameObject().CompareTag("Player")) return;
    AudioManager::PlayHandle(ClipName::Checkpoint, 1);
    // The hero is told first, so wasCheckPoint is still false while he handles the call.
    if (PlayerController::instance) PlayerController::instance->OnCheckPointTrigger(this);
    ActiveCheckPoint();
}

void CheckpointTrigger::ShowBooth(int sprite) {
    // The index must be 0 or 1, the two looks held in boothSprs.
    if (boothSR) boothSR->shapes = boothSprs[sprite];
}
