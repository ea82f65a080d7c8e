/*
 * Subscribes to the figure's update event and, on each update, copies the world pose of one bone
 * onto this object, from Start until OnDestroy removes the handler.
 */
#include "game/player/GunFollower.h"

#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"

void GunFollower::Start() {
    engine::SkeletonAnimation* f = figure.get();
    // A nonzero token means already subscribed, so a second Start adds no second handler.
    if (!f || token_) return;
    token_ = f->onUpdated.Add([this](engine::SkeletonAnimation&) { Follow(); });
}

void GunFollower::OnDestroy() {
    if (engine::SkeletonAnimation* f = figure.get(); f && token_) f->onUpdated.Remove(token_);
    token_ = 0;
}

void GunFollower::Follow() {
    engine::SkeletonAnimation* f = figure.get();
    if (!f) return;
    // The bone is looked up by name until it is found, then by index; a later change of boneName
    // has no effect.
    if (bone_ < 0) {
        engine::Bone* b = f->skeleton().FindBone(boneName);
        if (!b) return;
        bone_ = f->skeleton().BoneIndex(*b);
    }
    const engine::Transform::Affine w = f->BoneToWorld(f->skeleton().bones()[static_cast<size_t>(bone_)]);
    // A negative determinant means a mirrored pose: a = -1, b = 0, d = 1 gives -1, so the axis
    // turns back to (1, 0), the angle is 0 and the x scale becomes negative.
    const bool mirrored = w.a * w.d - w.b * w.c < 0;
    const float ax = mirrored ? -w.a : w.a;
    const float ay = mirrored ? -w.b : w.b;
    constexpr float kRad2Deg = 57.29578f;
    transform().SetPosition({w.tx, w.ty, transform().position().z});
    transform().SetRotation(std::atan2(ay, ax) * kRad2Deg);
    const engine::Vector3 s = transform().localScale();
    transform().SetLocalScale({mirrored ? -std::fabs(s.x) : std::fabs(s.x), s.y, s.z});
}
