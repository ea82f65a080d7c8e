/*
 * Sweeps an enemy's aim around a centre point: StartAim sets the angle, Update turns it, and
 * AimStep carries it to the crosshair, the skeleton's aim target and the facing. The angle is held
 * in radians, while windows give degrees.
 */
#include "game/opponents/EnemyAimController.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Time.h"
#include "game/opponents/EnemyAnimController.h"

namespace {
constexpr float kDeg2Rad = 0.017453292f;
}

void EnemyAimController::OnStart() {
    enemyAnimController = GetComponent<EnemyAnimController>();
    angle = 0;
    isAiming = false;
}

void EnemyAimController::StartAim(const AimTime& window) {
    aimTime = window;
    // Otherwise the sweep goes on from where the last window left the angle.
    if (!window.useLastAngle) angle = window.startAngle * kDeg2Rad;
    isAiming = true;
    AimStep();
}

void EnemyAimController::Update() {
    if (!isAiming || !aimTime) return;
    // A speed of 90 over half a second adds 45 degrees, about 0.785 radians; a negative speed
    // turns the other way.
    angle += aimTime->aimSpeed * engine::Time::deltaTime * kDeg2Rad;
    AimStep();
}

void EnemyAimController::AimStep() {
    engine::GameObject* centre = aimTrans.get();
    engine::GameObject* crosshair = crossHairTrans.get();
    if (centre && crosshair) {
        const engine::Vector3 c = centre->transform().position();
        const engine::Vector3 target{c.x + std::cos(angle) * distanceAimCenter, c.y + std::sin(angle) * distanceAimCenter,
                                     c.z};
        crosshair->transform().SetPosition(target);
        if (EnemyAnimController* animController = enemyAnimController.get())
            if (engine::SkeletonAnimation* figure = animController->anim.get()) figure->aimTarget = {target.x, target.y};
    }
    // Facing follows the angle even without a centre or crosshair; at 120 degrees the cosine is
    // -0.5, so the flip is on.
    if (EnemyAnimController* animController = enemyAnimController.get()) animController->FlipAnim(std::cos(angle) < 0);
}
