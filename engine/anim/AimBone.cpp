/*
 * Finds the local rotation that points one bone's x axis at a target and blends it into the
 * current pose. Apply refreshes the world transforms first; ApplyPosed relies on the caller having
 * done so.
 */
#include "engine/anim/AimBone.h"

#include <cmath>

namespace engine {

void AimBone::Apply(Skeleton& skeleton, Vector2 target) const {
    if (bone < 0 || static_cast<size_t>(bone) >= skeleton.bones().size() || Mathf::Clamp01(weight) <= 0) return;
    skeleton.UpdateWorldTransform();
    ApplyPosed(skeleton, target);
}

void AimBone::ApplyPosed(Skeleton& skeleton, Vector2 target) const {
    auto& bones = skeleton.bones();
    float w = Mathf::Clamp01(weight);
    if (bone < 0 || static_cast<size_t>(bone) >= bones.size() || w <= 0) return;
    Bone& b = bones[static_cast<size_t>(bone)];
    Vector2 toTarget = target - b.worldPosition();
    if (toTarget.sqrMagnitude() < 1e-10f) return;
    // The direction in the parent's space (mirrored or rotated parents included).
    Vector2 local = toTarget;
    if (b.parent) {
        Transform::Affine inv = b.parent->world.Inverse();
        local = {inv.a * toTarget.x + inv.c * toTarget.y, inv.b * toTarget.x + inv.d * toTarget.y};
    }
    float aimed = std::atan2(local.y, local.x) * kRad2Deg;
    // A negative scaleX makes the x axis point backwards, so half a turn is added: a target at 30
    // degrees needs a rotation of 210.
    if (b.scaleX < 0) aimed += 180;
    b.rotation += Mathf::DeltaAngle(b.rotation, aimed) * w;
    skeleton.UpdateWorldTransform(bone);
}

}  // namespace engine
