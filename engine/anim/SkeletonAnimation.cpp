#include "engine/anim/SkeletonAnimation.h"

#include <algorithm>

#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

namespace engine {

namespace {
std::vector<SkeletonAnimation*>& LiveList() {
    static std::vector<SkeletonAnimation*> live;
    return live;
}

Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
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
    skeleton_.UpdateWorldTransform();
    if (aim.weight > 0) aim.Apply(skeleton_, SkeletonToWorld().Inverse().Apply(aimTarget));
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
