#include "game/levelflow/EndPosTrigger.h"

#include "engine/physics/Collider2D.h"

void EndPosTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) onEndReached.Invoke();
}
