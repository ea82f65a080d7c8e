/*
 * Keeps a Box2D world in step with the scene's bodies, colliders and joints. A fixed step pushes
 * moved transforms into Box2D, runs the solver, writes the resulting poses back and then
 * dispatches the collected contacts. Colliders and joints that can't be attached yet stay pending,
 * counted in pendingColliders_ and pendingJoints_, and are tried again at the next sync. Version
 * numbers and remembered poses tell a transform set by the game from one written here. A change to
 * a collider's shape, scale or body destroys its fixtures and builds new ones.
 */
#include "engine/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/DistanceJoint2D.h"
#include "engine/physics/TriggerScanner.h"

namespace engine {
namespace {
// The world created last. The destructor clears it only if it still points to the world going
// away.
PhysicsWorld* g_current = nullptr;

// A child collider's pose relative to its body is recomputed from world poses each step; round-off
// below these is not a move.
constexpr float kRelativeMoveEps = 1e-4f;
constexpr float kRelativeTurnEps = 1e-3f;  // degrees

b2BodyType ToB2(RigidbodyType2D t) {
    switch (t) {
        case RigidbodyType2D::Kinematic: return b2_kinematicBody;
        case RigidbodyType2D::Static: return b2_staticBody;
        // Dynamic leaves the switch and shares the final return with a value outside the enum.
        case RigidbodyType2D::Dynamic: break;
    }
    return b2_dynamicBody;
}

bool Finite(b2Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Changes whenever the object is moved to another parent anywhere up its tree.
uintptr_t Ancestry(const Transform& t) {
    // Folds the parent pointers into a hash that depends on their order. t itself is not included,
    // and an object without a parent gives 0.
    uintptr_t h = 0;
    for (const Transform* p = t.parent(); p; p = p->parent()) h = h * 1000003u ^ reinterpret_cast<uintptr_t>(p);
    return h;
}

Vector2 AbsScale(const Transform& t) {
    // The sign is dropped, so flipping a scale from 1 to -1 does not count as a change in
    // SyncCollider.
    const Vector3 s = t.lossyScale();
    return {std::fabs(s.x), std::fabs(s.y)};
}

// Pose of `t` in the space of `body` (position, degrees).
void RelativePose(const Transform& t, const Transform& body, Vector2& pos, float& rot) {
    const Vector3 p = t.position(), b = body.position();
    const float br = body.rotation();
    // Turns the world offset by minus the body's rotation. Scale is not divided out, so pos stays
    // in world units. With the body at (1, 0) turned 90 degrees and t at (1, 2), d is (0, 2) and
    // pos becomes (2, 0).
    const float a = -br * kDeg2Rad, cs = std::cos(a), sn = std::sin(a);
    const Vector2 d{p.x - b.x, p.y - b.y};
    pos = {cs * d.x - sn * d.y, sn * d.x + cs * d.y};
    rot = t.rotation() - br;
}

// What b2PolygonShape::Set accepts without falling back to a made-up box.
bool UsablePolygon(const b2Vec2* v, int n) {
    if (n < 3 || n > b2_maxPolygonVertices) return false;
    float area = 0;
    for (int i = 0; i < n; ++i) {
        if (!Finite(v[i])) return false;
        // Set welds points closer than half of b2_linearSlop, which could leave it with fewer than
        // three. The comparison is on squares, hence the 0.25.
        for (int j = i + 1; j < n; ++j)
            if (b2DistanceSquared(v[i], v[j]) < 0.25f * b2_linearSlop * b2_linearSlop) return false;
        // Shoelace sum, twice the signed area: (0, 0), (1, 0), (0, 1) add up to 1, an area of 0.5.
        // The sign follows the winding, hence the fabs at the end.
        area += b2Cross(v[i], v[(i + 1) % n]);
    }
    return std::fabs(area) * 0.5f > 1e-6f;
}

// Keeps the nearest accepted hit. Box2D does not report fixtures in order of distance, but
// returning the fraction cuts the ray there, so a farther hit can't replace a nearer one.
struct RayClosest : b2RayCastCallback {
    const PhysicsWorld* world;
    uint32_t mask;
    RaycastHit2D hit;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = ColliderOf(f);
        // -1 makes Box2D go on as if this fixture were not there.
        if (!c || !world->AcceptsQuery(*c, mask)) return -1;
        // The callback doesn't know the ray's length, so distance stays 0 until Raycast fills it
        // in.
        hit = {c, FromB2(p), FromB2(n), 0, fraction};
        return fraction;
    }
};

// Collects accepted hits without shortening the ray, since returning 1 keeps its full length. The
// list is unsorted and can hold a collider once per piece; RaycastAll sorts and thins it.
struct RayAll : b2RayCastCallback {
    const PhysicsWorld* world;
    uint32_t mask;
    std::vector<RaycastHit2D>* out;
    float ReportFixture(b2Fixture* f, const b2Vec2& p, const b2Vec2& n, float fraction) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !world->AcceptsQuery(*c, mask)) return -1;
        out->push_back({c, FromB2(p), FromB2(n), 0, fraction});
        return 1;
    }
};

// Tests the fixtures whose broadphase boxes meet the query box against the circle itself.
// Returning true keeps the query going, also after a rejected fixture.
struct CircleQuery : b2QueryCallback {
    const PhysicsWorld* world;
    uint32_t mask;
    b2CircleShape circle;
    std::vector<Collider2D*>* out;
    bool ReportFixture(b2Fixture* f) override {
        Collider2D* c = ColliderOf(f);
        if (!c || !world->AcceptsQuery(*c, mask)) return true;
        // A collider of several pieces comes up once per fixture; one already listed also skips
        // the overlap test.
        if (std::find(out->begin(), out->end(), c) != out->end()) return true;
        // The circle is already in world coordinates, hence the identity transform. Child index 0
        // is enough, since circles, polygons and edges have a single child.
        if (b2TestOverlap(&circle, 0, f->GetShape(), 0, b2Transform(b2Vec2(0, 0), b2Rot(0)), f->GetBody()->GetTransform()))
            out->push_back(c);
        return true;
    }
};
}  // namespace

// Replaces Box2D's category and mask bits with the layer matrix. A fixture without a collider
// behind it collides with nothing.
struct PhysicsWorld::Filter : b2ContactFilter {
    PhysicsWorld* world = nullptr;
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
        const Collider2D* x = ColliderOf(a);
        const Collider2D* y = ColliderOf(b);
        return x && y && world->ShouldCollide(*x, *y);
    }
};

// Hears of joints and fixtures that Box2D destroys along with a body. Direct calls of DestroyJoint
// and DestroyFixture do not come here, so those callers drop their pointers themselves.
struct PhysicsWorld::Goodbyes : b2DestructionListener {
    PhysicsWorld* world = nullptr;
    void SayGoodbye(b2Joint* j) override {
        if (auto* dj = reinterpret_cast<DistanceJoint2D*>(j->GetUserData().pointer)) world->ForgetJoint(*dj);
    }
    void SayGoodbye(b2Fixture* f) override {
        world->SensorsChanged();
        if (Collider2D* c = ColliderOf(f)) std::erase(c->fixtures_, f);
    }
};

PhysicsWorld::PhysicsWorld()
    : filter_(std::make_unique<Filter>()), goodbyes_(std::make_unique<Goodbyes>()), world_(b2Vec2(0, -9.81f)) {
    filter_->world = this;
    goodbyes_->world = this;
    scanner_ = std::make_unique<TriggerScanner>(*this);
    contacts_ = std::make_unique<ContactRecorder>(*scanner_);
    // The recorder needs the scanner at construction, so the scanner gets its link back to the
    // recorder afterwards.
    scanner_->SetRecorder(contacts_.get());
    // Box2D keeps plain pointers to these three and doesn't own them, which is why they are held
    // in members.
    world_.SetContactFilter(filter_.get());
    world_.SetContactListener(contacts_.get());
    world_.SetDestructionListener(goodbyes_.get());
    // One row of 32 bits per layer, all set: every pair collides until IgnoreLayerCollision clears
    // bits.
    collides_.fill(0xFFFFFFFFu);
    bodies_.reserve(512);
    colliders_.reserve(1024);
    joints_.reserve(32);
    pieces_.reserve(32);
    found_.reserve(64);
    raycastBuffer_.reserve(64);
    overlapBuffer_.reserve(64);
    Physics2D::queriesHitTriggers = true;
    Physics2D::autoSyncTransforms = true;
    g_current = this;

    // Take in what is already in the scene: bodies first, so colliders find them.
    if (!Engine::Exists()) return;
    Scene& scene = Engine::Get().scene();
    scene.ForEachLive([this](Component& c) {
        if (auto* rb = dynamic_cast<RigidBody2D*>(&c)) AddBody(*rb);
    });
    scene.ForEachLive([this](Component& c) {
        if (auto* col = dynamic_cast<Collider2D*>(&c)) AddCollider(*col);
    });
    // Joints come last, as AddJoint looks for its bodies at once; one that doesn't find them stays
    // pending.
    scene.ForEachLive([this](Component& c) {
        if (auto* j = dynamic_cast<DistanceJoint2D*>(&c)) AddJoint(*j);
    });
}

PhysicsWorld::~PhysicsWorld() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    // Box2D frees its objects with the world; the components only let go of them.
    for (RigidBody2D* rb : bodies_) {
        rb->world_ = nullptr;
        rb->body_ = nullptr;
        rb->colliders_.clear();
        rb->sweepIndex_ = -1;
        rb->movePending_ = false;
    }
    for (Collider2D* c : colliders_) {
        c->world_ = nullptr;
        c->attached_ = nullptr;
        c->ownBody_ = nullptr;
        c->fixtures_.clear();
        c->pending_ = false;
    }
    for (DistanceJoint2D* j : joints_) {
        j->world_ = nullptr;
        j->joint_ = nullptr;
    }
    if (g_current == this) g_current = nullptr;
}

PhysicsWorld* PhysicsWorld::current() { return g_current; }

// ---- Step ----

void PhysicsWorld::FixedStep(float dt) {
    // Written this way round so that NaN is refused along with zero and negative steps.
    if (!(dt > 0)) return;
    SyncTransforms();
    for (RigidBody2D* rb : bodies_) {
        if (!rb->movePending_ || !rb->body_) continue;
        // A requested move becomes the velocity that covers the distance in one step: 0.5 units at
        // a dt of 0.02 gives 25 units per second. The solver then sees a moving body, where
        // SetTransform would make it jump.
        const b2Vec2 to = engine::ToB2(rb->moveTarget_) - rb->body_->GetPosition();
        rb->body_->SetLinearVelocity((1.f / dt) * to);
        rb->body_->SetAwake(true);
    }
    scanner_->BeginStep(bodies_);
    world_.Step(dt, 8, 3);
    scanner_->EndStep(bodies_);
    contacts_->CloseStep();
    for (RigidBody2D* rb : bodies_) {
        if (rb->movePending_) {
            rb->movePending_ = false;
            // The velocity set above was for this step only. Without going back to the earlier one
            // the body would keep travelling.
            if (rb->body_) rb->body_->SetLinearVelocity(engine::ToB2(rb->velocityBeforeMove_));
        }
        WriteBack(*rb);
    }
    // Comes last, so that handlers see the new transforms and the restored velocities, and find
    // Box2D unlocked if they add or remove objects.
    contacts_->Dispatch();
}

void PhysicsWorld::SyncTransforms() {
    // Bodies can't be created, destroyed or moved while Box2D steps, so a query from inside a step
    // works on the poses as they are.
    if (world_.IsLocked()) return;
    // Pending colliders get their fixtures first, since SyncCollider passes over them.
    FlushPending();
    // A changed layer matrix reaches existing contacts only when their fixtures are refiltered.
    if (refilter_) {
        refilter_ = false;
        for (Collider2D* c : colliders_)
            for (b2Fixture* f : c->fixtures_) f->Refilter();
    }
    // Most have neither moved nor changed layer since they were last looked at: what SyncCollider and
    // SyncBody would find first, asked here without the call.
    for (size_t i = 0; i < colliders_.size(); ++i) {
        Collider2D& c = *colliders_[i];
        const GameObject& go = c.gameObject();
        if (!c.pending_ && !c.dirty_ && go.layer() == c.builtLayer_ && go.transform().worldVersion() == c.seenVersion_)
            continue;
        SyncCollider(c);
    }
    for (RigidBody2D* rb : bodies_)
        if (rb->body_ && rb->gameObject().transform().worldVersion() != rb->syncedVersion_) SyncBody(*rb);
}

void PhysicsWorld::FlushPending() {
    // The counters spare a walk over the lists when nothing waits.
    if (pendingColliders_ > 0)
        for (size_t i = 0; i < colliders_.size(); ++i)
            if (colliders_[i]->pending_) Attach(*colliders_[i]);
    // A joint that still can't be made stays counted and is tried again at the next sync.
    if (pendingJoints_ > 0)
        for (size_t i = 0; i < joints_.size(); ++i)
            if (!joints_[i]->joint_) TryMakeJoint(*joints_[i]);
}

void PhysicsWorld::SyncBody(RigidBody2D& rb) {
    if (!rb.body_) return;
    const Transform& t = rb.gameObject().transform();  // inline all the way, unlike Component::transform
    const uint32_t version = t.worldVersion();
    if (version == rb.syncedVersion_) return;
    rb.syncedVersion_ = version;
    const Vector3 p = t.position();
    const float r = t.rotation();
    // The version doesn't tell what changed. If x, y and rotation are the same, as after a change
    // of z alone, the body is left as it is.
    if (p.x == rb.syncedPos_.x && p.y == rb.syncedPos_.y && r == rb.syncedRot_) return;
    // Someone set the transform: teleport.
    rb.body_->SetTransform(b2Vec2(p.x, p.y), r * kDeg2Rad);
    // SetTransform does not wake a sleeping body by itself.
    if (rb.body_->GetType() != b2_staticBody) rb.body_->SetAwake(true);
    rb.syncedPos_ = {p.x, p.y};
    rb.syncedRot_ = r;
    // Remembers the body's pose as set, so that WriteBack sees no movement until Box2D itself
    // moves it. The angle is read back from the body, which holds radians, not degrees.
    rb.bodyX_ = p.x;
    rb.bodyY_ = p.y;
    rb.bodyAngle_ = rb.body_->GetAngle();
}

void PhysicsWorld::WriteBack(RigidBody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() == b2_staticBody || !b->IsEnabled()) return;
    const b2Vec2 bp = b->GetPosition();
    const float ba = b->GetAngle();
    // The comparison is exact: a resting body keeps its numbers, so its transform is not written
    // and gets no new version to sync.
    if (bp.x == rb.bodyX_ && bp.y == rb.bodyY_ && ba == rb.bodyAngle_) return;
    Transform& t = rb.gameObject().transform();
    const uint32_t before = t.worldVersion();
    // Rotation is written only if the angle changed, which keeps the conversion to degrees from
    // nudging it. z comes from the transform, as Box2D has none.
    if (ba != rb.bodyAngle_) t.SetPositionAndRotation({bp.x, bp.y, t.position().z}, ba * kRad2Deg);
    else t.SetPosition({bp.x, bp.y, t.position().z});
    // Remember what the transform reads back, so that its round-off is not taken for a teleport.
    const Vector3 back = t.position();
    rb.syncedPos_ = {back.x, back.y};
    rb.syncedRot_ = t.rotation();
    rb.syncedVersion_ = t.worldVersion();  // our own write is not a move to push back
    // Nor a change to the colliders on the body's own object that had seen everything before it: only
    // their scale would matter, and it stays.
    for (Collider2D* c : rb.colliders_)
        if (c->seenVersion_ == before && &c->gameObject().transform() == &t) c->seenVersion_ = rb.syncedVersion_;
    rb.bodyX_ = bp.x;
    rb.bodyY_ = bp.y;
    rb.bodyAngle_ = ba;
}

void PhysicsWorld::SyncCollider(Collider2D& c) {
    if (c.pending_) return;
    const GameObject& go = c.gameObject();
    const Transform& t = go.transform();
    // The layer only affects filtering, so the fixtures stay and just have their contacts checked
    // again.
    if (go.layer() != c.builtLayer_) {
        c.builtLayer_ = go.layer();
        for (b2Fixture* f : c.fixtures_) f->Refilter();
    }
    // A collider is its body's object or below it, so a move of the body shows in its own version too.
    const uint32_t version = t.worldVersion();
    if (!c.dirty_ && version == c.seenVersion_) return;
    c.seenVersion_ = version;
    // A collider on the body's own object keeps its body wherever that object goes in the tree.
    // Only child and body-less colliders need the ancestry check, because a new parent can give
    // them another body.
    const bool onBodyObject = c.attached_ && &c.attached_->gameObject() == &go;
    if (!onBodyObject && Ancestry(t) != c.builtAncestry_) {
        DestroyPieces(c, true);
        Build(c, NearestBody(t));
        return;
    }
    // Box2D shapes have no scale of their own, so a new scale needs new vertices.
    bool rebuild = c.dirty_ || AbsScale(t) != c.builtScale_;
    // A child collider's pose relative to the body is baked into its vertices. If the child moved
    // against the body, they have to be made again.
    if (!rebuild && c.attached_ && !onBodyObject) {
        Vector2 pos;
        float rot;
        RelativePose(t, c.attached_->transform(), pos, rot);
        rebuild = (pos - c.builtRelPos_).sqrMagnitude() > kRelativeMoveEps * kRelativeMoveEps ||
                  std::fabs(rot - c.builtRelRot_) > kRelativeTurnEps;
    }
    if (rebuild) {
        // Kept in a local because DestroyPieces clears attached_.
        RigidBody2D* rb = c.attached_;
        DestroyPieces(c, true);
        Build(c, rb);
        return;
    }
    // A body-less collider has a zero relative pose on its own static body, so moving that body is
    // enough and the fixtures stay.
    if (!c.attached_ && c.ownBody_) {
        const Vector3 p = t.position();
        const float r = t.rotation();
        if (p.x != c.syncedPos_.x || p.y != c.syncedPos_.y || r != c.syncedRot_) {
            c.ownBody_->SetTransform(b2Vec2(p.x, p.y), r * kDeg2Rad);
            c.syncedPos_ = {p.x, p.y};
            c.syncedRot_ = r;
        }
    }
}

// ---- Bodies ----

void PhysicsWorld::AddBody(RigidBody2D& rb) {
    if (rb.world_) return;
    if (world_.IsLocked()) {
        // world_ is still null here, so the component is not registered and a later AddBody can
        // succeed.
        Log::Error("RigidBody2D on '" + rb.gameObject().name + "' cannot be made inside a physics step");
        return;
    }
    rb.world_ = this;
    // The index lets RemoveBody fill the gap without searching the list.
    rb.worldIndex_ = bodies_.size();
    bodies_.push_back(&rb);

    const Transform& t = rb.transform();
    const Vector3 p = t.position();
    const float r = t.rotation();
    b2BodyDef def;
    def.type = ToB2(rb.type_);
    def.position.Set(p.x, p.y);
    def.angle = r * kDeg2Rad;
    def.gravityScale = rb.gravityScale_;
    def.bullet = rb.bullet_;
    def.fixedRotation = rb.freezeRotation_;
    def.linearDamping = rb.drag_;
    def.angularDamping = rb.angularDrag_;
    def.enabled = rb.simulated_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
    rb.body_ = world_.CreateBody(&def);
    rb.syncedPos_ = {p.x, p.y};
    rb.syncedRot_ = r;
    rb.bodyX_ = p.x;
    rb.bodyY_ = p.y;
    rb.bodyAngle_ = rb.body_->GetAngle();
    rb.syncedVersion_ = t.worldVersion();
    rb.movePending_ = false;
    rb.sweepIndex_ = -1;

    // Live colliders below it move onto it (those below a nearer body stay where they are).
    found_.clear();
    rb.gameObject().GetComponentsInChildren<Collider2D>(found_);
    for (Collider2D* c : found_)
        if (c->world_ == this && !c->pending_) {
            // Queueing more than needed costs little: Attach leaves a collider alone if
            // NearestBody still gives the body it has.
            c->pending_ = true;
            ++pendingColliders_;
        }
    // Also gives joints that were waiting for this body another try.
    FlushPending();
}

void PhysicsWorld::RemoveBody(RigidBody2D& rb) {
    if (rb.world_ != this) return;
    if (rb.body_) {
        scanner_->SensorsChanged();
        // Its colliders look for a new home at the next sync (usually they are going away too).
        for (Collider2D* c : rb.colliders_) {
            scanner_->Forget(*c);
            contacts_->Forget(*c);
            // The fixtures die with the body. With attached_ and ownBody_ both null, Attach won't
            // take the collider for already placed and will build it again.
            c->fixtures_.clear();
            c->attached_ = nullptr;
            if (!c->pending_) {
                c->pending_ = true;
                ++pendingColliders_;
            }
        }
        rb.colliders_.clear();
        world_.DestroyBody(rb.body_);  // its joints say goodbye
        rb.body_ = nullptr;
    }
    // The last entry moves into the gap and its worldIndex_ is corrected. If rb is the last entry,
    // it is assigned to its own slot before the pop. The order of bodies_ is not kept.
    RigidBody2D* last = bodies_.back();
    bodies_[rb.worldIndex_] = last;
    last->worldIndex_ = rb.worldIndex_;
    bodies_.pop_back();
    rb.world_ = nullptr;
    rb.movePending_ = false;
    rb.sweepIndex_ = -1;
}

// Needs a live body_. SetType deletes the body's contacts, so touching pairs are handed to the
// recorder and the scanner beforehand, while they can still be read.
void PhysicsWorld::BodyTypeChanged(RigidBody2D& rb, RigidbodyType2D type) {
    for (Collider2D* c : rb.colliders_) CarryOverTouching(*c);
    rb.body_->SetType(ToB2(type));
    rb.type_ = type;
    // SetType works out the mass from the densities again, so mass_ has to be put back.
    ApplyMass(rb);
}

// Gives a dynamic body the mass in mass_, while the densities of its fixtures only decide the
// centre and how the mass is spread. It has to run after fixtures are added or removed, because
// Box2D then recomputes the mass from density.
void PhysicsWorld::ApplyMass(RigidBody2D& rb) {
    b2Body* b = rb.body_;
    if (!b || b->GetType() != b2_dynamicBody || !(rb.mass_ > 0)) return;
    b->ResetMassData();
    b2MassData md;
    b->GetMassData(&md);
    // Fixtures worth a mass of 2 and an inertia of 0.5 with mass_ 6 give an inertia of 1.5. At
    // mass 0 there is no ratio to scale by, so the inertia is left.
    if (md.mass > 0) md.I *= rb.mass_ / md.mass;  // both grow with the density
    md.mass = rb.mass_;
    b->SetMassData(&md);
}

RigidBody2D* PhysicsWorld::NearestBody(const Transform& t) const {
    // Starts at t itself, so a body on the same object wins over one on a parent. A RigidBody2D
    // without a Box2D body in this world is passed over.
    for (const Transform* p = &t; p; p = p->parent())
        for (const auto& comp : p->gameObject().components())
            if (auto* rb = dynamic_cast<RigidBody2D*>(comp.get()); rb && rb->world_ == this && rb->body_) return rb;
    return nullptr;
}

b2Body* PhysicsWorld::Ground() {
    // Made when the first joint to a world point needs it: a static body at the origin, without
    // fixtures.
    if (!ground_) {
        b2BodyDef def;
        ground_ = world_.CreateBody(&def);
    }
    return ground_;
}

// The count includes the static bodies owned by body-less colliders, but not the ground.
int PhysicsWorld::bodyCount() const { return world_.GetBodyCount() - (ground_ ? 1 : 0); }
int PhysicsWorld::jointCount() const { return world_.GetJointCount(); }

// ---- Colliders ----

void PhysicsWorld::AddCollider(Collider2D& c) {
    if (c.world_) return;
    c.world_ = this;
    c.worldIndex_ = colliders_.size();
    colliders_.push_back(&c);
    scanner_->SensorsChanged();
    // Marked and counted before Attach, which takes both back.
    c.pending_ = true;
    ++pendingColliders_;
    if (!world_.IsLocked()) Attach(c);  // inside a step it waits for the next sync
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
    if (c.world_ != this) return;
    // The collider is leaving, so its contacts are forgotten instead of being carried over to new
    // pieces.
    DestroyPieces(c, false);
    if (c.pending_) {
        c.pending_ = false;
        --pendingColliders_;
    }
    Collider2D* last = colliders_.back();
    colliders_[c.worldIndex_] = last;
    last->worldIndex_ = c.worldIndex_;
    colliders_.pop_back();
    c.world_ = nullptr;
    scanner_->SensorsChanged();
}

void PhysicsWorld::SensorsChanged() {
    if (scanner_) scanner_->SensorsChanged();
}

void PhysicsWorld::ColliderChanged(Collider2D& c) {
    // Setting dirty_ on a pending collider would be pointless too, as Build clears it.
    if (c.world_ != this || c.pending_) return;  // a pending collider is built fresh anyway
    if (world_.IsLocked()) {
        c.dirty_ = true;  // rebuilt at the next sync
        return;
    }
    RigidBody2D* rb = c.attached_;
    DestroyPieces(c, true);
    Build(c, rb);
}

void PhysicsWorld::Attach(Collider2D& c) {
    RigidBody2D* target = NearestBody(c.transform());
    if (c.pending_) {
        c.pending_ = false;
        --pendingColliders_;
    }
    // The pending mark is already off at this exit, or the count would never return to zero. A
    // body-less collider counts as placed only once it has its own static body.
    if (target == c.attached_ && (c.attached_ || c.ownBody_)) return;  // already there
    DestroyPieces(c, true);
    Build(c, target);
}

void PhysicsWorld::CarryOverTouching(const Collider2D& c) {
    for (b2Fixture* f : c.fixtures_)
        for (b2ContactEdge* e = f->GetBody()->GetContactList(); e; e = e->next) {
            b2Contact* k = e->contact;
            // The contact list belongs to the whole body, so contacts of its other fixtures are
            // sorted out by comparing with f.
            if (!k->IsTouching() || (k->GetFixtureA() != f && k->GetFixtureB() != f)) continue;
            contacts_->CarryOver(ColliderPair::Of(ColliderOf(k->GetFixtureA()), ColliderOf(k->GetFixtureB())));
        }
    scanner_->CarryOverPairsOf(c);
}

// Leaves the collider without fixtures and without a body. With carryOver the touching pairs are
// kept for the pieces that Build makes next.
void PhysicsWorld::DestroyPieces(Collider2D& c, bool carryOver) {
    scanner_->SensorsChanged();
    // Touching pairs are read from the live fixtures, so this must come before they are destroyed.
    if (carryOver) CarryOverTouching(c);
    else contacts_->Forget(c);
    scanner_->Forget(c);
    if (RigidBody2D* rb = c.attached_) {
        if (rb->body_)
            for (b2Fixture* f : c.fixtures_) rb->body_->DestroyFixture(f);
        std::erase(rb->colliders_, &c);
        c.attached_ = nullptr;
        // DestroyFixture made Box2D recompute the mass from the fixtures that remain.
        ApplyMass(*rb);
    } else if (c.ownBody_) {
        // Emptied first, so that the goodbye callback run by DestroyBody has nothing left to
        // erase.
        c.fixtures_.clear();
        world_.DestroyBody(c.ownBody_);
        c.ownBody_ = nullptr;
    }
    c.fixtures_.clear();
}

// Expects a collider whose old pieces are gone. The fixtures go on rb's body or, when rb is null,
// on a new static body at the collider's own pose.
void PhysicsWorld::Build(Collider2D& c, RigidBody2D* rb) {
    scanner_->SensorsChanged();
    const Transform& t = c.transform();
    GameObject& go = c.gameObject();
    b2Body* body = nullptr;
    Vector2 relPos{};
    float relRot = 0;
    if (rb) {
        body = rb->body_;
        // On the body's own object the relative pose stays zero; for a child it goes into the
        // vertices through place.
        if (&rb->gameObject() != &go) RelativePose(t, rb->transform(), relPos, relRot);
        rb->colliders_.push_back(&c);
        c.attached_ = rb;
    } else {
        const Vector3 p = t.position();
        b2BodyDef def;
        def.type = b2_staticBody;
        def.position.Set(p.x, p.y);
        def.angle = t.rotation() * kDeg2Rad;
        body = c.ownBody_ = world_.CreateBody(&def);
        c.syncedPos_ = {p.x, p.y};
        c.syncedRot_ = t.rotation();
    }
    const Vector2 scale = AbsScale(t);
    // Notes what the pieces are built from, for SyncCollider to compare with later.
    c.builtScale_ = scale;
    c.builtRelPos_ = relPos;
    c.builtRelRot_ = relRot;
    c.builtAncestry_ = Ancestry(t);
    c.builtLayer_ = go.layer();
    c.dirty_ = false;
    c.seenVersion_ = t.worldVersion();

    pieces_.clear();
    c.BuildPieces(pieces_);
    const float cs = std::cos(relRot * kDeg2Rad), sn = std::sin(relRot * kDeg2Rad);
    // Scales first, then turns, then shifts. With scale (2, 1), relRot 90 and relPos (1, 0), the
    // point (1, 0) becomes (2, 0), then (0, 2), then (1, 2).
    auto place = [&](Vector2 q) {
        q = {q.x * scale.x, q.y * scale.y};
        return b2Vec2(cs * q.x - sn * q.y + relPos.x, sn * q.x + cs * q.y + relPos.y);
    };
    b2FixtureDef fd;
    fd.density = c.density_;
    fd.friction = c.friction_;
    fd.restitution = c.bounciness_;
    fd.isSensor = c.isTrigger_;
    fd.userData.pointer = reinterpret_cast<uintptr_t>(&c);
    size_t made = 0;
    for (const ColliderPiece& piece : pieces_) {
        b2CircleShape circle;
        b2PolygonShape polygon;
        b2EdgeShape edge;
        switch (piece.kind) {
            case ColliderPiece::Kind::Circle:
                circle.m_p = place(piece.center);
                // A circle can't become an ellipse, so the larger axis counts: radius 0.5 at scale
                // (2, 1) gives 1.
                circle.m_radius = piece.radius * std::max(scale.x, scale.y);
                // Here and in the cases below, continue goes on to the next piece, so an unusable
                // one is left out and not counted in made.
                if (!Finite(circle.m_p) || !std::isfinite(circle.m_radius) || circle.m_radius < 0.5f * b2_linearSlop)
                    continue;
                fd.shape = &circle;
                break;
            case ColliderPiece::Kind::Polygon: {
                b2Vec2 v[b2_maxPolygonVertices];
                const int n = std::min(piece.count, static_cast<int>(b2_maxPolygonVertices));
                for (int i = 0; i < n; ++i) v[i] = place(piece.points[static_cast<size_t>(i)]);
                if (!UsablePolygon(v, n)) continue;
                polygon.Set(v, n);
                fd.shape = &polygon;
                break;
            }
            case ColliderPiece::Kind::Edge: {
                const b2Vec2 a = place(piece.points[0]), b = place(piece.points[1]);
                // Both ends closer than b2_linearSlop leave no usable direction for the edge.
                if (!Finite(a) || !Finite(b) || b2DistanceSquared(a, b) < b2_linearSlop * b2_linearSlop) continue;
                edge.SetTwoSided(a, b);
                fd.shape = &edge;
                break;
            }
        }
        // CreateFixture copies the shape, so the locals above may go out of scope.
        c.fixtures_.push_back(body->CreateFixture(&fd));
        ++made;
    }
    // Also reached when BuildPieces returned nothing, as for an edge collider with one point.
    if (made == 0)
        Log::Warning("Collider on '" + go.name + "' has no usable shape (check its size, radius or points)");
    else if (made < pieces_.size())
        Log::Warning("Collider on '" + go.name + "': " + std::to_string(pieces_.size() - made) + " of " +
                     std::to_string(pieces_.size()) + " pieces are unusable and left out");
    // Comes after the last fixture, because adding one with density resets the body's mass to what
    // the densities give.
    if (rb) ApplyMass(*rb);
}

// ---- Joints ----

void PhysicsWorld::AddJoint(DistanceJoint2D& j) {
    if (j.world_) return;
    j.world_ = this;
    j.worldIndex_ = joints_.size();
    joints_.push_back(&j);
    // pendingJoints_ counts the registered joints whose joint_ is null. TryMakeJoint lowers it on
    // success.
    ++pendingJoints_;
    if (!world_.IsLocked()) TryMakeJoint(j);
}

void PhysicsWorld::RemoveJoint(DistanceJoint2D& j) {
    if (j.world_ != this) return;
    if (j.joint_) world_.DestroyJoint(j.joint_);
    else --pendingJoints_;
    j.joint_ = nullptr;
    DistanceJoint2D* last = joints_.back();
    joints_[j.worldIndex_] = last;
    last->worldIndex_ = j.worldIndex_;
    joints_.pop_back();
    j.world_ = nullptr;
}

void PhysicsWorld::RemakeJoint(DistanceJoint2D& j) {
    if (j.world_ != this) return;
    if (j.joint_) {
        world_.DestroyJoint(j.joint_);
        j.joint_ = nullptr;
        // The joint is pending again; TryMakeJoint takes it off the count if it succeeds and
        // leaves the count alone if not.
        ++pendingJoints_;
    }
    if (!world_.IsLocked()) TryMakeJoint(j);
}

void PhysicsWorld::ForgetJoint(DistanceJoint2D& j) {
    // Called while Box2D is destroying the joint, so only the pointer is dropped here. The joint
    // turns pending and is made again once its bodies are there.
    if (!j.joint_) return;
    j.joint_ = nullptr;
    ++pendingJoints_;
}

void PhysicsWorld::TryMakeJoint(DistanceJoint2D& j) {
    RigidBody2D* own = NearestBody(j.transform());
    // Returning without a joint leaves it pending for the next sync.
    if (!own) return;
    b2Body* other = nullptr;
    b2Vec2 worldB;
    if (j.hasConnectedBody_) {
        RigidBody2D* cb = j.connectedBody_.get();
        if (!cb || cb->world_ != this || !cb->body_ || cb == own) return;  // waits (or is gone)
        other = cb->body_;
        worldB = other->GetWorldPoint(engine::ToB2(j.connectedAnchor_));
    } else {
        other = Ground();
        worldB = engine::ToB2(j.connectedAnchor_);
    }
    const b2Vec2 worldA = own->body_->GetWorldPoint(engine::ToB2(j.anchor_));
    // Measured once: anchors at (0, 0) and (3, 4) give 5. After that configured_ keeps a remake at
    // other poses from measuring again.
    if (j.autoConfigureDistance_ && !j.configured_) j.distance_ = (worldB - worldA).Length();
    j.configured_ = true;
    b2DistanceJointDef def;
    // Initialize turns the world points into local anchors and sets lengths of its own, which the
    // next lines replace.
    def.Initialize(own->body_, other, worldA, worldB);
    def.length = std::max(j.distance_, b2_linearSlop);
    // With distance_ 5 the bodies are held at exactly 5 or, with maxDistanceOnly_, anywhere from
    // b2_linearSlop up to 5, like a rope.
    def.minLength = j.maxDistanceOnly_ ? b2_linearSlop : def.length;
    def.maxLength = def.length;
    def.collideConnected = j.enableCollision_;
    def.userData.pointer = reinterpret_cast<uintptr_t>(&j);
    j.joint_ = world_.CreateJoint(&def);
    --pendingJoints_;
}

// ---- Layers and settings ----

bool PhysicsWorld::ShouldCollide(const Collider2D& a, const Collider2D& b) const {
    const int la = a.gameObject().layer(), lb = b.gameObject().layer();
    // The matrix is symmetric, so the row of one layer is enough. Index and shift rely on layers
    // being 0 to 31.
    return (collides_[static_cast<size_t>(la)] >> lb) & 1u;
}

bool PhysicsWorld::AcceptsQuery(const Collider2D& c, uint32_t layerMask) const {
    // A trigger is turned away only while queriesHitTriggers is off.
    return (layerMask & LayerMask::Of(c.gameObject().layer())) && (Physics2D::queriesHitTriggers || !c.isTrigger_);
}

void PhysicsWorld::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return;
    // Called for both orders to keep the matrix symmetric: ignoring 4 and 5 clears bit 5 in row 4
    // and bit 4 in row 5.
    auto set = [&](int a, int b) {
        uint32_t& m = collides_[static_cast<size_t>(a)];
        m = ignore ? (m & ~LayerMask::Of(b)) : (m | LayerMask::Of(b));
    };
    set(layer1, layer2);
    set(layer2, layer1);
    // Existing contacts were let through under the old matrix; the next sync refilters them.
    refilter_ = true;
}

bool PhysicsWorld::GetIgnoreLayerCollision(int layer1, int layer2) const {
    if (layer1 < 0 || layer1 > 31 || layer2 < 0 || layer2 > 31) return false;
    return !((collides_[static_cast<size_t>(layer1)] >> layer2) & 1u);
}

Vector2 PhysicsWorld::gravity() const { return FromB2(world_.GetGravity()); }

void PhysicsWorld::SetGravity(Vector2 g) {
    world_.SetGravity(engine::ToB2(g));
    // Gravity does not act on sleeping bodies, so without waking they would stay put under the new
    // value.
    for (RigidBody2D* rb : bodies_)
        if (rb->body_ && rb->body_->GetType() == b2_dynamicBody) rb->body_->SetAwake(true);
}

// ---- Queries ----

namespace {
// The ray's unit direction and length, false when there is no ray to cast.
bool RayOf(Vector2 origin, Vector2 direction, float distance, Vector2& unit, float& length) {
    if (!std::isfinite(origin.x) || !std::isfinite(origin.y) || !std::isfinite(direction.x) ||
        !std::isfinite(direction.y))
        return false;
    unit = direction.normalized();
    // An infinite distance is cut to MaxRayDistance. NaN turns into 0 and is refused by the next
    // line, as zero and negative distances are.
    length = std::isnan(distance) ? 0.f : std::min(distance, Physics2D::MaxRayDistance);
    return unit.sqrMagnitude() > 0 && length > 0;
}
}  // namespace

RaycastHit2D PhysicsWorld::Raycast(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask) {
    if (Physics2D::autoSyncTransforms) SyncTransforms();
    Vector2 unit;
    float length;
    // A ray refused here is not recorded for debug drawing either.
    if (!RayOf(origin, direction, distance, unit, length)) return {};
    RayClosest cb;
    cb.world = this;
    cb.mask = layerMask;
    world_.RayCast(&cb, engine::ToB2(origin), engine::ToB2(origin + unit * length));
    // A fraction of 0.25 on a ray of length 8 is 2 units. On a miss the fraction is still 0, and
    // so is the distance.
    cb.hit.distance = cb.hit.fraction * length;
    RecordRay(origin, cb.hit ? cb.hit.point : origin + unit * length, static_cast<bool>(cb.hit));
    return cb.hit;
}

int PhysicsWorld::RaycastAll(Vector2 origin, Vector2 direction, float distance, uint32_t layerMask,
                             std::vector<RaycastHit2D>& out) {
    out.clear();
    if (Physics2D::autoSyncTransforms) SyncTransforms();
    Vector2 unit;
    float length;
    if (!RayOf(origin, direction, distance, unit, length)) return 0;
    RayAll cb;
    cb.world = this;
    cb.mask = layerMask;
    cb.out = &out;
    world_.RayCast(&cb, engine::ToB2(origin), engine::ToB2(origin + unit * length));
    // Sorted before repeats are dropped, so that the first entry of a collider is its nearest.
    std::sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) { return a.fraction < b.fraction; });
    // A collider of several pieces counts once, at its nearest hit.
    size_t kept = 0;
    // Compacts in place: kept never passes i, so no unread hit is overwritten. Hits A 0.2, B 0.3,
    // A 0.5 end as A 0.2, B 0.3.
    for (size_t i = 0; i < out.size(); ++i) {
        bool seen = false;
        for (size_t k = 0; k < kept && !seen; ++k) seen = out[k].collider == out[i].collider;
        if (seen) continue;
        out[kept] = out[i];
        out[kept].distance = out[kept].fraction * length;
        ++kept;
    }
    out.resize(kept);
    // Recorded at full length, since this ray does not stop at a hit.
    RecordRay(origin, origin + unit * length, !out.empty());
    return static_cast<int>(out.size());
}

int PhysicsWorld::OverlapCircleAll(Vector2 center, float radius, uint32_t layerMask, std::vector<Collider2D*>& out) {
    out.clear();
    if (Physics2D::autoSyncTransforms) SyncTransforms();
    // The negated comparison refuses zero and negative radii, so the box below has a positive
    // size.
    if (!std::isfinite(center.x) || !std::isfinite(center.y) || !std::isfinite(radius) || !(radius > 0)) return 0;
    CircleQuery cb;
    cb.world = this;
    cb.mask = layerMask;
    cb.circle.m_p = engine::ToB2(center);
    cb.circle.m_radius = radius;
    cb.out = &out;
    // The square around the circle. What lies only in its corners is sorted out by the overlap
    // test in CircleQuery.
    b2AABB box;
    box.lowerBound.Set(center.x - radius, center.y - radius);
    box.upperBound.Set(center.x + radius, center.y + radius);
    world_.QueryAABB(&cb, box);
    return static_cast<int>(out.size());
}

// ---- Debug drawing ----

void PhysicsWorld::RecordRay(Vector2 origin, Vector2 end, bool hit) {
    // A ring buffer: once kDebugRays are stored, the newest overwrites the oldest. rayCount_ holds
    // the total recorded, not the number stored.
    rays_[rayCount_ % kDebugRays] = {origin, end, hit, Time::frameCount};
    ++rayCount_;
}

void PhysicsWorld::ForEachRay(const std::function<void(const DebugRay&)>& f) const {
    // Walks from the oldest ray kept to the newest. With kDebugRays + 3 recorded, the first three
    // are gone and the walk begins at index 3.
    const size_t first = rayCount_ > kDebugRays ? rayCount_ - kDebugRays : 0;
    for (size_t i = first; i < rayCount_; ++i) f(rays_[i % kDebugRays]);
}

void PhysicsWorld::ForEachCollider(const std::function<void(const ColliderDebugShape&)>& f) const {
    for (const Collider2D* c : colliders_)
        for (const b2Fixture* fx : c->fixtures_) {
            // Shape points are local to the body and already scaled, so this transform alone
            // brings them to world space.
            const b2Transform& xf = fx->GetBody()->GetTransform();
            ColliderDebugShape s;
            s.collider = c;
            s.isTrigger = fx->IsSensor();
            switch (fx->GetType()) {
                case b2Shape::e_circle: {
                    const auto* circle = static_cast<const b2CircleShape*>(fx->GetShape());
                    s.kind = ColliderDebugShape::Kind::Circle;
                    s.center = FromB2(b2Mul(xf, circle->m_p));
                    s.radius = circle->m_radius;
                    break;
                }
                case b2Shape::e_polygon: {
                    const auto* poly = static_cast<const b2PolygonShape*>(fx->GetShape());
                    s.kind = ColliderDebugShape::Kind::Polygon;
                    s.count = poly->m_count;
                    for (int i = 0; i < poly->m_count; ++i)
                        s.points[static_cast<size_t>(i)] = FromB2(b2Mul(xf, poly->m_vertices[i]));
                    break;
                }
                case b2Shape::e_edge: {
                    const auto* edge = static_cast<const b2EdgeShape*>(fx->GetShape());
                    s.kind = ColliderDebugShape::Kind::Edge;
                    s.count = 2;
                    s.points[0] = FromB2(b2Mul(xf, edge->m_vertex1));
                    s.points[1] = FromB2(b2Mul(xf, edge->m_vertex2));
                    break;
                }
                // Goes on with the next fixture, so f is not called with a shape that was never
                // filled in.
                default: continue;
            }
            f(s);
        }
}

}  // namespace engine
