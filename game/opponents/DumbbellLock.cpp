/*
 * Opens the lock once: hides its visible part, disables the joint that holds the weight, then
 * plays the effect and sound.
 */
#include "game/opponents/DumbbellLock.h"

#include "engine/physics/DistanceJoint2D.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EffectDumbellUnlock.h"
#include "game/presentation/EffectManager.h"

// A joint assigned beforehand is kept; the search only fills a gap.
void DumbbellLock::Awake() {
    if (!distanceJoint) distanceJoint = GetComponentInChildren<engine::DistanceJoint2D>(true);
}

void DumbbellLock::Unlock() {
    if (!isLook) return;
    // Cleared first, so further calls return early without repeating the effect or sound.
    isLook = false;
    // The lock's own position serves when there is no visible part.
    engine::Vector3 at = transform().position();
    if (engine::GameObject* visible = lockDown.get()) {
        at = visible->transform().position();
        visible->SetActive(false);
    }
    if (engine::DistanceJoint2D* joint = distanceJoint.get()) joint->SetEnabled(false);  // the weight falls
    if (EffectManager* effects = EffectManager::instance)
        if (EffectDumbellUnlock* effect = effects->GetEffectDumbellUnlock()) {
            effect->Setup(at);
            effect->DoEffect();
        }
    AudioManager::PlayHandle(ClipName::DumbbellUnlock, 1);
}
