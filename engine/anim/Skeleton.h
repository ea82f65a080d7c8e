#pragma once
// One posed instance of a figure: bones with local and world transforms, slots with what they show,
// and the skin it wears. World transforms are in skeleton space (origin at the figure's root);
// the owning object's transform places the skeleton in the scene, and a negative x scale there
// mirrors the figure.
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Transform.h"

namespace engine {

struct Bone {
    const BoneData* data = nullptr;
    Bone* parent = nullptr;
    // Local pose, relative to the parent.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
    // Bone space -> skeleton space, valid after Skeleton::UpdateWorldTransform.
    Transform::Affine world;

    void SetToSetupPose();
    Transform::Affine LocalMatrix() const;
    Vector2 worldPosition() const { return {world.tx, world.ty}; }
    float worldRotation() const;  // degrees, direction of the bone's x axis in skeleton space

private:
    // LocalMatrix's cosine and sine of `rotation`, kept while the angle stays the same to the bit:
    // many bones hold their angle from one pose to the next, and the aim passes repeat the rest.
    mutable float cachedRotation_ = 0, cachedCos_ = 1, cachedSin_ = 0;
};

class Slot {
public:
    const SlotData* data = nullptr;
    Bone* bone = nullptr;
    Color color = Color::White();

    // What the slot shows; null for nothing. An attachment set here from outside the skeleton's
    // data (a weapon) must outlive its use by the slot.
    const Attachment* attachment() const { return attachment_; }
    void SetAttachment(const Attachment* attachment) {
        attachment_ = attachment;
        fromSkin_ = false;
    }

private:
    friend class Skeleton;
    const Attachment* attachment_ = nullptr;
    bool fromSkin_ = false;  // found through the skins: a skin change looks it up again
};

class Skeleton {
public:
    // Wears the data's set-up skin and stands in the set-up pose.
    explicit Skeleton(std::shared_ptr<const SkeletonData> data);
    Skeleton(const Skeleton&) = delete;
    Skeleton& operator=(const Skeleton&) = delete;

    const SkeletonData& data() const { return *data_; }
    const std::shared_ptr<const SkeletonData>& sharedData() const { return data_; }
    std::vector<Bone>& bones() { return bones_; }
    const std::vector<Bone>& bones() const { return bones_; }
    std::vector<Slot>& slots() { return slots_; }  // draw order
    const std::vector<Slot>& slots() const { return slots_; }

    Bone* FindBone(std::string_view name);
    Slot* FindSlot(std::string_view name);
    int BoneIndex(const Bone& bone) const { return static_cast<int>(&bone - bones_.data()); }
    int SlotIndex(const Slot& slot) const { return static_cast<int>(&slot - slots_.data()); }

    // The skin worn, null for the default skin only.
    const Skin* skin() const { return skin_; }
    // False, and the old skin stays, when the data has no skin of that name. Slots showing a skin
    // attachment switch to the new skin's attachment of the same name; SetSlotsToSetupPose after it
    // gives every slot its set-up attachment from the new skin.
    bool SetSkin(std::string_view name);

    // The attachment of that name for the slot, from the skin worn or else the default skin.
    const Attachment* GetAttachment(int slot, std::string_view name) const;
    const Attachment* GetAttachment(std::string_view slot, std::string_view name) const;
    // Shows the skin attachment `name` in the slot (an empty name shows nothing). False, and nothing
    // changes, when the slot or the attachment does not exist.
    bool SetAttachment(std::string_view slot, std::string_view name);
    bool SetAttachment(int slot, std::string_view name);

    void SetBonesToSetupPose();
    void SetSlotsToSetupPose();  // set-up attachment and colour
    void SetSlotToSetupPose(Slot& slot);
    void SetToSetupPose() {
        SetBonesToSetupPose();
        SetSlotsToSetupPose();
    }

    // World transforms of every bone from the local poses (parents come first).
    void UpdateWorldTransform() { UpdateWorldTransform(0); }
    // The same from `firstBone` on, after only that bone's pose (or a later one's) changed: the bones
    // before it are neither its descendants nor changed, so they keep their world transforms.
    void UpdateWorldTransform(int firstBone);
    // Counts the world-transform updates, partial ones included.
    uint32_t worldUpdates() const { return worldUpdates_; }

    Color color = Color::White();  // tint of the whole figure

private:
    std::shared_ptr<const SkeletonData> data_;
    std::vector<Bone> bones_;
    std::vector<Slot> slots_;
    const Skin* skin_ = nullptr;
    uint32_t worldUpdates_ = 0;
};

}  // namespace engine
