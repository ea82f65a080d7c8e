/*
 * Builds a posed figure from shared skeleton data and turns its local bone poses into
 * skeleton-space matrices. The constructor links bones and slots by pointer, picks the skin, then
 * takes the set-up pose and computes the first world transforms. After that, callers change local
 * poses or slots, and bone matrices stay as they were until UpdateWorldTransform runs. Slot
 * attachments are looked up by name through the worn skin, then the default skin.
 */
#include "engine/anim/Skeleton.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/StdCompat.h"  // std::bit_cast in the browser build too

namespace engine {

namespace {
// A figure of one bone and nothing else: what a skeleton without data stands on.
std::shared_ptr<const SkeletonData> EmptyData() {
    static const std::shared_ptr<const SkeletonData> empty = [] {
        auto d = std::make_shared<SkeletonData>();
        d->name = "empty";
        d->bones.push_back(BoneData{"root"});
        return d;
    }();
    return empty;
}
}  // namespace

void Bone::SetToSetupPose() {
    x = data->x;
    y = data->y;
    rotation = data->rotation;
    scaleX = data->scaleX;
    scaleY = data->scaleY;
}

Transform::Affine Bone::LocalMatrix() const {
    // Compares bits, not values: 0 and -0 count as different angles and are worked out anew, while
    // an unchanged NaN still matches. The initial cache (0, 1, 0) already fits an angle of 0.
    if (std::bit_cast<uint32_t>(rotation) != std::bit_cast<uint32_t>(cachedRotation_)) {
        float rad = rotation * kDeg2Rad;
        cachedCos_ = std::cos(rad);
        cachedSin_ = std::sin(rad);
        cachedRotation_ = rotation;
    }
    float cs = cachedCos_, sn = cachedSin_;
    // The first pair is the bone's x axis, the second its y axis. At 90 degrees with scaleX 2 the
    // x axis is about (0, 2), which worldRotation reads back as 90 for a root bone.
    return {cs * scaleX, sn * scaleX, -sn * scaleY, cs * scaleY, x, y};
}

float Bone::worldRotation() const { return std::atan2(world.b, world.a) * kRad2Deg; }

Skeleton::Skeleton(std::shared_ptr<const SkeletonData> data) : data_(data && !data->bones.empty() ? std::move(data) : EmptyData()) {
    bones_.resize(data_->bones.size());
    for (size_t i = 0; i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        b.data = &data_->bones[i];
        int p = b.data->parent;
        // A parent is accepted only from an earlier index, so one forward pass can compute all
        // world transforms; otherwise the bone becomes a root. The pointers rely on bones_ never
        // being resized after this.
        b.parent = p >= 0 && static_cast<size_t>(p) < i ? &bones_[static_cast<size_t>(p)] : nullptr;
    }
    slots_.resize(data_->slots.size());
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        s.data = &data_->slots[i];
        size_t bone = static_cast<size_t>(s.data->bone);
        // A negative index wraps to a huge size_t and so also falls back to bone 0, which exists
        // because boneless data was replaced above.
        s.bone = &bones_[bone < bones_.size() ? bone : 0];
    }
    // Must come before SetToSetupPose, whose attachment lookups go through skin_.
    skin_ = data_->setupSkin.empty() ? nullptr : data_->FindSkin(data_->setupSkin);
    SetToSetupPose();
    UpdateWorldTransform();
}

Bone* Skeleton::FindBone(std::string_view name) {
    int i = data_->FindBone(name);
    return i < 0 ? nullptr : &bones_[static_cast<size_t>(i)];
}

Slot* Skeleton::FindSlot(std::string_view name) {
    int i = data_->FindSlot(name);
    return i < 0 ? nullptr : &slots_[static_cast<size_t>(i)];
}

bool Skeleton::SetSkin(std::string_view name) {
    const Skin* next = data_->FindSkin(name);
    if (!next) return false;
    if (next == skin_) return true;
    skin_ = next;
    for (size_t i = 0; i < slots_.size(); ++i) {
        Slot& s = slots_[i];
        // Attachments put in directly through the Slot survive a skin change, and empty slots stay
        // empty.
        if (!s.fromSkin_ || !s.attachment_) continue;
        // Becomes null when neither the new skin nor the default one has the name.
        s.attachment_ = GetAttachment(static_cast<int>(i), s.attachment_->name);
    }
    return true;
}

const Attachment* Skeleton::GetAttachment(int slot, std::string_view name) const {
    if (name.empty()) return nullptr;
    if (skin_)
        if (const Attachment* a = skin_->Find(slot, name)) return a;
    if (const Skin* d = data_->defaultSkin()) return d->Find(slot, name);
    return nullptr;
}

const Attachment* Skeleton::GetAttachment(std::string_view slot, std::string_view name) const {
    int i = data_->FindSlot(slot);
    return i < 0 ? nullptr : GetAttachment(i, name);
}

bool Skeleton::SetAttachment(std::string_view slot, std::string_view name) {
    return SetAttachment(data_->FindSlot(slot), name);
}

bool Skeleton::SetAttachment(int slot, std::string_view name) {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return false;
    const Attachment* a = nullptr;
    if (!name.empty()) {
        a = GetAttachment(slot, name);
        if (!a) return false;
    }
    Slot& s = slots_[static_cast<size_t>(slot)];
    s.attachment_ = a;
    s.fromSkin_ = true;
    return true;
}

void Skeleton::SetBonesToSetupPose() {
    for (Bone& b : bones_) b.SetToSetupPose();
}

void Skeleton::SetSlotToSetupPose(Slot& slot) {
    slot.color = slot.data->color;
    slot.attachment_ = GetAttachment(SlotIndex(slot), slot.data->attachment);
    slot.fromSkin_ = true;
}

void Skeleton::SetSlotsToSetupPose() {
    for (Slot& s : slots_) SetSlotToSetupPose(s);
}

void Skeleton::UpdateWorldTransform(int firstBone) {
    // Counted even if no bone follows, since SkeletonAnimation compares this number to tell
    // whether its world transforms and bounds still hold.
    ++worldUpdates_;
    for (size_t i = static_cast<size_t>(std::max(firstBone, 0)); i < bones_.size(); ++i) {
        Bone& b = bones_[i];
        b.world = b.parent ? b.parent->world * b.LocalMatrix() : b.LocalMatrix();
    }
}

}  // namespace engine
