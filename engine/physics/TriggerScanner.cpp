/*
 * Finds the trigger entries Box2D does not report: kinematic bodies against static and kinematic
 * ones, and bullets that pass right through a trigger within one step. BeginStep notes where each
 * awake bullet starts, NoteWaypoint adds the points where its path bends, and EndStep, after the
 * solver, compares the kinematic overlaps with the last step's and sweeps each bullet along its
 * path. Finds go to the ContactRecorder with an order number that places them among the other
 * contacts. Sweeps and waypoints last one step, while overlaps_ lasts from step to step and must
 * be cleared of colliders that go away.
 */
#include "engine/physics/TriggerScanner.h"

#include <box2d/b2_distance.h>

#include <algorithm>
#include <cmath>

#include "engine/physics/Box2DConvert.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody2D.h"

namespace engine {

void TriggerScanner::BeginStep(const std::vector<RigidBody2D*>& bodies) {
    sweeps_.clear();
    waypoints_.clear();
    for (RigidBody2D* rb : bodies) {
        // Reset for every body, so one that is not swept this step has no stale index into
        // sweeps_.
        rb->sweepIndex_ = -1;
        b2Body* b = rb->body_;
        if (!rb->bullet_ || !b || b->GetType() != b2_dynamicBody || !b->IsEnabled() || !b->IsAwake()) continue;
        rb->sweepIndex_ = static_cast<int>(sweeps_.size());
        sweeps_.push_back({rb, b->GetTransform()});
    }
}

// Bullets share one waypoint list, and ScanBullet follows it in the order of these calls, so they
// must come in path order.
void TriggerScanner::NoteWaypoint(int sweep, b2Vec2 position, double order) {
    if (sweep < 0 || static_cast<size_t>(sweep) >= sweeps_.size()) return;
    const b2Vec2 start = sweeps_[static_cast<size_t>(sweep)].start.p;
    if (position.x == start.x && position.y == start.y) return;  // not moved: before the solver ran
    waypoints_.push_back({sweep, position, order});
}

void TriggerScanner::GatherSensors() {
    // The list of fixtures is rebuilt only when marked stale; the boxes and their order are
    // refreshed on each call.
    if (sensorsStale_) {
        sensorsStale_ = false;
        sensors_.clear();
        byLeft_.clear();
        sensorsListed_ = true;
        for (const Collider2D* c : world_.colliders()) {
            if (!c->isTrigger_) continue;  // its fixtures are sensors exactly when it is a trigger
            for (b2Fixture* f : c->fixtures_) {
                if (!f->IsSensor()) continue;
                const int children = f->GetShape()->GetChildCount();
                for (int i = 0; i < children; ++i) {
                    // The half-filled list left by this return is not read, because sensorsListed_
                    // sends FindAlong to the tree until the next rebuild. Indices are uint16_t, so
                    // the limit must not exceed 65536.
                    if (sensors_.size() == kScannedSensors) {
                        sensorsListed_ = false;  // too many: the tree is quicker
                        return;
                    }
                    byLeft_.push_back(static_cast<uint16_t>(sensors_.size()));
                    sensors_.push_back({f, i, {}});
                }
            }
        }
    }
    if (!sensorsListed_) return;
    // The boxes where this step left them, and the order by left edge (kept from the last step unless
    // something moved past another).
    widest_ = 0;
    // Emptied before the finite check: after an early return its size differs from that of
    // sensors_, which tells FindAlong that there is no order.
    lefts_.clear();
    bool finite = true;
    for (SensorBox& s : sensors_) {
        s.box = s.fixture->GetAABB(s.child);
        finite = finite && std::isfinite(s.box.lowerBound.x) && std::isfinite(s.box.upperBound.x);
        widest_ = std::max(widest_, s.box.upperBound.x - s.box.lowerBound.x);
    }
    if (!finite) return;  // no order: FindAlong scans them all
    widest_ += b2_linearSlop;
    auto before = [this](uint16_t a, uint16_t b) {
        const float la = sensors_[a].box.lowerBound.x, lb = sensors_[b].box.lowerBound.x;
        // Equal edges fall back to the index, so the order is total and the is_sorted check stays
        // stable between steps.
        return la < lb || (la == lb && a < b);
    };
    if (!std::is_sorted(byLeft_.begin(), byLeft_.end(), before)) std::sort(byLeft_.begin(), byLeft_.end(), before);
    for (uint16_t i : byLeft_) lefts_.push_back(sensors_[i].box.lowerBound.x);
}

void TriggerScanner::FindAlong(const b2Fixture& f, const b2AABB& swept) {
    found_.clear();
    // A solid fixture can only trigger sensors, so the sensor list is enough for it. A sensor
    // fixture can also meet solid ones, which only the tree holds.
    if (!f.IsSensor() && sensorsListed_) {
        // The boxes the tree would test, in the list's order; a fixture is found once, however many of its
        // children overlap. A box starting further left than the widest one reaches cannot touch.
        hits_.clear();
        if (lefts_.size() == sensors_.size()) {
            // Round-off in the reach errs on the wide side: a box too many is tested, none is missed.
            const float reach = widest_ + std::fabs(swept.lowerBound.x) * 1e-6f;
            // With a widest box of 2 and a sweep from x = 10 to 13, only boxes whose left edge
            // lies between about 8 and 13 are tested.
            const auto first = std::lower_bound(lefts_.begin(), lefts_.end(), swept.lowerBound.x - reach);
            const auto last = std::upper_bound(first, lefts_.end(), swept.upperBound.x);
            for (auto it = first; it != last; ++it) {
                const uint16_t i = byLeft_[static_cast<size_t>(it - lefts_.begin())];
                if (b2TestOverlap(sensors_[i].box, swept)) hits_.push_back(i);
            }
            // Back in list order, the children of one fixture are neighbours again, so comparing
            // with found_.back() is enough to drop repeats.
            std::sort(hits_.begin(), hits_.end());
        } else {
            for (size_t i = 0; i < sensors_.size(); ++i)
                if (b2TestOverlap(sensors_[i].box, swept)) hits_.push_back(static_cast<uint16_t>(i));
        }
        for (uint16_t i : hits_)
            if (found_.empty() || found_.back() != sensors_[i].fixture) found_.push_back(sensors_[i].fixture);
        return;
    }
    query_.out = &found_;
    world_.box2d().QueryAABB(&query_, swept);
}

void TriggerScanner::EndStep(const std::vector<RigidBody2D*>& bodies) {
    ScanKinematic(bodies);
    crossed_.clear();
    // Runs once for all bullets and after the step, so the boxes are those of the sensors' final
    // places.
    if (!sweeps_.empty()) GatherSensors();
    for (size_t i = 0; i < sweeps_.size(); ++i) {
        ScanBullet(sweeps_[i], static_cast<int>(i));
        sweeps_[i].body->sweepIndex_ = -1;
    }
    sweeps_.clear();
    waypoints_.clear();
}

// Collects every pair that overlaps now into scratch_, reports those that are new, then keeps the
// set for the next step.
void TriggerScanner::ScanKinematic(const std::vector<RigidBody2D*>& bodies) {
    scratch_.clear();
    b2World& world = world_.box2d();
    for (RigidBody2D* rb : bodies) {
        b2Body* body = rb->body_;
        if (!body || body->GetType() != b2_kinematicBody || !body->IsEnabled()) continue;
        for (Collider2D* c : rb->colliders_)
            for (b2Fixture* f : c->fixtures_) {
                found_.clear();
                query_.out = &found_;
                world.QueryAABB(&query_, f->GetAABB(0));
                for (b2Fixture* g : found_) {
                    b2Body* other = g->GetBody();
                    if (other == body || other->GetType() == b2_dynamicBody) continue;  // Box2D's own
                    if (!f->IsSensor() && !g->IsSensor()) continue;
                    Collider2D* d = ColliderOf(g);
                    if (d == c || !world_.ShouldCollide(*c, *d)) continue;
                    // The query compares boxes only, so the shapes themselves are tested before
                    // the pair counts.
                    if (b2TestOverlap(f->GetShape(), 0, g->GetShape(), 0, body->GetTransform(), other->GetTransform()))
                        scratch_.push_back(ColliderPair::Of(c, d));
                }
            }
    }
    // Two kinematic bodies find their overlap from both sides, and a collider may have several
    // fixtures, so repeats are removed. The sorted order is also what the binary search needs next
    // step.
    std::sort(scratch_.begin(), scratch_.end());
    scratch_.erase(std::unique(scratch_.begin(), scratch_.end()), scratch_.end());
    double order = contacts_->nextOrder();
    for (const ColliderPair& p : scratch_) {
        // A pair that overlapped last step, or was carried over from a rebuilt collider, is not
        // entered again.
        if (std::binary_search(overlaps_.begin(), overlaps_.end(), p) || contacts_->TakeCarryOver(p)) continue;
        contacts_->AddTrigger(*p.a, *p.b, order);
        order += 1;
    }
    // Carried-over pairs are kept too, while a pair that has parted drops out and can be entered
    // again later.
    overlaps_.swap(scratch_);
}

void TriggerScanner::ScanBullet(const Sweep& s, int index) {
    b2Body* body = s.body->body_;
    if (!body) return;
    const b2Transform end = body->GetTransform();
    b2Transform from = s.start;
    for (const Waypoint& w : waypoints_) {
        if (w.sweep != index) continue;
        // A waypoint records only a position, so the bullet's final rotation stands in for the one
        // it had there.
        b2Transform to(w.position, end.q);
        SweepSegment(*s.body, from, to, s.start, end, w.order);
        from = to;
    }
    // The last stretch, or the whole path when nothing bent it, ends after all contacts recorded
    // so far.
    SweepSegment(*s.body, from, end, s.start, end, contacts_->nextOrder());
}

void TriggerScanner::SweepSegment(RigidBody2D& rb, const b2Transform& from, const b2Transform& to,
                                  const b2Transform& start, const b2Transform& end, double order) {
    const b2Vec2 travel = to.p - from.p;
    if (travel.LengthSquared() < b2_linearSlop * b2_linearSlop) return;
    for (Collider2D* c : rb.colliders_)
        for (b2Fixture* f : c->fixtures_) {
            const b2Shape* shape = f->GetShape();
            b2AABB a, b;
            shape->ComputeAABB(&a, from, 0);
            shape->ComputeAABB(&b, to, 0);
            a.Combine(b);
            FindAlong(*f, a);
            for (b2Fixture* g : found_) {
                if (g->GetBody() == rb.body_ || (!f->IsSensor() && !g->IsSensor())) continue;
                Collider2D* d = ColliderOf(g);
                if (d == c || !world_.ShouldCollide(*c, *d)) continue;
                const ColliderPair pair = ColliderPair::Of(c, d);
                // crossed_ lasts for the whole step, so a bullet that bounces back through a
                // trigger enters it once.
                if (std::find(crossed_.begin(), crossed_.end(), pair) != crossed_.end()) continue;
                const b2Transform& xg = g->GetBody()->GetTransform();
                // Tested at the ends of the whole step, not of this segment: an overlap there is
                // left to Box2D's own contacts, and only triggers flown right through remain.
                if (b2TestOverlap(shape, 0, g->GetShape(), 0, start, xg) ||
                    b2TestOverlap(shape, 0, g->GetShape(), 0, end, xg))
                    continue;
                // The other fixture stands still as A while the bullet's shape moves by `travel`
                // as B without turning; lambda is the fraction of the segment covered at the hit.
                b2ShapeCastInput in;
                in.proxyA.Set(g->GetShape(), 0);
                in.proxyB.Set(shape, 0);
                in.transformA = xg;
                in.transformB = from;
                in.translationB = travel;
                b2ShapeCastOutput out;
                if (!b2ShapeCast(&out, &in) || out.lambda > 1.f) continue;
                // With order 5, hits at lambda 0, 0.25 and 1 get 4.1, 4.3 and 4.9: after 4, before
                // 5, and sorted along the segment.
                crossed_.push_back(pair);
                // Before the hit that ended this segment, in the order of the path.
                contacts_->AddTrigger(*c, *d, order - 0.9 + 0.8 * static_cast<double>(out.lambda));
            }
        }
}

// The pairs hold plain pointers, so they must go before the collider does; otherwise a new one at
// the same address could pass as already overlapping. Erasing keeps overlaps_ sorted.
void TriggerScanner::Forget(const Collider2D& c) {
    std::erase_if(overlaps_, [&](const ColliderPair& p) { return p.Has(&c); });
    std::erase_if(crossed_, [&](const ColliderPair& p) { return p.Has(&c); });
}

// Must run before Forget, which erases the pairs read here. ScanKinematic takes them back through
// TakeCarryOver, so a rebuilt collider does not enter its triggers twice.
void TriggerScanner::CarryOverPairsOf(const Collider2D& c) {
    for (const ColliderPair& p : overlaps_)
        if (p.Has(&c)) contacts_->CarryOver(p);
}

}  // namespace engine
