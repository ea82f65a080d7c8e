/*
 * Keeps the joint's settings and leaves making and removing the Box2D joint to the physics world.
 * Setters that affect the joint store the value and then call Remake(), which does nothing outside
 * a world, so settings made earlier are simply kept.
 */
#include "engine/physics/DistanceJoint2D.h"

#include <box2d/box2d.h>

#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

DistanceJoint2D::~DistanceJoint2D() {
    if (world_) world_->RemoveJoint(*this);
}

void DistanceJoint2D::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->AddJoint(*this);
}

void DistanceJoint2D::OnDisable() {
    if (world_) world_->RemoveJoint(*this);
}

void DistanceJoint2D::OnDestroy() {
    if (world_) world_->RemoveJoint(*this);
}

void DistanceJoint2D::Remake() {
    if (world_) world_->RemakeJoint(*this);
}

void DistanceJoint2D::SetConnectedBody(RigidBody2D* body) {
    connectedBody_ = body;
    // Kept beside the weak reference, which alone could not tell a body that has since gone from a
    // joint meant to hold on to the world.
    hasConnectedBody_ = body != nullptr;
    configured_ = false;
    Remake();
}

void DistanceJoint2D::SetAnchor(Vector2 anchor) {
    anchor_ = anchor;
    configured_ = false;
    Remake();
}

void DistanceJoint2D::SetConnectedAnchor(Vector2 anchor) {
    connectedAnchor_ = anchor;
    configured_ = false;
    Remake();
}

void DistanceJoint2D::SetDistance(float distance) {
    distance_ = distance;
    // An explicit distance turns automatic configuration off, so that measuring the anchors does
    // not replace it.
    autoConfigureDistance_ = false;
    Remake();
}

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
    maxDistanceOnly_ = on;
    Remake();
}

void DistanceJoint2D::SetEnableCollision(bool on) {
    enableCollision_ = on;
    Remake();
}

}  // namespace engine
