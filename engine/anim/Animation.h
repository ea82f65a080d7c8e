#pragma once
// A named animation of a skeleton: keyed bone rotations, translations and scales, slot attachment and
// colour keys, and user events at times. Bone keys are offsets from the set-up pose (rotation and
// translation are added, scale is multiplied), so one animation fits every skin of a rig.
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Skeleton;

// The easing from one key to the next.
struct KeyCurve {
    enum class Type { Linear, Stepped, EaseInOut, Bezier };
    Type type = Type::Linear;
    // Bezier control points, x in [0, 1]; the curve runs from (0, 0) to (1, 1).
    float cx1 = 0, cy1 = 0, cx2 = 1, cy2 = 1;

    // Eased progress for a linear progress `t` in [0, 1].
    float Apply(float t) const;

    static KeyCurve Stepped() { return {Type::Stepped}; }
    static KeyCurve EaseInOut() { return {Type::EaseInOut}; }
    static KeyCurve Bezier(float x1, float y1, float x2, float y2) { return {Type::Bezier, x1, y1, x2, y2}; }
};

struct RotateKey {
    float time = 0;
    float angle = 0;  // degrees added to the set-up rotation; not wrapped, so -360 is a full turn
    KeyCurve curve;
};

struct VectorKey {  // translate (added) and scale (multiplied)
    float time = 0;
    float x = 0, y = 0;
    KeyCurve curve;
};

struct AttachmentKey {
    float time = 0;
    std::string name;  // empty: the slot shows nothing
};

struct ColorKey {
    float time = 0;
    Color color;
    KeyCurve curve;
};

struct EventKey {
    float time = 0;
    int event = 0;  // index into SkeletonData::events
};

struct BoneTimeline {
    int bone = 0;
    std::vector<RotateKey> rotate;
    std::vector<VectorKey> translate;
    std::vector<VectorKey> scale;
};

struct SlotTimeline {
    int slot = 0;
    std::vector<AttachmentKey> attachment;
    std::vector<ColorKey> color;
};

class Animation {
public:
    std::string name;
    float duration = 0;
    std::vector<BoneTimeline> bones;
    std::vector<SlotTimeline> slots;
    std::vector<EventKey> events;  // by time

    // Must be called once the timelines are complete (the loader does it): indexes what is keyed.
    void Finish(int boneCount, int slotCount);

    bool KeysBone(int bone) const { return bone >= 0 && bone < static_cast<int>(boneKeyed_.size()) && boneKeyed_[bone]; }
    bool KeysSlot(int slot) const { return slot >= 0 && slot < static_cast<int>(slotKeyed_.size()) && slotKeyed_[slot]; }

    // Bones with rotation keys, in timeline order.
    const std::vector<int>& rotatedBones() const { return rotatedBones_; }

    // Poses `skeleton` at `time`, blended over its current pose by `alpha` (1 replaces it).
    // While this animation fades out into `next`, what `next` also keys is applied with `alpha` and
    // the rest with `fade`; attachment keys are then left to `next`.
    // `rotationSetLater`, when given, holds a flag per bone of the skeleton: that bone's rotation is
    // set outright afterwards (a later track replaces it), so it is not worked out here.
    void Apply(Skeleton& skeleton, float time, float alpha, const Animation* next = nullptr, float fade = 1,
               const char* rotationSetLater = nullptr) const;
    // Apply's two halves, which do not meet: the bone timelines and the slot timelines.
    void ApplyBones(Skeleton& skeleton, float time, float alpha, const Animation* next, float fade,
                    const char* rotationSetLater) const;
    void ApplySlots(Skeleton& skeleton, float time, float alpha, const Animation* next, float fade) const;

private:
    std::vector<char> boneKeyed_;
    std::vector<char> slotKeyed_;
    std::vector<int> rotatedBones_;
};

}  // namespace engine
