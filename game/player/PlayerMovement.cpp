/*
 * Drives the hero's body in three ways: a run that sets horizontal velocity, a path followed by
 * placing the transform, and a physics impulse. Each has its own flag, and in Update isMoving goes
 * before isTracking, so StopMoving has to come before a path can advance. A finished path and a
 * landed impulse both report through onMovingDone.
 */
#include "game/player/PlayerMovement.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/player/PlayerController.h"

using engine::RigidbodyType2D;
using engine::Vector2;

namespace {
// Moves from `from` towards `to` by at most `maxStep`, never past it.
Vector2 MoveTowards(Vector2 from, Vector2 to, float maxStep) {
    const Vector2 d = to - from;
    const float length = std::sqrt(d.x * d.x + d.y * d.y);
    // From (0,0) to (3,4) with a step of 1 the length is 5, giving (0.6, 0.8). The zero test keeps
    // the division below from a zero length.
    if (length <= maxStep || length == 0) return to;
    return from + d * (maxStep / length);
}
float SqrDistance(Vector2 a, Vector2 b) {
    const Vector2 d = a - b;
    return d.x * d.x + d.y * d.y;
}
}  // namespace

void PlayerMovement::OnStart() {
    playerController = PlayerController::instance.get();
    rigi = GetComponent<engine::RigidBody2D>();
    if (rigi) rigi->SetBodyType(RigidbodyType2D::Dynamic);
    isTracking = false;
    isMoving = false;
    isForce = false;
}

void PlayerMovement::SetupPosition(engine::Vector3 position) { transform().SetLocalPosition(position); }

float PlayerMovement::StartMove(bool modifyMoveSpeed, float speed) {
    if (rigi) rigi->SetBodyType(RigidbodyType2D::Dynamic);
    moveSpeed = modifyMoveSpeed ? Vector2{speed, 0} : Vector2{defaultMoveSpeed.x, defaultMoveSpeed.y};
    isMoving = true;
    // A speed of 3 over a default of 1 gives 3, so defaultMoveSpeed.x must not be zero.
    return moveSpeed.x / defaultMoveSpeed.x;
}

void PlayerMovement::StopMoving() {
    isMoving = false;
    if (rigi) rigi->SetVelocity({0, 0});
}

void PlayerMovement::PlayAction(const std::vector<Vector2>& points, float speed) {
    positions.assign(points.begin(), points.end());
    moveTrackingSpeed = speed;
    // Kinematic keeps gravity from pulling at the body while Update places it. The end of the path
    // does not restore Dynamic; StartMove, an impulse or StopAction does.
    if (rigi) rigi->SetBodyType(RigidbodyType2D::Kinematic);
    isTracking = true;
    trackingIndex = 0;
}

void PlayerMovement::PlayAction(Vector2 force) {
    if (rigi) {
        rigi->SetBodyType(RigidbodyType2D::Dynamic);
        // Old velocity is cleared so the same force gives the same launch, whatever the body did
        // before.
        rigi->SetVelocity({0, 0});
        rigi->AddForce(force, engine::ForceMode2D::Impulse);
    }
    isForce = true;
    engine::Log::Info(engine::Format("Add Force: {0}", force));
}

void PlayerMovement::StopAction() {
    if (rigi) {
        rigi->SetBodyType(RigidbodyType2D::Dynamic);
        rigi->SetVelocity({0, 0});
    }
    isForce = false;
    isTracking = false;
    engine::Log::Info("StopAction");
}

void PlayerMovement::OnMovingDone() {
    if (!onMovingDone.empty()) onMovingDone.Invoke();
}

void PlayerMovement::Update() {
    if (isMoving) {
        // Keeps the vertical velocity, so the hero still falls under gravity while running.
        if (rigi) rigi->SetVelocity({moveSpeed.x, rigi->velocity().y});
        return;
    }
    if (!isTracking) return;
    if (trackingIndex >= static_cast<int>(positions.size())) {
        // A path without points (a level authored so) is over before it began.
        isTracking = false;
        OnMovingDone();
        return;
    }
    const float step = moveTrackingSpeed * engine::Time::deltaTime;
    const engine::Vector3 at = transform().position();
    Vector2 p = MoveTowards({at.x, at.y}, positions[static_cast<size_t>(trackingIndex)], step);
    // A point counts as reached once the rest is no longer than a step. With step 0.5 and a point
    // 0.9 away, p moves 0.5, 0.4 remains, and p already turns to the next point in this frame.
    if (SqrDistance(p, positions[static_cast<size_t>(trackingIndex)]) <= step * step) {
        ++trackingIndex;
        if (trackingIndex < static_cast<int>(positions.size())) {
            p = MoveTowards(p, positions[static_cast<size_t>(trackingIndex)], step);
        } else {
            isTracking = false;
        }
    }
    transform().SetPosition({p.x, p.y, 0});
    // Comes last, with the position set and isTracking cleared, so a listener may start the next
    // action at once.
    if (!isTracking) OnMovingDone();
}

void PlayerMovement::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (isForce && collision.collider && collision.collider->gameObject().CompareTag("Ground")) {
        // Cleared before the report, so a listener can start another impulse without losing its
        // mark.
        isForce = false;
        OnMovingDone();
    }
}
