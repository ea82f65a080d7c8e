#pragma once
// The shared, read-only description of a figure: bones, slots, skins of vector-shape attachments,
// user event names and animations. Every Skeleton of the figure points to one SkeletonData; it is
// read from JSON by SkeletonJson (format in docs/skeletons.md) and kept by SkeletonDataCache.
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/Animation.h"
#include "engine/render/Shape.h"

namespace engine {

struct BoneData {
    std::string name;
    int parent = -1;  // an earlier bone; -1 only for the root (bone 0)
    float length = 0;
    // Set-up pose relative to the parent: position, rotation in degrees, scale.
    float x = 0, y = 0, rotation = 0, scaleX = 1, scaleY = 1;
};

struct SlotData {
    std::string name;
    int bone = 0;
    std::string attachment;  // shown in the set-up pose, looked up in the skin; empty = nothing
    Color color = Color::White();
};

// What a slot shows: vector shapes in its bone's space, drawn in order.
struct Attachment {
    std::string name;
    std::vector<VectorShape> shapes;
};

// Attachments by slot and name. A skeleton looks in its own skin first, then in the default skin.
class Skin {
public:
    explicit Skin(std::string name = {}) : name(std::move(name)) {}
    std::string name;

    // Replaces an attachment of the same name in that slot.
    void Add(int slot, Attachment attachment);
    const Attachment* Find(int slot, std::string_view name) const;

    using SlotAttachments = std::map<std::string, Attachment, std::less<>>;
    // Indexed by slot; shorter than the slot list when the last slots have nothing in this skin.
    const std::vector<SlotAttachments>& slots() const { return slots_; }

private:
    std::vector<SlotAttachments> slots_;
};

// Named attachments outside any skeleton (the weapons a game puts into a hand slot at run time).
struct AttachmentSet {
    std::map<std::string, Attachment, std::less<>> attachments;
    const Attachment* Find(std::string_view name) const {
        auto it = attachments.find(name);
        return it == attachments.end() ? nullptr : &it->second;
    }
};

struct SkeletonData {
    static constexpr std::string_view kDefaultSkin = "default";

    std::string name;
    std::vector<BoneData> bones;  // parents before children; bones[0] is the root
    std::vector<SlotData> slots;  // in draw order, back to front
    std::vector<Skin> skins;      // may hold the "default" skin
    std::string setupSkin;        // the skin a new skeleton wears; empty = the default skin only
    std::vector<std::string> events;
    std::vector<Animation> animations;
    int aimBone = -1;  // the bone an AimBone turns; -1 when the figure has none

    int FindBone(std::string_view name) const;
    int FindSlot(std::string_view name) const;
    int FindEvent(std::string_view name) const;
    const Skin* FindSkin(std::string_view name) const;
    const Skin* defaultSkin() const { return FindSkin(kDefaultSkin); }
    const Animation* FindAnimation(std::string_view name) const;
};

}  // namespace engine
