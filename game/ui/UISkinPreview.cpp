/*
 * Draws the hero as a posed skeleton inside a UI rectangle and dresses it in the saved skin or an
 * offered one. Setup has to come first: until it has built the skeleton, the figure has nothing to
 * show. ShowSkin and ShowWeapon change the look and pose it at once, Update advances the
 * animation, and DrawGraphic draws the last pose. SkinPreview sits on top and turns saved ids into
 * the skin and attachment names the figure looks up.
 */
#include "game/ui/UISkinPreview.h"

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonData.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/WeaponPref.h"
#include "game/economy/SkinDataHolder.h"
#include "game/economy/WeaponDataHolder.h"

// The figure also serves as the icon of a skin button, so it must not take the tap meant for the
// button.
UIHeroFigure::UIHeroFigure() { raycastTarget = false; }
UIHeroFigure::~UIHeroFigure() = default;

void UIHeroFigure::Setup(std::shared_ptr<const engine::SkeletonData> data,
                         std::shared_ptr<const engine::AttachmentSet> weapons) {
    // Held by the figure because gun_ and gun2_ may point at attachments inside it.
    weapons_ = std::move(weapons);
    if (!data) return;
    skeleton_ = std::make_unique<engine::Skeleton>(data);
    state_ = std::make_unique<engine::AnimationState>(data);
    if (data->FindAnimation(animation)) state_->SetAnimation(0, animation, true);
    engine::Skeleton& s = *skeleton_;
    if (engine::Slot* slot = s.FindSlot("gun")) gunSlot_ = s.SlotIndex(*slot);
    if (engine::Slot* slot = s.FindSlot("gun2")) gunSlot2_ = s.SlotIndex(*slot);
    Pose();
}

bool UIHeroFigure::ShowSkin(std::string_view animSkin) {
    if (!skeleton_ || !skeleton_->SetSkin(animSkin)) return false;
    skeleton_->SetSlotsToSetupPose();
    // The weapon is looked up through the skeleton again, since the result may differ under the
    // new skin. The copy keeps the argument from being a view of weapon_, which ShowWeapon
    // assigns.
    if (!weapon_.empty()) ShowWeapon(std::string(weapon_));
    Pose();
    return true;
}

void UIHeroFigure::ShowWeapon(std::string_view name) {
    if (!skeleton_) return;
    auto find = [&](int slot) -> const engine::Attachment* {
        if (slot < 0) return nullptr;
        // The skeleton's own attachment for the slot wins; the shared weapon set is only the
        // fallback.
        if (const engine::Attachment* a = skeleton_->GetAttachment(slot, name)) return a;
        return weapons_ ? weapons_->Find(name) : nullptr;
    };
    const engine::Attachment* a = find(gunSlot_);
    const engine::Attachment* b = find(gunSlot2_);
    // Both hands or neither: if one lookup fails, the previous weapon and its name stay.
    if (!a || !b) return;
    weapon_ = std::string(name);
    gun_ = a;
    gun2_ = b;
    Pose();
}

std::string_view UIHeroFigure::skinName() const {
    const engine::Skin* skin = skeleton_ ? skeleton_->skin() : nullptr;
    return skin ? std::string_view(skin->name) : std::string_view();
}

// The animation would put the figure's own pistol back: the chosen weapon goes into both hands after
// every pose.
void UIHeroFigure::Pose() {
    if (!skeleton_) return;
    state_->Apply(*skeleton_);
    skeleton_->UpdateWorldTransform();
    // ShowWeapon sets both pointers together, and only after finding both slots, so neither index
    // can be negative here.
    if (gun_ && gun2_) {
        auto& slots = skeleton_->slots();
        slots[static_cast<size_t>(gunSlot_)].SetAttachment(gun_);
        slots[static_cast<size_t>(gunSlot2_)].SetAttachment(gun2_);
    }
}

void UIHeroFigure::Update() {
    if (!skeleton_ || !animate) return;
    // Unscaled time keeps the figure moving while the game's time scale is zero.
    state_->Update(engine::Time::unscaledDeltaTime);
    Pose();
}

void UIHeroFigure::DrawGraphic(engine::DrawList& list, float alpha, int order) {
    if (!skeleton_) return;
    const engine::Rect r = rectTransform().rect();
    // The height alone decides the scale: a rectangle 300 high with figureHeight 600 gives 0.5.
    // The skeleton's origin lands at the middle of the width, on the r.y edge, so a wide pose may
    // reach past the sides.
    const float k = figureHeight > 0 ? r.height / figureHeight : 1;
    const engine::Transform::Affine place{k, 0, 0, k, r.x + r.width / 2, r.y};
    const engine::Transform::Affine toWorld = transform().localToWorld() * place;
    const engine::Color tint = Tint(alpha);
    for (const engine::Slot& slot : skeleton_->slots()) {
        const engine::Attachment* a = slot.attachment();
        if (!a) continue;
        const engine::Color c{color.r * slot.color.r * tint.r, color.g * slot.color.g * tint.g,
                              color.b * slot.color.b * tint.b, color.a * slot.color.a * tint.a};
        if (c.a <= 0) continue;
        const engine::Transform::Affine m = toWorld * slot.bone->world;
        for (const engine::VectorShape& shape : a->shapes) list.DrawShape(shape, m, c, order);
    }
}

// ---- The panels' preview

void SkinPreview::ShowEquippedWeapon() {
    const WeaponDataHolder* weapons = WeaponDataHolder::instance.get();
    const WeaponInfo* info =
        weapons ? weapons->GetWeapon(static_cast<LevelWeapon>(WeaponPref::GetCurrentLevelWeapon()),
                                     WeaponPref::GetCurrentWeapon())
                : nullptr;
    // If the saved weapon is not found or names no attachment, the last attachmentName is shown
    // again.
    if (info && !info->attachmentName.empty()) attachmentName = info->attachmentName;
    if (previewAnim) previewAnim->ShowWeapon(attachmentName);
    wasInit = true;
}

void SkinPreview::ShowEquipped() {
    const SkinDataHolder* skins = SkinDataHolder::Instance.get();
    const int count = skins ? skins->GetSkinCount() : 0;
    int current = WeaponPref::CurrentSkin();
    if (current < 0 || current >= count) {
        engine::Log::Error(engine::Format("SkinPreview: skin {0} is not in the skin list", current));
        WeaponPref::SetCurrentSkin(0);
        current = 0;
    }
    ShowEquippedWeapon();
    // With an empty or absent skin list count is 0, so even the reset index 0 stops here, before
    // skins is dereferenced.
    if (!previewAnim || current >= count) return;
    const std::string& animSkin = skins->iconSkinList[static_cast<size_t>(current)].animSkin;
    if (!previewAnim->ShowSkin(animSkin)) {
        engine::Log::Error(engine::Format("ChangeAnimSkin {0}: FAIL", animSkin));
        previewAnim->ShowSkin("01");
    }
}

void SkinPreview::ShowOffered(int index, const engine::Weak<engine::Text>& nameTxt) {
    const SkinDataHolder* skins = SkinDataHolder::Instance.get();
    const int count = skins ? skins->GetSkinCount() : 0;
    if (index < 0 || index >= count) {
        engine::Log::Error(engine::Format("SkinPreview: skin {0} is not in the skin list", index));
        // Unlike ShowEquipped, this leaves the saved skin alone: index 12 in a list of 10 just
        // shows entry 0.
        index = 0;
    }
    ShowEquippedWeapon();
    if (index >= count) return;
    const SkinInfo& skin = skins->iconSkinList[static_cast<size_t>(index)];
    if (nameTxt) nameTxt->text = skin.skinName;
    // A skin the figure does not know leaves the one it wears.
    if (previewAnim) previewAnim->ShowSkin(skin.animSkin);
}
