/*
 * Turns Box2D's contact callbacks into enter events that are delivered after the step.
 * BeginContact() and AddTrigger() fill one buffer, each event with an order number; CloseStep()
 * then sorts it if needed and ages the carry-overs, and Dispatch() tells both sides and empties
 * it. Events hold weak references and liveness is checked again between calls, because a reply may
 * deactivate or destroy either collider.
 */
#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/physics/TriggerScanner.h"

namespace engine {
namespace {
// A reply may have deactivated it, or destroyed it or an ancestor (destroys wait for the frame's end).
bool Live(const Collider2D* c) {
    if (!c || !c->isActiveAndEnabled()) return false;
    for (const Transform* t = &c->transform(); t; t = t->parent())
        if (t->gameObject().isDestroyed()) return false;
    return true;
}

b2Vec2 PointVelocity(const b2Body* b, const b2Vec2& p) { return b->GetLinearVelocityFromWorldPoint(p); }

// Whether the two colliders already touch through another pair of their pieces.
bool AlreadyTouching(const b2Contact* contact, const Collider2D* a, const Collider2D* b) {
    // A contact between the two colliders is listed on both bodies, so walking the list of one is
    // enough.
    for (const b2ContactEdge* e = contact->GetFixtureA()->GetBody()->GetContactList(); e; e = e->next) {
        const b2Contact* c = e->contact;
        if (c == contact || !c->IsTouching()) continue;
        const Collider2D* x = ColliderOf(c->GetFixtureA());
        const Collider2D* y = ColliderOf(c->GetFixtureB());
        if ((x == a && y == b) || (x == b && y == a)) return true;
    }
    return false;
}
}  // namespace

ContactRecorder::ContactRecorder(TriggerScanner& scanner) : scanner_(scanner) {
    events_.reserve(512);
    carryOver_.reserve(32);
}

void ContactRecorder::BeginContact(b2Contact* contact) {
    b2Fixture* fa = contact->GetFixtureA();
    b2Fixture* fb = contact->GetFixtureB();
    Collider2D* a = ColliderOf(fa);
    Collider2D* b = ColliderOf(fb);
    if (!a || !b || a == b) return;
    // Taken before the early returns, so a waypoint is noted even when no event follows. With
    // three events buffered it is 3, the place the next event takes.
    const double order = nextOrder();
    for (Collider2D* c : {a, b})
        if (c->attached_ && c->attached_->sweepIndex_ >= 0)
            scanner_.NoteWaypoint(c->attached_->sweepIndex_, c->attached_->body_->GetPosition(), order);
    // Colliders with one fixture each skip the walk through the contacts. For a carried-over pair
    // the first piece uses up the carry-over, and further pieces stop here.
    if ((a->fixtures_.size() > 1 || b->fixtures_.size() > 1) && AlreadyTouching(contact, a, b)) return;
    if (TakeCarryOver(ColliderPair::Of(a, b))) return;

    Event e;
    e.a = a;
    e.b = b;
    e.trigger = fa->IsSensor() || fb->IsSensor();
    e.order = order;
    if (!e.trigger) {
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // At least 1, so the division below is never by zero. Touching points (0, 0) and (2, 0)
        // give (1, 0).
        const int n = std::max(1, contact->GetManifold()->pointCount);
        b2Vec2 p(0, 0);
        for (int i = 0; i < n; ++i) p += wm.points[i];
        p *= 1.f / static_cast<float>(n);
        e.point = FromB2(p);
        e.normal = FromB2(wm.normal);
        e.relativeVelocity = FromB2(PointVelocity(fb->GetBody(), p) - PointVelocity(fa->GetBody(), p));
    }
    events_.push_back(std::move(e));
}

void ContactRecorder::AddTrigger(Collider2D& a, Collider2D& b, double order) {
    // Contact begins arrive in rising order, so only a scanned trigger can call for a sort. One
    // with order 0.5 ends up between the begins numbered 0 and 1.
    if (!events_.empty() && order < events_.back().order) unsorted_ = true;
    Event e;
    e.a = &a;
    e.b = &b;
    e.trigger = true;
    e.order = order;
    events_.push_back(std::move(e));
}

void ContactRecorder::CarryOver(ColliderPair p) {
    for (Carried& c : carryOver_)
        if (c.pair == p) {
            // A pair carried over again restarts its count instead of getting a second entry,
            // which would swallow one more begin.
            c.steps = 0;
            return;
        }
    carryOver_.push_back({p, 0});
}

bool ContactRecorder::TakeCarryOver(ColliderPair p) {
    for (size_t i = 0; i < carryOver_.size(); ++i)
        if (carryOver_[i].pair == p) {
            carryOver_.erase(carryOver_.begin() + static_cast<long>(i));
            return true;
        }
    return false;
}

void ContactRecorder::CloseStep() {
    if (unsorted_)
        std::sort(events_.begin(), events_.end(), [](const Event& x, const Event& y) { return x.order < y.order; });
    unsorted_ = false;
    // The count goes up at each close and the entry goes at 2, so a pair carried over before a
    // step still covers that step and the next.
    std::erase_if(carryOver_, [](Carried& c) { return ++c.steps >= 2; });
}

void ContactRecorder::Forget(const Collider2D& c) {
    std::erase_if(carryOver_, [&](const Carried& k) { return k.pair.Has(&c); });
}

void ContactRecorder::Dispatch() {
    for (size_t i = 0; i < events_.size(); ++i) {
        const Event& e = events_[i];
        Collider2D* a = e.a.get();
        Collider2D* b = e.b.get();
        if (!Live(a) || !Live(b)) continue;
        Deliver(*a, *b, e, true);
        // Checked again because the first side's reply may have ended either collider; the second
        // side is then not told.
        if (Live(a) && Live(b)) Deliver(*b, *a, e, false);
    }
    events_.clear();
}

void ContactRecorder::Deliver(Collider2D& self, Collider2D& other, const Event& e, bool selfIsA) {
    Collision2D collision;
    if (!e.trigger) {
        collision.collider = &other;
        collision.otherCollider = &self;
        collision.rigidbody = other.attachedRigidbody();
        collision.otherRigidbody = self.attachedRigidbody();
        collision.point = e.point;
        // Box2D's normal points from a to b; ours from the incoming collider to the receiver.
        collision.normal = selfIsA ? -e.normal : e.normal;
        // Recorded as b minus a, which is already incoming minus own when a receives. With a at
        // rest and b moving at (-3, 0), a is told (-3, 0) and b is told (3, 0).
        collision.relativeVelocity = selfIsA ? e.relativeVelocity : -e.relativeVelocity;
    }
    GameObject* receivers[2] = {&self.gameObject(), nullptr};
    // The body's object hears of it too, unless it is the collider's own object, which would
    // otherwise be told twice.
    if (RigidBody2D* rb = self.attachedRigidbody(); rb && &rb->gameObject() != receivers[0])
        receivers[1] = &rb->gameObject();
    for (GameObject* obj : receivers) {
        if (!obj) continue;
        // The count is fixed up front, so components added by a reply are not called for this
        // event; the second bound covers a list that shrank.
        const size_t n = obj->components().size();
        for (size_t i = 0; i < n && i < obj->components().size(); ++i) {
            if (!Live(&self) || !Live(&other)) return;
            Component* c = obj->components()[i].get();
            if (!c->isActiveAndEnabled() || obj->isDestroyed()) continue;
            if (e.trigger) c->OnTriggerEnter2D(other);
            else c->OnCollisionEnter2D(collision);
        }
    }
}

}  // namespace engine
