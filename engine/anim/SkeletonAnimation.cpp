#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<SkeletonAnimation*>& LiveList() {
    static std::vector<SkeletonAnimation*> live;
    return live;
}

}  // namespace

SkeletonAnimation::SkeletonAnimation(const std::filesystem::path& dataFile)
    : SkeletonAnimation(SkeletonDataCache::Get(dataFile)) {}

SkeletonAnimation::SkeletonAnimation(std::shared_ptr<const SkeletonData> data)
    : loaded_(data != nullptr), skeleton_(std::move(data)), state_(skeleton_.sharedData()) {
    aim.bone = skeleton_.data().aimBone;
}

SkeletonAnimation::~SkeletonAnimation() { std::erase(LiveList(), this); }

const std::vector<SkeletonAnimation*>& SkeletonAnimation::Live() { return LiveList(); }

void SkeletonAnimation::OnEnable() {
    auto& live = LiveList();
    if (std::find(live.begin(), live.end(), this) == live.end()) live.push_back(this);
}

void SkeletonAnimation::OnDisable() { std::erase(LiveList(), this); }

void SkeletonAnimation::Update() { state_.Update(Time::deltaTime); }

void SkeletonAnimation::LateUpdate() { UpdatePose(); }

Transform::Affine SkeletonAnimation::SkeletonToWorld() const { return transform().localToWorld(); }

void SkeletonAnimation::UpdatePose() {
    state_.Apply(skeleton_);
    // A figure holding still keeps its world transforms: the same pose as at the last update here,
    // and nothing (the aim, a caller) has updated them since.
    const bool held = worldHoldsPose_ && state_.poseSerial() == posedSerial_ && skeleton_.worldUpdates() == posedWorld_;
    if (!held) skeleton_.UpdateWorldTransform();
    posedSerial_ = state_.poseSerial();
    worldHoldsPose_ = !(aim.weight > 0);  // the aim turns bones away from the pose
    if (!worldHoldsPose_) aim.ApplyPosed(skeleton_, SkeletonToWorld().Inverse().Apply(aimTarget));
    posedWorld_ = skeleton_.worldUpdates();
    onUpdated.Invoke(*this);
}

void SkeletonAnimation::Draw(ShapeSink& sink, int order) const {
    Transform::Affine toWorld = SkeletonToWorld();
    for (const Slot& slot : skeleton_.slots()) {
        const Attachment* a = slot.attachment();
        if (!a) continue;
        Color tint = Multiply(skeleton_.color, slot.color);
        if (tint.a <= 0) continue;
        Transform::Affine m = toWorld * slot.bone->world;
        for (const VectorShape& shape : a->shapes) sink.DrawShape(shape, m, tint, order);
    }
}

Vector2 SkeletonAnimation::BoneWorldPosition(std::string_view name) const {
    int i = skeleton_.data().FindBone(name);
    if (i < 0) return transform().position();
    return BoneToWorld(skeleton_.bones()[static_cast<size_t>(i)]).Apply({0, 0});
}

}  // namespace engine

namespace engine {

void SkeletonAnimation::Draw(DrawList& list) { Draw(list, sortingOrder); }

bool SkeletonAnimation::GetWorldBounds(Rect& out) const {
    if (skeleton_.bones().empty()) return false;
    Transform::Affine toWorld = SkeletonToWorld();
    // A figure holding still in one place has the bones' extent it had last time.
    BonesExtent& e = bonesExtent_;
    if (e.worldUpdates != skeleton_.worldUpdates() || std::memcmp(&e.toWorld, &toWorld, sizeof toWorld) != 0) {
        e = {skeleton_.worldUpdates(), toWorld, 1e30f, 1e30f, -1e30f, -1e30f};
        for (const Bone& b : skeleton_.bones()) {
            Vector2 p = toWorld.Apply(b.worldPosition());  // the bone's origin: no need for its whole matrix
            e.minX = std::min(e.minX, p.x);
            e.maxX = std::max(e.maxX, p.x);
            e.minY = std::min(e.minY, p.y);
            e.maxY = std::max(e.maxY, p.y);
        }
    }
    // Attachments reach past the bones' origins: a margin of a limb's length, in world units.
    Vector3 s = transform().lossyScale();
    float margin = 1.0f * std::max(std::fabs(s.x), std::fabs(s.y));
    out = {e.minX - margin, e.minY - margin, e.maxX - e.minX + 2 * margin, e.maxY - e.minY + 2 * margin};
    return true;
}

}  // namespace engine
