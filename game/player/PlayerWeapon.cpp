/*
 * Swaps the weapon the hero visibly holds and points aiming, firing and effects at it.
 * ChangeWeapon resolves the attachment by name, puts it in the skeleton's slots, then switches the
 * gun objects under both hand holders and hands on the muzzle. UpdateWeapon repeats only the
 * skeleton half. Sibling components are found in OnStart, and a missing one is skipped.
 */
#include "game/player/PlayerWeapon.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerEffectController.h"
#include "game/player/PlayerFire.h"

namespace {
engine::GameObject* ChildOf(engine::GameObject* parent, int index) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform().GetChild(index);
    return child ? &child->gameObject() : nullptr;
}
}  // namespace

void PlayerWeapon::OnStart() {
    playerAimController = GetComponent<PlayerAimController>();
    playerFire = GetComponent<PlayerFire>();
    playerEffectController = GetComponent<PlayerEffectController>();
}

void PlayerWeapon::Resolve() {
    // Reset first, so a failed lookup leaves -1 and null instead of the previous weapon's slots
    // and attachments.
    gunSlot = gunSlot2 = -1;
    gunAttachment = gun2Attachment = nullptr;
    engine::SkeletonAnimation* figure = skeletonAnimation.get();
    if (!figure) return;
    engine::Skeleton& skeleton = figure->skeleton();
    if (engine::Slot* s = skeleton.FindSlot("gun")) gunSlot = skeleton.SlotIndex(*s);
    if (engine::Slot* s = skeleton.FindSlot("gun2")) gunSlot2 = skeleton.SlotIndex(*s);
    // The figure's own skins hold its set-up pistol; the catalogue's weapons are loose attachments.
    auto find = [&](int slot) -> const engine::Attachment* {
        if (slot < 0) return nullptr;
        if (const engine::Attachment* a = skeleton.GetAttachment(slot, attachmentName)) return a;
        return weaponAttachments ? weaponAttachments->Find(attachmentName) : nullptr;
    };
    gunAttachment = find(gunSlot);
    gun2Attachment = find(gunSlot2);
}

void PlayerWeapon::ChangeWeapon(int levelWeapon, int weaponIndex, const std::string& name) {
    if (name.empty()) {
        engine::Log::Error("sprite == null");
        return;
    }
    attachmentName = name;
    Resolve();
    UpdateSprite();

    // The old guns go off while the references still point at them; the new ones replace these
    // below.
    if (engine::GameObject* g = lWeaponTrans.get()) g->SetActive(false);
    if (engine::GameObject* g = rWeaponTrans.get()) g->SetActive(false);
    for (engine::GameObject* holder : {gunLHolder.get(), gunRHolder.get()}) {
        engine::GameObject* group = ChildOf(holder, levelWeapon);
        // Has to happen before the lookups below, which find a gun by its index inside the filled
        // group.
        if (group && group->transform().childCount() == 0 && makeGuns) makeGuns(*group, levelWeapon);
    }
    // For class 1 and index 2 this takes child 1 of the holder, then child 2 of that group. A
    // missing step gives null, which the code below accepts.
    lWeaponTrans = ChildOf(ChildOf(gunLHolder.get(), levelWeapon), weaponIndex);
    rWeaponTrans = ChildOf(ChildOf(gunRHolder.get(), levelWeapon), weaponIndex);
    if (engine::GameObject* g = lWeaponTrans.get()) g->SetActive(true);
    if (engine::GameObject* g = rWeaponTrans.get()) g->SetActive(true);

    // The left gun's child 0 serves as the tip for both hands: particles alternate, but bullets
    // start here.
    engine::GameObject* muzzle = ChildOf(lWeaponTrans.get(), 0);
    if (PlayerAimController* aim = playerAimController.get()) aim->Setup(muzzle);
    if (PlayerFire* fire = playerFire.get()) fire->Setup(muzzle);
    if (PlayerEffectController* effects = playerEffectController.get())
        effects->Setup(rWeaponTrans.get(), lWeaponTrans.get(), muzzle);
}

void PlayerWeapon::UpdateSprite() {
    engine::SkeletonAnimation* figure = skeletonAnimation.get();
    // An attachment is found only for a valid slot, so these null tests also keep -1 from being
    // used as an index. If either is missing, both slots stay as they were.
    if (!figure || !gunAttachment || !gun2Attachment) return;
    auto& slots = figure->skeleton().slots();
    slots[static_cast<size_t>(gunSlot)].SetAttachment(gunAttachment);
    slots[static_cast<size_t>(gunSlot2)].SetAttachment(gun2Attachment);
}

void PlayerWeapon::UpdateWeapon() {
    if (attachmentName.empty()) {
        engine::Log::Error("sprite == null");
        return;
    }
    // Looks everything up again, so stored indices and pointers from an earlier skeleton state are
    // not reused.
    Resolve();
    UpdateSprite();
}
