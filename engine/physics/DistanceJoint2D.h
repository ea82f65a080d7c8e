#pragma once
// Keeps an anchor on this object's body (the nearest RigidBody2D up the tree) at `distance` from an
// anchor on `connectedBody`, or from a fixed world point when there is none. Enabled = the joint
// exists; disabling, deactivating or destroying it lets go. It waits while a body is missing.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

class b2Joint;

namespace engine {

class PhysicsWorld;
class RigidBody2D;

class DistanceJoint2D : public Component {
public:
    ~DistanceJoint2D() override;

    RigidBody2D* connectedBody() const { return connectedBody_.get(); }
    // Null: the joint holds on to the world at `connectedAnchor`.
    void SetConnectedBody(RigidBody2D* body);
    Vector2 anchor() const { return anchor_; }  // in the own body's space
    void SetAnchor(Vector2 anchor);
    Vector2 connectedAnchor() const { return connectedAnchor_; }  // connected body's space, or world
    void SetConnectedAnchor(Vector2 anchor);
    float distance() const { return distance_; }
    void SetDistance(float distance);
    // When on, the first joint made takes the anchors' distance at that moment.
    bool autoConfigureDistance() const { return autoConfigureDistance_; }
    void SetAutoConfigureDistance(bool on) { autoConfigureDistance_ = on; }
    // A rope: only the longest distance is held.
    bool maxDistanceOnly() const { return maxDistanceOnly_; }
    void SetMaxDistanceOnly(bool on);
    bool enableCollision() const { return enableCollision_; }  // between the two bodies
    void SetEnableCollision(bool on);

    b2Joint* joint() const { return joint_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    void Remake();

    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    b2Joint* joint_ = nullptr;
    Weak<RigidBody2D> connectedBody_;
    bool hasConnectedBody_ = false;
    bool configured_ = false;
    Vector2 anchor_{};
    Vector2 connectedAnchor_{};
    float distance_ = 1;
    bool autoConfigureDistance_ = true;
    bool maxDistanceOnly_ = false;
    bool enableCollision_ = false;
};

}  // namespace engine
