/*
 * Answers lookups over a figure's lists. Skin keeps one name-keyed map per slot index, while the
 * SkeletonData finders scan their list in order and return the first match, as an index or a
 * pointer into the list, with -1 or null for an unknown name.
 */
#include "engine/anim/SkeletonData.h"

namespace engine {

void Skin::Add(int slot, Attachment attachment) {
    // Adding to slot 5 of an empty skin makes six maps, the first five empty.
    if (slot < 0) return;
    if (static_cast<size_t>(slot) >= slots_.size()) slots_.resize(static_cast<size_t>(slot) + 1);
    auto& map = slots_[static_cast<size_t>(slot)];
    // The name is copied before the attachment is moved, so it serves as the map key and also
    // stays inside the attachment.
    std::string key = attachment.name;
    map.insert_or_assign(std::move(key), std::move(attachment));
}

const Attachment* Skin::Find(int slot, std::string_view name) const {
    if (slot < 0 || static_cast<size_t>(slot) >= slots_.size()) return nullptr;
    const auto& map = slots_[static_cast<size_t>(slot)];
    auto it = map.find(name);
    return it == map.end() ? nullptr : &it->second;
}

namespace {
template <class T>
int IndexByName(const std::vector<T>& items, std::string_view name) {
    for (size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name) return static_cast<int>(i);
    return -1;
}
}  // namespace

int SkeletonData::FindBone(std::string_view n) const { return IndexByName(bones, n); }
int SkeletonData::FindSlot(std::string_view n) const { return IndexByName(slots, n); }

int SkeletonData::FindEvent(std::string_view n) const {
    for (size_t i = 0; i < events.size(); ++i)
        if (events[i] == n) return static_cast<int>(i);
    return -1;
}

const Skin* SkeletonData::FindSkin(std::string_view n) const {
    int i = IndexByName(skins, n);
    return i < 0 ? nullptr : &skins[static_cast<size_t>(i)];
}

const Animation* SkeletonData::FindAnimation(std::string_view n) const {
    int i = IndexByName(animations, n);
    return i < 0 ? nullptr : &animations[static_cast<size_t>(i)];
}

}  // namespace engine
