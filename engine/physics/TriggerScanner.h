#pragma once
// The trigger begins Box2D does not make (engine-internal):
//  - kinematic bodies against static and kinematic colliders: Box2D makes no contact between two
//    non-dynamic bodies, yet a kinematic hero must enter triggers. Overlaps are kept from step to
//    step; a pair enters once, and again after it has stopped overlapping.
//  - bullets against triggers they pass through within one step (sensors get no swept test in
//    Box2D). The path is the straight line between the start, the points where the bullet hit
//    something on the way, and the end; a trigger touched at the start or the end is Box2D's. The
//    triggers are taken where they are at the end of the step (they move little against a bullet).
#include <box2d/box2d.h>

#include <cstdint>
#include <vector>

#include "engine/physics/ColliderPair.h"

namespace engine {

class Collider2D;
class ContactRecorder;
class PhysicsWorld;
class RigidBody2D;

class TriggerScanner {
public:
    // The lists are reserved for a busy scene, so that a step with more bullets or hits than any
    // before it does not allocate.
    explicit TriggerScanner(PhysicsWorld& world) : world_(world) {
        sweeps_.reserve(64);
        waypoints_.reserve(256);
        overlaps_.reserve(64);
        scratch_.reserve(64);
        crossed_.reserve(64);
        found_.reserve(64);
        sensors_.reserve(kScannedSensors);
        byLeft_.reserve(kScannedSensors);
        lefts_.reserve(kScannedSensors);
        hits_.reserve(kScannedSensors);
    }
    void SetRecorder(ContactRecorder* r) { contacts_ = r; }

    // Before the step: remembers where the bullets start.
    void BeginStep(const std::vector<RigidBody2D*>& bodies);
    // During the step: a bullet hit something at `position` (ignored when it has not moved yet).
    void NoteWaypoint(int sweep, b2Vec2 position, double order);
    // After the step: both scans, begins to the recorder.
    void EndStep(const std::vector<RigidBody2D*>& bodies);

    void Forget(const Collider2D& c);
    // A fixture was made or destroyed, a collider came or went, or a trigger flag changed: the list of
    // sensors is gathered again before the next bullet scan.
    void SensorsChanged() { sensorsStale_ = true; }
    // Hands the known overlaps of `c` to the recorder as carry-overs.
    void CarryOverPairsOf(const Collider2D& c);

private:
    struct Sweep {
        RigidBody2D* body;
        b2Transform start;
    };
    struct Waypoint {
        int sweep;
        b2Vec2 position;
        double order;
    };
    struct Query : b2QueryCallback {
        std::vector<b2Fixture*>* out = nullptr;
        bool ReportFixture(b2Fixture* f) override {
            out->push_back(f);
            return true;
        }
    };
    void ScanKinematic(const std::vector<RigidBody2D*>& bodies);
    void ScanBullet(const Sweep& s, int index);
    void SweepSegment(RigidBody2D& rb, const b2Transform& from, const b2Transform& to, const b2Transform& start,
                      const b2Transform& end, double order);

    // Triggers a non-trigger bullet may cross: with few of them, each segment tests their boxes in a list
    // rather than walking the world's tree, which holds every body too; only those whose left edge lies in
    // reach of the segment's box, found by a search in the list sorted by left edge.
    static constexpr size_t kScannedSensors = 128;
    void GatherSensors();
    void FindAlong(const b2Fixture& f, const b2AABB& swept);

    PhysicsWorld& world_;
    ContactRecorder* contacts_ = nullptr;
    struct SensorBox {
        b2Fixture* fixture;
        int child;
        b2AABB box;  // Box2D's box of that child of its shape at the end of this step
    };
    std::vector<SensorBox> sensors_;  // in the order of the world's colliders, which is the order found
    std::vector<uint16_t> byLeft_;    // indices into sensors_ by left edge
    std::vector<float> lefts_;        // the left edges in that order
    float widest_ = 0;                // the widest box, with room for round-off
    std::vector<uint16_t> hits_;
    bool sensorsListed_ = false;  // sensors_ holds every sensor fixture
    bool sensorsStale_ = true;
    std::vector<Sweep> sweeps_;
    std::vector<Waypoint> waypoints_;
    std::vector<ColliderPair> overlaps_, scratch_, crossed_;
    std::vector<b2Fixture*> found_;
    Query query_;
};

}  // namespace engine
