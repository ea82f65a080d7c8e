#pragma once
// The 2D physics of the running game: owns the Box2D world and keeps it in step with the object
// tree. One world at a time (current()); register it with the engine (Engine::AddSystem) to step.
// Rigid bodies, colliders and joints find it themselves; those made before it are taken in at once.
//
// Each fixed step:  sync transforms (teleport moved bodies, rebuild changed colliders)
//                -> b2World::Step(dt, 8, 3), collecting contact begins
//                -> our own trigger checks Box2D does not make: kinematic bodies against static and
//                   kinematic ones, and bullets against the triggers they fly through in one step
//                -> moving bodies write their poses to their transforms
//                -> dispatch: OnTriggerEnter2D / OnCollisionEnter2D, to the collider's object and to
//                   its body's object when that is another one, on both sides.
// The Box2D world is never changed inside its own callbacks: everything the game does in reply
// happens after the step. A contact whose collider a reply deactivated or destroyed is dropped.
//
// Layers: 32, with a collision matrix read by our own contact filter (b2Filter has only 16 bits).
#include <box2d/box2d.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Math.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

class Collider2D;
class ContactRecorder;
class DistanceJoint2D;
class RigidBody2D;
class TriggerScanner;
struct ColliderPiece;

// A collider's piece in world space, for debug drawing.
struct ColliderDebugShape {
    enum class Kind { Circle, Polygon, Edge };
    const Collider2D* collider = nullptr;
    Kind kind = Kind::Polygon;
    bool isTrigger = false;
    Vector2 center{};
    float radius = 0;
    std::array<Vector2, 8> points{};
    int count = 0;
};

// A ray cast by a query; `end` is the hit point when it hit.
struct DebugRay {
    Vector2 origin{};
    Vector2 end{};
    bool hit = false;
    int frame = 0;  // Time::frameCount when cast
};

class PhysicsWorld : public EngineSystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    static PhysicsWorld* current();

    void FixedStep(float dt) override;
    // Teleports moved bodies and rebuilds changed colliders now (each step does this first).
    void SyncTransforms();

    Vector2 gravity() const;
    void SetGravity(Vector2 g);
    void IgnoreLayerCollision(int layer1, int layer2, bool ignore);
    bool GetIgnoreLayerCollision(int layer1, int layer2) const;
    // Continuous collision for the whole world (on by default); off only to show what it prevents.
    void SetContinuousPhysics(bool on) { world_.SetContinuousPhysics(on); }

    // The fastest a body moves at step `dt` (Box2D caps it).
    static float MaxSpeed(float dt) { return dt > 0 ? b2_maxTranslation / dt : 0; }

    int bodyCount() const;  // rigid bodies and the static bodies of lone colliders
    int jointCount() const;
    b2World& box2d() { return world_; }

    // Queries (Physics2D forwards here).
    RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask);
    int RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                   std::vector<RaycastHit2D>& out);
    int OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out);
    std::vector<RaycastHit2D>& raycastBuffer() { return raycastBuffer_; }
    std::vector<Collider2D*>& overlapBuffer() { return overlapBuffer_; }

    // Debug drawing: every piece of every collider in the world, and the last rays cast (oldest first).
    void ForEachCollider(const std::function<void(const ColliderDebugShape&)>& f) const;
    void ForEachRay(const std::function<void(const DebugRay&)>& f) const;
    static constexpr size_t kDebugRays = 64;

    // ---- For the physics components (engine-internal) ----
    const std::vector<Collider2D*>& colliders() const { return colliders_; }
    void AddBody(RigidBody2D& rb);
    void RemoveBody(RigidBody2D& rb);
    void BodyTypeChanged(RigidBody2D& rb, RigidbodyType2D type);
    void ApplyMass(RigidBody2D& rb);
    void AddCollider(Collider2D& c);
    void RemoveCollider(Collider2D& c);
    void ColliderChanged(Collider2D& c);
    void SensorsChanged();
    void AddJoint(DistanceJoint2D& j);
    void RemoveJoint(DistanceJoint2D& j);
    void RemakeJoint(DistanceJoint2D& j);
    bool ShouldCollide(const Collider2D& a, const Collider2D& b) const;
    bool AcceptsQuery(const Collider2D& c, uint32_t layerMask) const;
    void ForgetJoint(DistanceJoint2D& j);

private:
    struct Filter;
    struct Goodbyes;

    void FlushPending();
    void Attach(Collider2D& c);
    void Build(Collider2D& c, RigidBody2D* rb);
    void DestroyPieces(Collider2D& c, bool carryOver);
    void CarryOverTouching(const Collider2D& c);
    void SyncCollider(Collider2D& c);
    void SyncBody(RigidBody2D& rb);
    void WriteBack(RigidBody2D& rb);
    void TryMakeJoint(DistanceJoint2D& j);
    RigidBody2D* NearestBody(const Transform& t) const;
    b2Body* Ground();
    void RecordRay(Vector2 origin, Vector2 end, bool hit);

    std::unique_ptr<Filter> filter_;
    std::unique_ptr<Goodbyes> goodbyes_;
    b2World world_;
    std::unique_ptr<ContactRecorder> contacts_;
    std::unique_ptr<TriggerScanner> scanner_;
    std::array<uint32_t, 32> collides_{};  // per layer: the layers it collides with
    bool refilter_ = false;
    b2Body* ground_ = nullptr;

    std::vector<RigidBody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<DistanceJoint2D*> joints_;
    int pendingColliders_ = 0;
    int pendingJoints_ = 0;

    // Scratch, reused.
    std::vector<ColliderPiece> pieces_;
    std::vector<Collider2D*> found_;
    std::vector<RaycastHit2D> raycastBuffer_;
    std::vector<Collider2D*> overlapBuffer_;
    std::array<DebugRay, kDebugRays> rays_{};
    size_t rayCount_ = 0;
};

}  // namespace engine
