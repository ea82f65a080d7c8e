/*
 * Keeps a body's settings and passes them on to its Box2D body while there is one. The fields
 * outlive the b2Body, so mass, drag and the like can be set at any time, whereas velocities,
 * forces and moves need a body and are dropped without one. The component only asks the world to
 * add or remove it; world_ and body_ are not assigned here, so both are tested before use. Angles
 * are converted between degrees and Box2D's radians at this boundary.
 */
#include "engine/physics/RigidBody2D.h"

#include <box2d/box2d.h>

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

RigidBody2D::~RigidBody2D() {
    if (world_) world_->RemoveBody(*this);
}

void RigidBody2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->AddBody(*this);
}

void RigidBody2D::OnDisable() {
    if (world_) world_->RemoveBody(*this);
}

void RigidBody2D::OnDestroy() {
    if (world_) world_->RemoveBody(*this);
}

// The world is told before type_ changes, so during that call bodyType() still gives the old type.
void RigidBody2D::SetBodyType(RigidbodyType2D type) {
    if (type == type_) return;
    if (world_ && body_) world_->BodyTypeChanged(*this, type);
    type_ = type;
}

Vector2 RigidBody2D::velocity() const { return body_ ? FromB2(body_->GetLinearVelocity()) : Vector2{}; }

void RigidBody2D::SetVelocity(Vector2 v) {
    if (!body_) return;
    WarnIfTooFast(v);
    body_->SetLinearVelocity(ToB2(v));
    // Setting a zero velocity leaves a sleeping body asleep.
    if (v.sqrMagnitude() > 0) body_->SetAwake(true);
}

float RigidBody2D::angularVelocity() const { return body_ ? body_->GetAngularVelocity() * kRad2Deg : 0.f; }

void RigidBody2D::SetAngularVelocity(float degreesPerSecond) {
    if (!body_ || freezeRotation_) return;
    body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    if (degreesPerSecond != 0) body_->SetAwake(true);
}

void RigidBody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_ || !std::isfinite(force.x) || !std::isfinite(force.y)) return;
    if (mode == ForceMode2D::Force) {
        body_->ApplyForceToCenter(ToB2(force), true);
        return;
    }
    // An impulse changes the velocity at once (10 on a mass of 2 adds 5 units/s), so the check
    // after it reads the new speed. A force acts only in the step.
    body_->ApplyLinearImpulseToCenter(ToB2(force), true);
    WarnIfTooFast(velocity());
}

void RigidBody2D::WarnIfTooFast(Vector2 v) const {
    const float limit = PhysicsWorld::MaxSpeed(Time::fixedDeltaTime);
    // Written as !(limit > 0) so that a step of 0, which gives a limit of 0, logs nothing.
    if (!(limit > 0) || v.sqrMagnitude() <= limit * limit) return;
    char numbers[96];
    std::snprintf(numbers, sizeof numbers, "speed %.1f is above the physics limit of %.1f units/s", v.magnitude(), limit);
    Log::Warning("RigidBody2D on '" + gameObject().name + "': " + numbers + " at this step; it is capped");
}

void RigidBody2D::SetGravityScale(float scale) {
    gravityScale_ = scale;
    if (body_) body_->SetGravityScale(scale);
}

float RigidBody2D::mass() const { return body_ ? body_->GetMass() : mass_; }

void RigidBody2D::SetMass(float mass) {
    // The negated test also refuses NaN. A refused mass leaves the old one in place, and since 0
    // is refused, a set mass cannot be returned to the densities here.
    if (!(mass > 0) || !std::isfinite(mass)) {
        Log::Warning("RigidBody2D on '" + gameObject().name + "': a mass must be above 0");
        return;
    }
    mass_ = mass;
    if (world_ && body_) world_->ApplyMass(*this);
}

void RigidBody2D::SetBullet(bool bullet) {
    bullet_ = bullet;
    if (body_) body_->SetBullet(bullet);
}

void RigidBody2D::SetSimulated(bool simulated) {
    simulated_ = simulated;
    if (body_) body_->SetEnabled(simulated);
}

void RigidBody2D::SetFreezeRotation(bool freeze) {
    freezeRotation_ = freeze;
    if (body_) {
        body_->SetFixedRotation(freeze);
        // SetFixedRotation makes Box2D recompute the mass from the fixtures' densities, which
        // would lose a mass set by hand, so it is applied again.
        if (world_) world_->ApplyMass(*this);
    }
}

void RigidBody2D::SetDrag(float drag) {
    drag_ = drag;
    if (body_) body_->SetLinearDamping(drag);
}

void RigidBody2D::SetAngularDrag(float drag) {
    angularDrag_ = drag;
    if (body_) body_->SetAngularDamping(drag);
}

void RigidBody2D::MovePosition(Vector2 position) {
    if (!body_ || !std::isfinite(position.x) || !std::isfinite(position.y)) return;
    // A second call while a move is pending replaces the target but keeps the velocity saved
    // first.
    if (!movePending_) velocityBeforeMove_ = velocity();
    movePending_ = true;
    moveTarget_ = position;
}

Vector2 RigidBody2D::position() const {
    if (body_) return FromB2(body_->GetPosition());
    return transform().position();
}

float RigidBody2D::rotation() const { return body_ ? body_->GetAngle() * kRad2Deg : transform().rotation(); }

}  // namespace engine
