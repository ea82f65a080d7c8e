#pragma once
// Turns one bone (the shoulders of an arm chain) so that its x axis points at a target, blended over
// the animated pose: weight 0 keeps the animation's rotation, 1 aims fully, in between the rotation
// is interpolated linearly along the shorter way. Applied after the animation, before drawing.
#include "engine/anim/Skeleton.h"

namespace engine {

struct AimBone {
    int bone = -1;     // index into the skeleton's bones; -1 aims nothing
    float weight = 0;  // 0..1

    // `target` is in skeleton space. Updates the skeleton's world transforms.
    void Apply(Skeleton& skeleton, Vector2 target) const;
    // The same on a skeleton whose world transforms are current (just updated from its local pose).
    void ApplyPosed(Skeleton& skeleton, Vector2 target) const;
};

}  // namespace engine
