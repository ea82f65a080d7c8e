#include "engine/render/Renderer.h"

#include <algorithm>

namespace engine {
namespace {
struct Registry {
    std::vector<Renderer*> renderers;
    uint64_t next = 0;
    bool holes = false;
};
Registry& registry() {
    static Registry r;
    return r;
}
}  // namespace

Renderer::Renderer() : creation_(registry().next++), slot_(registry().renderers.size()) {
    registry().renderers.push_back(this);
}

Renderer::~Renderer() {
    auto& list = registry().renderers;
    if (slot_ < list.size() && list[slot_] == this) {
        list[slot_] = nullptr;
        registry().holes = true;
    }
}

bool Renderer::GetWorldBounds(Rect& out) const {
    out = {-1e30f, -1e30f, 2e30f, 2e30f};
    return true;
}

const std::vector<Renderer*>& Renderer::All() { return registry().renderers; }

void Renderer::Compact() {
    if (!registry().holes) return;
    auto& list = registry().renderers;
    std::erase(list, nullptr);
    for (size_t i = 0; i < list.size(); ++i) list[i]->slot_ = i;
    registry().holes = false;
}

}  // namespace engine
