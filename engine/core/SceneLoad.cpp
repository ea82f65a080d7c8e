/*
 * Maps the index of the next load step onto 0 to 0.9: index 2 of 4 gives 0.45.
 */
#include "engine/core/SceneLoad.h"

namespace engine {

float SceneLoadOperation::progress() const {
    if (done_) return 1.f;
    size_t total = recipe_.loadSteps.size();
    if (total == 0 || next_ >= total) return 0.9f;
    return 0.9f * static_cast<float>(next_) / static_cast<float>(total);
}

}  // namespace engine
