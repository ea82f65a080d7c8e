#pragma once
// Sweeps the crosshair that an enemy's aim bone follows through an arc, on the enemy's aiming windows.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/levelflow/ActionTimes.h"

class EnemyAnimController;

class EnemyAimController : public engine::Component {
public:
    engine::Weak<EnemyAnimController> enemyAnimController;
    engine::Weak<engine::GameObject> aimTrans;        // centre of the circle
    engine::Weak<engine::GameObject> crossHairTrans;  // the aim bone's target
    engine::Weak<engine::GameObject> gunTip;
    float distanceAimCenter = 0.5f;
    float linelength = 3;
    std::optional<AimTime> aimTime;  // the window being played
    bool isAiming = false;
    float angle = 0;  // radians, world space

    void OnStart();
    void StartAim(const AimTime& aimTime);
    void StopAim() { isAiming = false; }
    void Update() override;

private:
    void AimStep();
};
