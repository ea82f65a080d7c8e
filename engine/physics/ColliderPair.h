#pragma once
// Two colliders in a fixed order, as the contact bookkeeping keys them.
#include <functional>

namespace engine {

class Collider2D;

struct ColliderPair {
    Collider2D* a = nullptr;
    Collider2D* b = nullptr;

    static ColliderPair Of(Collider2D* x, Collider2D* y) {
        return std::less<Collider2D*>{}(x, y) ? ColliderPair{x, y} : ColliderPair{y, x};
    }
    bool Has(const Collider2D* c) const { return a == c || b == c; }
    bool operator==(const ColliderPair&) const = default;
    bool operator<(const ColliderPair& o) const {
        std::less<Collider2D*> less;
        return a != o.a ? less(a, o.a) : less(b, o.b);
    }
};

}  // namespace engine
