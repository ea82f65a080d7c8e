#pragma once
// Keeps a gun holder on a bone of the hero's figure, posed after every skeleton update. The holder's
// right axis is the barrel's direction as the figure faces right; on a mirrored figure it is that
// direction mirrored back (so the barrel points along -right) and the holder's x scale is -1, so its
// children (the muzzle at the barrel's tip) land where the drawn gun is.
#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

class GunFollower : public engine::Component {
public:
    engine::Weak<engine::SkeletonAnimation> figure;
    std::string boneName = "gun";

    void Start() override;
    void OnDestroy() override;
    // Poses the holder from the figure now.
    void Follow();

private:
    int bone_ = -1;
    uint32_t token_ = 0;
};
