#pragma once
// Moves the hero's body: running right at a set speed under gravity, following a path of points with
// physics off, and one impulse that lasts until the body lands on ground.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class RigidBody2D;
}
class PlayerController;

class PlayerMovement : public engine::Component, public engine::SingleInstance<PlayerMovement> {
public:
    using OnMovingDoneCallback = void();
    // A path reached its last point or an impulse landed on ground.
    static inline engine::Event<OnMovingDoneCallback> onMovingDone;

    engine::Weak<PlayerController> playerController;
    engine::Weak<engine::RigidBody2D> rigi;
    engine::Vector3 defaultMoveSpeed{1, 0, 0};
    engine::Vector2 moveSpeed{1, 0};
    bool isMoving = false;
    std::vector<engine::Vector2> positions;
    bool isTracking = false;
    int trackingIndex = 0;
    float moveTrackingSpeed = 2;
    bool isForce = false;

    void Awake() override { ClaimInstance(engine::InstanceRule::Always); }
    void OnStart();
    void SetupPosition(engine::Vector3 position);
    // Returns the run speed as a ratio of the default one (the run animation's time scale).
    float StartMove(bool modifyMoveSpeed, float moveSpeed);
    void StopMoving();
    void PlayAction(const std::vector<engine::Vector2>& positions, float moveTrackingSpeed);
    void PlayAction(engine::Vector2 force);
    void StopAction();
    void OnMovingDone();

    void Update() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
};
