/*
 * Shows the owned skins as a set of buttons and dresses the hero in the one tapped. Opening the
 * panel runs UpdateUI, which reads the saved unlock order, hides the buttons, gives them their
 * skins and has the tabs switch them on again. Switching a button on runs its SetupButton, so the
 * data must be in place before that. The saved current skin ties the buttons and the preview
 * together.
 */
#include "game/ui/UISkinInventoryPanel.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/UIAnimator.h"
#include "game/core/WeaponPref.h"
#include "game/economy/SkinDataHolder.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingPanel.h"
#include "game/ui/UIWeaponPanel.h"

// ---- Skin button

bool SkinButton::interactable() const { return button && button->interactable; }

void SkinButton::SetupButton() {
    const bool open = interactable();
    if (backgroundImg) backgroundImg->sprite = open ? unlockSprite : lockSprite;
    if (icon) icon->gameObject().SetActive(open);
    if (lockIcon) lockIcon->SetActive(!open);
    const bool current = open && skinId == WeaponPref::CurrentSkin();
    if (current) ShowData();
    // ShowData plays DefaultButton on the current button too, so CurrentButton follows 0.05 s
    // later and has the last word.
    StartRoutine(current ? PlayState(0.05f, "CurrentButton") : PlayState(0.25f, "DefaultButton"));
}

engine::Routine SkinButton::PlayState(float delay, const char* state) {
    co_await engine::WaitGameSeconds(delay);
    if (anim) anim->Play(state);
}

void SkinButton::ShowData() {
    if (PlayerController::instance) PlayerController::instance->OnChangeSkin();
    UISkinInventoryPanel* owner = panel.get();
    if (owner) {
        owner->preview.ShowEquipped();
        // The list can hold this very button, which is then reset with the rest. Its own
        // background is therefore set after the loop, and callers play CurrentButton after
        // ShowData.
        for (const auto& other : owner->skinButtonList) {
            if (!other || !other->interactable()) continue;
            if (other->backgroundImg) other->backgroundImg->sprite = other->defaultSkinSprite;
            if (other->anim) other->anim->Play("DefaultButton");
        }
    }
    if (backgroundImg) backgroundImg->sprite = currentWeaponUse;
}

void SkinButton::OnClick_SkinButton() {
    if (!interactable()) return;
    // A scale other than 1 marks the button as already current. It is read before ShowData
    // restarts the animation.
    const bool wasCurrent = transform().localScale().x != 1;
    // Must come before ShowData, whose preview reads the skin back from WeaponPref.
    WeaponPref::SetCurrentSkin(skinId);
    ShowData();
    if (anim) anim->Play("CurrentButton");
    if (wasCurrent) {
        if (panel) panel->OnClickExitSkinInventory();
        AudioManager::PlayHandle(ClipName::ButtonClick, 1);
        return;
    }
    static constexpr ClipName kClothes[] = {ClipName::Clothes1, ClipName::Clothes2, ClipName::Clothes3};
    AudioManager::PlayHandle(kClothes[engine::Random::Range(0, 3)], 1);
}

// ---- Skin tab

void SkinTab::UpdateUI() {
    // A run still in progress would go on switching buttons on while the new one hides them.
    StopRoutine(showing_);
    showing_ = StartRoutine(ShowOneByOne());
}

engine::Routine SkinTab::ShowOneByOne() {
    for (const auto& b : buttons)
        if (b) b->gameObject().SetActive(false);
    co_await engine::WaitGameSeconds(0.2f);
    for (const auto& b : buttons) {
        if (b) b->gameObject().SetActive(true);
        // A missing button still takes its 0.05 s, so the tenth place appears 0.2 + 9 * 0.05 =
        // 0.65 s after the start.
        co_await engine::WaitGameSeconds(0.05f);
    }
}

// ---- Panel

void UISkinInventoryPanel::OnStart() { uIManager = UIManager::instance; }

void UISkinInventoryPanel::ActivePanel() {
    ShowOnList(false);
    UpdateUI();
}

void UISkinInventoryPanel::DeactivePanel() { HideObject(); }

void UISkinInventoryPanel::UpdateUI() {
    orderUnlockSkins = ParseUnlockOrder(WeaponPref::GetOrderUnlockSkin());
    engine::Log::Info(engine::Format("total SKin unlock {0}", static_cast<int>(orderUnlockSkins.size())));
    for (const auto& b : skinButtonList)
        if (b) b->gameObject().SetActive(false);
    SetupDataButton();
    preview.ShowEquipped();
    for (const auto& tab : skinTabs)
        if (tab) tab->UpdateUI();
}

void UISkinInventoryPanel::SetupDataButton() {
    const SkinDataHolder* skins = SkinDataHolder::Instance.get();
    const int count = skins ? skins->GetSkinCount() : 0;
    for (size_t i = 0; i < skinButtonList.size(); ++i) {
        SkinButton* button = skinButtonList[i].get();
        if (!button) continue;
        // With the order {0, 4, 2}, place 1 gets skin 4, while place 3 gets -1 and is locked. An
        // id beyond the skin list locks its place as well.
        const int id = i < orderUnlockSkins.size() ? orderUnlockSkins[i] : -1;
        const bool owned = id >= 0 && id < count;
        if (button->button) button->button->interactable = owned;
        if (!owned) continue;
        const SkinInfo& skin = skins->iconSkinList[static_cast<size_t>(id)];
        // A tap saves this id, and the preview later uses it as a position in iconSkinList, so
        // idSkin must equal the entry's position there.
        button->skinId = skin.idSkin;
        button->nameSkin = skin.skinName;
        button->gameObject().name = skin.skinName;
        if (button->icon) button->icon->ShowSkin(skin.animSkin);
    }
    for (const auto& tab : skinTabs)
        if (tab) tab->gameObject().SetActive(true);
}

void UISkinInventoryPanel::OnClickExitSkinInventory() {
    if (uIManager) uIManager->OnAnyBtClk();
    DeactivePanel();
    if (UIHomePanel::instance) UIHomePanel::instance->ActivePanel();
}

void UISkinInventoryPanel::OnClickSetting() {
    if (uIManager) uIManager->OnAnyBtClk();
    if (UISettingPanel::instance) UISettingPanel::instance->ActivePanel();
}
