/*
 * Keeps a process-wide registry of renderers in creation order, with a flag byte beside each
 * pointer. A renderer adds itself on construction and leaves a null slot on destruction, so
 * indexes stay valid until Compact closes the gaps. Both vectors must keep the same length and
 * order, since slot_ indexes both.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstdint>

namespace engine {
namespace {
struct Registry {
    std::vector<Renderer*> renderers;
    std::vector<uint8_t> flags;  // Renderer::Flag bits of each of renderers, 0 for a null slot
    uint64_t next = 0;
    // The lowest null slot, or SIZE_MAX when there is none, which lets Compact return at once.
    size_t firstHole = SIZE_MAX;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Renderer::Renderer() : creation_(registry().next++), slot_(registry().renderers.size()) {
    registry().renderers.push_back(this);
    registry().flags.push_back(0);
}

Renderer::~Renderer() {
    Registry& r = registry();
    if (slot_ < r.renderers.size() && r.renderers[slot_] == this) {
        r.renderers[slot_] = nullptr;
        r.flags[slot_] = 0;
        r.firstHole = std::min(r.firstHole, slot_);
    }
}

bool Renderer::GetWorldBounds(Rect& out) const {
    out = {-1e30f, -1e30f, 2e30f, 2e30f};
    return true;
}

bool Renderer::isVisible() const { return (registry().flags[slot_] & kVisible) != 0; }

void Renderer::LiveChanged(bool live) {
    uint8_t& f = registry().flags[slot_];
    // Changes the live bit alone; the visible bit keeps its value.
    f = live ? (f | kLive) : (f & ~kLive);
}

const std::vector<Renderer*>& Renderer::All() { return registry().renderers; }
std::vector<uint8_t>& Renderer::Flags() { return registry().flags; }

void Renderer::Compact() {
    Registry& r = registry();
    if (r.firstHole >= r.renderers.size()) return;
    // Only what stands behind the first hole moves: a leaving level is among the newest renderers.
    size_t kept = r.firstHole;
    // With holes at 1 and 3 of five slots, 2 moves to 1 and 4 to 2, leaving three.
    for (size_t i = r.firstHole; i < r.renderers.size(); ++i) {
        Renderer* x = r.renderers[i];
        if (!x) continue;
        x->slot_ = kept;
        r.renderers[kept] = x;
        r.flags[kept] = r.flags[i];
        ++kept;
    }
    r.renderers.resize(kept);
    r.flags.resize(kept);
    r.firstHole = SIZE_MAX;
}

}  // namespace engine
