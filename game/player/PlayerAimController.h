#pragma once
// The automatic aim of the main mode: during an aim window the crosshair sweeps round the shoulder by
// itself, and an aim line from the muzzle shows the shot with at most one bounce off metal.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "engine/physics/LayerMask.h"
#include "game/levelflow/ActionTimes.h"

namespace engine {
class LineRenderer;
struct RaycastHit2D;
}  // namespace engine
class PlayerAnimController;

class PlayerAimController : public engine::Component, public engine::SingleInstance<PlayerAimController> {
public:
    engine::Weak<PlayerAnimController> playerAnimController;
    engine::Weak<engine::GameObject> aimTrans;       // centre of the sweep (the shoulder)
    engine::Weak<engine::GameObject> crosshairTrans; // the target the arms follow
    engine::Weak<engine::LineRenderer> aimLineRenderer;
    engine::Weak<engine::GameObject> gunTip;         // muzzle of the left-hand gun
    float distanceAimCenter = 0.5f;
    float linelength = 3;
    uint32_t groundMask = engine::LayerMask::Everything;  // what the aim line's rays can hit
    uint32_t enemyMask = engine::LayerMask::Nothing;
    const AimTime* aimTime = nullptr;  // the window being played; the action owns the record
    bool isAiming = false;
    float angle = 0;  // radians, world space, 0 = right, counter-clockwise
    bool drawAimLine = true;

    void Awake() override { ClaimInstance(engine::InstanceRule::KeepFirst); }
    void OnStart();
    void Setup(engine::GameObject* gunTip);
    void ResetAim();
    void StartAim(const AimTime* aimTime);
    void StopAim();
    void StopDrawAimLine();

    void Update() override;

private:
    void AimStep();
    void DrawLine(engine::LineRenderer& line, engine::Vector3 start, const engine::RaycastHit2D& hit,
                  engine::Vector2 direction);
};
