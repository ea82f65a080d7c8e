/*
 * Ties a collider to the physics world: enabling adds it to the current one, while disabling or
 * destroying takes it out of the world it is in. Geometry changes go to that world through
 * ShapeChanged(). Trigger, friction, bounciness and density are stored and also written straight
 * onto the existing fixtures, so they need no rebuild.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include "engine/core/GameObject.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

GameObject& Collision2D::gameObject() const { return collider->gameObject(); }

Collider2D::~Collider2D() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->AddCollider(*this);
}

void Collider2D::OnDisable() {
    if (world_) world_->RemoveCollider(*this);
}

void Collider2D::OnDestroy() {
    if (world_) world_->RemoveCollider(*this);
}

RigidBody2D* Collider2D::attachedRigidbody() const {
    // While the collider waits to be placed, attached_ may be out of date, so the world syncs
    // first.
    if (world_ && pending_) world_->SyncTransforms();
    return attached_;
}

void Collider2D::ShapeChanged() {
    if (world_) world_->ColliderChanged(*this);
}

void Collider2D::SetTrigger(bool trigger) {
    isTrigger_ = trigger;
    for (b2Fixture* f : fixtures_) f->SetSensor(trigger);
    if (world_) world_->SensorsChanged();
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    ShapeChanged();
}

void Collider2D::SetBounciness(float bounciness) {
    bounciness_ = bounciness;
    for (b2Fixture* f : fixtures_) {
        f->SetRestitution(bounciness);
        // Box2D contacts keep the restitution mixed when they were created, so existing ones need
        // a reset. The list covers the whole body, hence the check for this fixture.
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) e->contact->ResetRestitution();
    }
}

void Collider2D::SetFriction(float friction) {
    friction_ = friction;
    for (b2Fixture* f : fixtures_) {
        f->SetFriction(friction);
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next)
            if (e->contact->GetFixtureA() == f || e->contact->GetFixtureB() == f) e->contact->ResetFriction();
    }
}

void Collider2D::SetDensity(float density) {
    density_ = density;
    for (b2Fixture* f : fixtures_) f->SetDensity(density);
    if (!fixtures_.empty() && attached_ && world_) {
        // Changing a fixture's density leaves the body's mass as it was until this call.
        fixtures_.front()->GetBody()->ResetMassData();
        world_->ApplyMass(*attached_);
    }
}

}  // namespace engine
