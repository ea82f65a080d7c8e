/*
 * Samples keyed timelines at a time and blends the result into a skeleton. A sample finds the key
 * segment holding the time, eases the progress through it with the first key's curve and
 * interpolates to the next key. Finish has to run before playback, because the fade rules in
 * ApplyBones and ApplySlots rest on the index it builds.
 */
#include "engine/anim/Animation.h"

#include <algorithm>

#include "engine/anim/Skeleton.h"

namespace engine {

float KeyCurve::Apply(float t) const {
    t = Mathf::Clamp01(t);
    switch (type) {
        case Type::Linear: return t;
        case Type::Stepped: return t < 1 ? 0.f : 1.f;
        case Type::EaseInOut: return t * t * (3.f - 2.f * t);
        case Type::Bezier: break;
    }
    // Find the curve parameter u whose x is t (x(u) rises monotonically for x controls in [0, 1]),
    // then read its y.
    auto coord = [](float u, float p1, float p2) {
        float v = 1 - u;
        return 3 * v * v * u * p1 + 3 * v * u * u * p2 + u * u * u;
    };
    // The bracket is halved 24 times, which narrows u to about 6e-8 without needing a derivative,
    // so flat stretches of the curve cannot upset the search.
    float lo = 0, hi = 1, u = t;
    for (int i = 0; i < 24; ++i) {
        u = (lo + hi) * 0.5f;
        if (coord(u, cx1, cx2) < t) lo = u;
        else hi = u;
    }
    return coord(u, cy1, cy2);
}

namespace {

// The key segment holding `time`: the last key at or before it (0 before the first key).
template <class Key>
size_t KeyAt(const std::vector<Key>& keys, float time) {
    // upper_bound needs the keys sorted by time. With keys at 0, 1 and 2 and time 1 it finds the
    // key at 2, and stepping back one gives index 1.
    auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
    return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}

// Progress from key i to key i + 1 at `time`, eased by key i's curve; 0 when there is no next key.
template <class Key>
float Progress(const std::vector<Key>& keys, size_t i, float time) {
    if (i + 1 >= keys.size() || time <= keys[i].time) return 0;
    float span = keys[i + 1].time - keys[i].time;
    if (span <= 0) return 1;
    return keys[i].curve.Apply((time - keys[i].time) / span);
}

float Rotation(const std::vector<RotateKey>& keys, float time) {
    size_t i = KeyAt(keys, time);
    float p = Progress(keys, i, time);
    // With p at 0 there may be no key i + 1, so key i is returned without reading further. The
    // keys must not be empty; ApplyBones checks that first. The unclamped lerp lets a Bezier curve
    // overshoot.
    return p <= 0 ? keys[i].angle : Mathf::LerpUnclamped(keys[i].angle, keys[i + 1].angle, p);
}

Vector2 Value(const std::vector<VectorKey>& keys, float time) {
    size_t i = KeyAt(keys, time);
    float p = Progress(keys, i, time);
    Vector2 a{keys[i].x, keys[i].y};
    if (p <= 0) return a;
    Vector2 b{keys[i + 1].x, keys[i + 1].y};
    return a + (b - a) * p;
}

Color ColorAt(const std::vector<ColorKey>& keys, float time) {
    size_t i = KeyAt(keys, time);
    float p = Progress(keys, i, time);
    return p <= 0 ? keys[i].color : Color::Lerp(keys[i].color, keys[i + 1].color, p);
}

}  // namespace

void Animation::Finish(int boneCount, int slotCount) {
    boneKeyed_.assign(static_cast<size_t>(std::max(boneCount, 0)), 0);
    slotKeyed_.assign(static_cast<size_t>(std::max(slotCount, 0)), 0);
    rotatedBones_.clear();
    for (const BoneTimeline& t : bones) {
        if (t.bone < 0 || t.bone >= boneCount) continue;
        boneKeyed_[static_cast<size_t>(t.bone)] = 1;
        if (!t.rotate.empty()) rotatedBones_.push_back(t.bone);
    }
    for (const SlotTimeline& t : slots)
        if (t.slot >= 0 && t.slot < slotCount) slotKeyed_[static_cast<size_t>(t.slot)] = 1;
    // RaiseEvents stops at the first event past its range, so the order matters; the stable sort
    // keeps events with equal times in the order they were listed.
    std::stable_sort(events.begin(), events.end(), [](const EventKey& a, const EventKey& b) { return a.time < b.time; });
}

void Animation::Apply(Skeleton& skeleton, float time, float alpha, const Animation* next, float fade,
                      const char* rotationSetLater) const {
    ApplyBones(skeleton, time, alpha, next, fade, rotationSetLater);
    ApplySlots(skeleton, time, alpha, next, fade);
}

void Animation::ApplyBones(Skeleton& skeleton, float time, float alpha, const Animation* next, float fade,
                           const char* rotationSetLater) const {
    auto& bonesOf = skeleton.bones();
    for (const BoneTimeline& t : bones) {
        if (t.bone < 0 || static_cast<size_t>(t.bone) >= bonesOf.size()) continue;
        Bone& bone = bonesOf[static_cast<size_t>(t.bone)];
        const BoneData& setup = *bone.data;
        // Fading out at alpha 1 and fade 0.25, a bone that next also keys stays at full weight,
        // ready for next to blend over it, while one it leaves alone drops to a quarter.
        float a = next && !next->KeysBone(t.bone) ? fade : alpha;
        if (a <= 0) continue;
        if (!t.rotate.empty() && !(rotationSetLater && rotationSetLater[t.bone])) {
            float target = setup.rotation + Rotation(t.rotate, time);
            // A full blend keeps the keyed angle as it is, so a roll of -360 stays a roll.
            bone.rotation = a >= 1 ? target : bone.rotation + Mathf::DeltaAngle(bone.rotation, target) * a;
        }
        if (!t.translate.empty()) {
            Vector2 v = Value(t.translate, time);
            // Moves from the current value toward set-up plus offset: with x at 4, set-up 1, key 5
            // and a of 0.5, x becomes 4 + (6 - 4) * 0.5 = 5.
            bone.x += (setup.x + v.x - bone.x) * a;
            bone.y += (setup.y + v.y - bone.y) * a;
        }
        if (!t.scale.empty()) {
            Vector2 v = Value(t.scale, time);
            bone.scaleX += (setup.scaleX * v.x - bone.scaleX) * a;
            bone.scaleY += (setup.scaleY * v.y - bone.scaleY) * a;
        }
    }
}

void Animation::ApplySlots(Skeleton& skeleton, float time, float alpha, const Animation* next, float fade) const {
    auto& slotsOf = skeleton.slots();
    for (const SlotTimeline& t : slots) {
        if (t.slot < 0 || static_cast<size_t>(t.slot) >= slotsOf.size()) continue;
        Slot& slot = slotsOf[static_cast<size_t>(t.slot)];
        float a = next && !next->KeysSlot(t.slot) ? fade : alpha;
        if (!t.color.empty() && a > 0) slot.color = Color::Lerp(slot.color, ColorAt(t.color, time), a);
        // Names cannot be blended, so the last key reached applies whatever the weight, and before
        // the first key the slot keeps what it shows.
        if (!t.attachment.empty() && !next && time >= t.attachment.front().time) {
            const std::string& name = t.attachment[KeyAt(t.attachment, time)].name;
            const Attachment* shown = slot.attachment();
            if (shown ? shown->name != name : !name.empty())
                skeleton.SetAttachment(t.slot, name);
        }
    }
}

}  // namespace engine
