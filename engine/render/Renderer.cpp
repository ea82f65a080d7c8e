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

Renderer::Renderer() : creation_(registry().next++) { registry().renderers.push_back(this); }

Renderer::~Renderer() {
    auto& list = registry().renderers;
    auto it = std::find(list.begin(), list.end(), this);
    if (it != list.end()) {
        *it = nullptr;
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
    std::erase(registry().renderers, nullptr);
    registry().holes = false;
}

}  // namespace engine
