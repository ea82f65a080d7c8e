/*
 * Pops a balloon on the first bullet hit: it lets go of the enemy, tells the controller, hides
 * itself, then shows the effect and plays the sound. OnStart rearms it by clearing wasDestroy.
 */
#include "game/opponents/EnemyBalloon.h"

#include "engine/physics/DistanceJoint2D.h"
#include "game/opponents/EnemyController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EffectDestroyBalloon.h"
#include "game/presentation/EffectManager.h"

void EnemyBalloon::OnStart() {
    if (!distanceJoint) distanceJoint = GetComponent<engine::DistanceJoint2D>();
    trans = &transform();
    wasDestroy = false;
}

void EnemyBalloon::OnBulletHit() {
    if (wasDestroy) return;
    // Set before anything else runs, so a second hit can't pop it again.
    wasDestroy = true;
    // Released before the controller is told, so the joint no longer holds the body.
    if (engine::DistanceJoint2D* joint = distanceJoint.get()) joint->SetEnabled(false);
    if (EnemyController* enemy = enemyController.get()) enemy->OnBalloonDestroy();
    const engine::Vector3 at = transform().position();
    gameObject().SetActive(false);
    if (EffectManager* effects = EffectManager::instance)
        if (EffectDestroyBalloon* effect = effects->GetEffectDestroyBalloon()) {
            effect->Setup(at);
            effect->DoEffect();
        }
    AudioManager::PlayHandle(ClipName::BalloonPop, 1);
}
