#pragma once
// Collects contact begins while Box2D steps and delivers them after it (engine-internal).
#include <box2d/box2d.h>

#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/physics/ColliderPair.h"

namespace engine {

class Collider2D;
class TriggerScanner;

class ContactRecorder : public b2ContactListener {
public:
    explicit ContactRecorder(TriggerScanner& scanner);

    /// Called by Box2D inside the step: records, never touches the world.
    void BeginContact(b2Contact* contact) override;

    // A trigger begin found by our own scans; `order` places it among this step's begins.
    void AddTrigger(Collider2D& a, Collider2D& b, double order);
    double nextOrder() const { return static_cast<double>(events_.size()); }

    // A pair that touched before a rebuild or a body type change: not entered again when Box2D or
    // our scans find it again within the next two steps (a remade contact begins a step late).
    void CarryOver(ColliderPair p);
    // True once for a carried-over pair.
    bool TakeCarryOver(ColliderPair p);
    // After the step's scans: puts the begins in order and ends the carry-overs.
    void CloseStep();
    // Delivers the step's begins and empties the buffer.
    void Dispatch();
    void Forget(const Collider2D& c);

private:
    struct Event {
        Weak<Collider2D> a, b;
        bool trigger = false;
        Vector2 point{}, normal{}, relativeVelocity{};  // normal from a to b, velocity of b minus a
        double order = 0;
    };
    void Deliver(Collider2D& self, Collider2D& other, const Event& e, bool selfIsA);

    TriggerScanner& scanner_;
    std::vector<Event> events_;
    struct Carried {
        ColliderPair pair;
        int steps = 0;  // steps closed since it was carried over
    };
    std::vector<Carried> carryOver_;
    bool unsorted_ = false;
};

}  // namespace engine
