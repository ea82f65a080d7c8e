#pragma once
// A Box2D body on its object. The colliders of the object and of its children (down to the next
// body) are its fixtures. The body appears when the component becomes active and enabled and goes
// when it stops being so: a re-activated body starts again at its object's pose, at rest. Settings
// (type, mass, gravity scale, ...) persist across that.
//
// Poses: setting the object's transform teleports the body before the next step; after each step a
// moving body writes its pose back to the transform. Angles are degrees, as on the transform.
//
// Speed limit: Box2D moves a body at most 2 units per step (b2_maxTranslation) and slows anything
// faster down to that: 100 units/s at the 0.02 s step, 400 at 0.005. Setting a faster velocity or
// impulse logs a warning.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };

class RigidBody2D : public Component {
public:
    explicit RigidBody2D(RigidbodyType2D type = RigidbodyType2D::Dynamic) : type_(type) {}
    ~RigidBody2D() override;

    RigidbodyType2D bodyType() const { return type_; }
    // Overlaps with triggers carry over the change: they are not entered again.
    void SetBodyType(RigidbodyType2D type);

    Vector2 velocity() const;
    void SetVelocity(Vector2 v);
    float angularVelocity() const;  // degrees per second
    void SetAngularVelocity(float degreesPerSecond);
    // Force: over the next step. Impulse: a change of momentum now.
    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);

    float gravityScale() const { return gravityScale_; }
    void SetGravityScale(float scale);
    // From the colliders' densities until set; a set mass stays whatever the colliders are.
    float mass() const;
    void SetMass(float mass);
    // Continuous collision against other moving bodies too (dynamic bodies always sweep against
    // static ones), and swept trigger detection: a bullet enters the triggers it flies through.
    bool isBullet() const { return bullet_; }
    void SetBullet(bool bullet);
    // Off: the body and its colliders leave the simulation and the queries.
    bool simulated() const { return simulated_; }
    void SetSimulated(bool simulated);
    bool freezeRotation() const { return freezeRotation_; }
    void SetFreezeRotation(bool freeze);
    float drag() const { return drag_; }  // linear damping
    void SetDrag(float drag);
    float angularDrag() const { return angularDrag_; }
    void SetAngularDrag(float drag);

    // Moves the body to `position` over the next step, sweeping and pushing on the way (meant for
    // kinematic bodies); its velocity is as before afterwards.
    void MovePosition(Vector2 position);

    // The body's pose (the transform's when there is no body).
    Vector2 position() const;
    float rotation() const;  // degrees

    b2Body* body() const { return body_; }

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    friend class PhysicsWorld;
    friend class ContactRecorder;
    friend class TriggerScanner;
    void WarnIfTooFast(Vector2 v) const;

    PhysicsWorld* world_ = nullptr;
    size_t worldIndex_ = 0;
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    // Pose bookkeeping: the transform pose last put on or read from the body, and the body pose then.
    Vector2 syncedPos_{};
    float syncedRot_ = 0;
    float bodyX_ = 0, bodyY_ = 0, bodyAngle_ = 0;
    uint32_t syncedVersion_ = 0;  // the transform's world version then
    bool movePending_ = false;
    Vector2 moveTarget_{};
    Vector2 velocityBeforeMove_{};
    int sweepIndex_ = -1;  // this step's swept-trigger record, for bullets

    RigidbodyType2D type_;
    float gravityScale_ = 1;
    float mass_ = 0;  // 0: from the densities
    bool bullet_ = false;
    bool simulated_ = true;
    bool freezeRotation_ = false;
    float drag_ = 0;
    float angularDrag_ = 0.05f;
};

}  // namespace engine
