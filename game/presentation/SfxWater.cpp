#include "game/presentation/SfxWater.h"

#include "engine/core/Transform.h"
#include "game/presentation/SFX3DAudio.h"
#include "game/presentation/SFX3DController.h"

void SfxWater::Start() {
    if (!SFX3DController::instance) return;
    SFX3DAudio* source = SFX3DController::instance->GetSFX3DAudio();
    sfx3DAudio = source;
    if (source == nullptr) return;
    source->Active();
    // Looped, so the pool keeps the source for as long as the waterfall stands.
    const engine::Vector3 at = transform().position();
    if (waterStreamClip) source->Play({at.x, at.y}, waterStreamClip, true, volume, range);
}

void SfxWater::OnDestroy() {
    if (SFX3DAudio* source = sfx3DAudio.get()) source->Deactive();
}
