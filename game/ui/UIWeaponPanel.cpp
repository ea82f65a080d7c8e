/*
 * Fills the weapon rows from the saved unlock order and equips the weapon that is tapped. Opening
 * the panel hides the buttons of the rows, parses each row's order and starts one routine per row,
 * which fills the buttons one after another from the catalogue. Switching a button on runs its
 * Setup, which picks its look and, for the equipped weapon, shows the numbers. A tap stores the
 * choice in WeaponPref first and then refreshes numbers, rows, player and preview.
 */
#include "game/ui/UIWeaponPanel.h"

#include <algorithm>
#include <charconv>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIAnimator.h"
#include "game/core/WeaponPref.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/ui/MyScrollSnapRect.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingPanel.h"

namespace {
// A row of 8 buttons takes about 0.2 + 8 * 0.05 = 0.6 seconds to lay out.
constexpr float kFirstButtonDelay = 0.2f;
constexpr float kButtonStep = 0.05f;

// The numbers are whole values kept as floats.
std::string Whole(float v) { return engine::Format("{0}", static_cast<int>(v)); }
}  // namespace

// The string has to end in a comma, because its last character is dropped unread: "0,12" would
// give 0 and 1. Order and duplicates are kept, and an empty string gives an empty list.
std::vector<int> ParseUnlockOrder(std::string_view order) {
    std::vector<int> ids;
    if (order.empty()) return ids;
    order.remove_suffix(1);  // the trailing comma
    while (!order.empty()) {
        const size_t comma = order.find(',');
        const std::string_view part = order.substr(0, comma);
        int id = 0;
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), id);
        // The number has to fill the whole part: for "4x" the parse succeeds but stops at the x,
        // so the part is logged and left out. An empty part between two commas fails too.
        if (error == std::errc() && end == part.data() + part.size()) ids.push_back(id);
        else engine::Log::Warning(engine::Format("Unlock order: \"{0}\" is no id", std::string(part)));
        if (comma == std::string_view::npos) break;
        order.remove_prefix(comma + 1);
    }
    return ids;
}

void AddInventoryButtonStates(engine::UIAnimator& anim) {
    // Unscaled time keeps the animation independent of the game's time scale.
    anim.useUnscaledTime = true;
    anim.AddState("CurrentButton", {.duration = 0.15f, .scale = engine::Curve::Between(1, 1.12f)});
    // Played on a button that was enlarged, this brings it back to scale 1. OnClick_WeaponButton
    // relies on that: it takes any other scale for the current button.
    anim.AddState("DefaultButton", {.duration = 0.1f, .scale = engine::Curve::Between(1, 1)});
}

// ---- Weapon button

bool WeaponButton::interactable() const { return button && button->interactable; }

// Runs each time the button is enabled, so interactable and the weapon fields have to be set
// before the button is switched on.
void WeaponButton::Setup() {
    const bool open = interactable();
    if (backgroundImg) backgroundImg->sprite = open ? unlockSprite : lockSprite;
    if (icon) icon->gameObject().SetActive(open);
    if (lockIcon) lockIcon->SetActive(!open);
    StartRoutine(ShowCurrent());
}

engine::Routine WeaponButton::ShowCurrent() {
    co_await engine::WaitEndOfFrame();
    currentLevelWeaponIndex = static_cast<int>(levelWeapon);
    // Every button starts this routine, but only the one holding the equipped weapon gets past
    // this test. Class and id are both compared, since the equipped weapon is stored as that pair.
    if (!interactable() || static_cast<int>(levelWeapon) != WeaponPref::GetCurrentLevelWeapon() ||
        idWeapon != WeaponPref::GetCurrentWeapon())
        co_return;
    ShowData();
    co_await engine::WaitGameSeconds(0.05f);
    if (anim) anim->Play("CurrentButton");
}

void WeaponButton::ShowData() {
    UIWeaponPanel* owner = panel.get();
    if (owner) {
        owner->ShowNumbers(*this);
        // Resets the owned buttons of all rows, because the button that was current may sit in
        // another row.
        for (WeaponInventory* tab : owner->Tabs()) tab->ChangeSpriteButtonToDefault();
    }
    if (PlayerController::instance) PlayerController::instance->OnChangeWeapon();
    if (owner) owner->preview.ShowEquipped();
    // Comes last: the reset above covers this button too and would overwrite the sprite. For the
    // same reason the callers play "CurrentButton" only after ShowData.
    if (backgroundImg) backgroundImg->sprite = currentWeaponUse;
}

void WeaponButton::OnClick_WeaponButton() {
    if (!interactable()) return;
    // Already the enlarged, current button: this tap means "done".
    const bool wasCurrent = transform().localScale().x != 1;
    // Class and id are stored before ShowData, which has the preview show the equipped weapon.
    WeaponPref::SetCurrentLevelWeapon(currentLevelWeaponIndex);
    WeaponPref::SetCurrentWeapon(idWeapon);
    ShowData();
    if (anim) anim->Play("CurrentButton");
    // The scale was read before ShowData, which plays "DefaultButton" on this button as well. A
    // tap on the current button closes the panel; the first tap on another one plays its reload
    // sound.
    if (wasCurrent) {
        if (panel) panel->OnClickExitBtn();
        AudioManager::PlayHandle(ClipName::ButtonClick, 1);
    } else if (panel) {
        panel->PlayReload(*this);
    }
}

// ---- Tabs

WeaponButton* WeaponInventory::ButtonAt(size_t i) const {
    // Null for an index past the list, an empty entry or a button without a WeaponButton, so
    // callers have to check.
    engine::Button* b = i < weaponBtnList.size() ? weaponBtnList[i].get() : nullptr;
    return b ? b->GetComponent<WeaponButton>() : nullptr;
}

void WeaponInventory::Setup() {
    unlockedWeapons.clear();
    orderUnlockWeapons.clear();
}

void WeaponInventory::DeactiveAllButton() {
    for (const auto& b : weaponBtnList)
        if (b) b->gameObject().SetActive(false);
}

void WeaponInventory::ChangeSpriteButtonToDefault() {
    // Only places with an id in the unlock order are reset: with 3 ids and 8 buttons the first 3
    // change and the locked ones keep their sprite.
    for (size_t i = 0; i < orderUnlockWeapons.size() && i < weaponBtnList.size(); ++i) {
        WeaponButton* button = ButtonAt(i);
        if (!button) continue;
        if (button->backgroundImg) button->backgroundImg->sprite = defaultUnlockSprite;
        if (button->anim) button->anim->Play("DefaultButton");
    }
}

void WeaponInventory::Active() {
    Setup();
    orderUnlockWeapons = ParseUnlockOrder(WeaponPref::GetOrderUnlockWeapon(levelWeapon()));
    if (resetChildren()) {
        for (const auto& b : weaponBtnList) {
            if (!b) continue;
            b->gameObject().SetActive(false);
            b->interactable = false;
        }
    }
    // A layout still running from an earlier opening is stopped first, or two routines would fill
    // the same buttons.
    StopRoutine(layingOut_);
    layingOut_ = StartRoutine(LayOut());
}

engine::Routine WeaponInventory::LayOut() {
    co_await engine::WaitGameSeconds(kFirstButtonDelay);
    const WeaponDataHolder* catalogue = WeaponDataHolder::instance.get();
    for (size_t i = 0; i < weaponBtnList.size(); ++i) {
        engine::Button* b = weaponBtnList[i].get();
        WeaponButton* button = ButtonAt(i);
        if (!b || !button) continue;
        // Place i takes the i-th unlocked id: the order 0, 3, 1 puts weapon 3 on the second
        // button. Places past the order, and ids the catalogue does not know, get null and end up
        // locked.
        const WeaponInfo* info = i < orderUnlockWeapons.size() && catalogue
                                     ? catalogue->GetWeapon(levelWeapon(), orderUnlockWeapons[i])
                                     : nullptr;
        // Has to be set before the button is switched on below, because its Setup reads it to
        // choose between the open and the locked look.
        b->interactable = info != nullptr;
        if (info) {
            button->levelWeapon = info->levelWeapon;
            button->idWeapon = info->idWeapon;
            button->nameWeapon = info->nameWeapon;
            button->damagePerBullet = static_cast<float>(info->damagePerBullet);
            button->bulletPerOneShoot = static_cast<float>(info->bulletPerOneShoot);
            button->totalBullet = static_cast<float>(info->totalBullet);
            if (button->icon && panel && panel->weaponSprite) {
                button->icon->sprite = panel->weaponSprite(*info);
            }
        }
        // Switched off and on again, so that the button sets its look from what it now holds.
        b->gameObject().SetActive(false);
        b->gameObject().SetActive(true);
        co_await engine::WaitGameSeconds(kButtonStep);
    }
    // Once every button is back the row has its full length again: it shows the equipped weapon.
    if (MyScrollSnapRect* row = scroller.get()) {
        // The row scrolls to a place, not to an id: with the order 0, 3, 1 and weapon 3 equipped
        // it goes to place 1. A row of another class, or one without the equipped id, goes to
        // place 0.
        int at = 0;
        if (WeaponPref::GetCurrentLevelWeapon() == static_cast<int>(levelWeapon())) {
            const auto it = std::find(orderUnlockWeapons.begin(), orderUnlockWeapons.end(), WeaponPref::GetCurrentWeapon());
            if (it != orderUnlockWeapons.end()) at = static_cast<int>(it - orderUnlockWeapons.begin());
        }
        row->SetPoisition(at);
    }
}

// ---- Panel

void UIWeaponPanel::OnStart() { uIManager = UIManager::instance; }

// Rows that are not set are left out, so callers can use each pointer unchecked.
std::vector<WeaponInventory*> UIWeaponPanel::Tabs() const {
    std::vector<WeaponInventory*> tabs;
    for (WeaponInventory* t : std::initializer_list<WeaponInventory*>{pistolTab.get(), subMachineTab.get(),
                                                                      superTab.get(), autoGunTab.get()})
        if (t) tabs.push_back(t);
    return tabs;
}

void UIWeaponPanel::ActivePanel() {
    ShowOnList(false);
    UpdateUI();
}

void UIWeaponPanel::DeactivePanel() { HideObject(); }

void UIWeaponPanel::UpdateUI() {
    // The rows are all hidden here because Active leaves the pistol row's buttons alone.
    for (WeaponInventory* tab : Tabs()) tab->DeactiveAllButton();
    for (WeaponInventory* tab : Tabs()) tab->Active();
    preview.ShowEquipped();
}

void UIWeaponPanel::ShowNumbers(const WeaponButton& button) {
    if (weaponNameText) weaponNameText->text = button.nameWeapon;
    if (damageText) damageText->text = Whole(button.damagePerBullet);
    if (bulletsPerShootText) bulletsPerShootText->text = Whole(button.bulletPerOneShoot);
    if (totalBulletText) totalBulletText->text = Whole(button.totalBullet);
}

void UIWeaponPanel::PlayReload(const WeaponButton& button) {
    const WeaponDataHolder* catalogue = WeaponDataHolder::instance.get();
    const WeaponInfo* info = catalogue ? catalogue->GetWeapon(button.levelWeapon, button.idWeapon) : nullptr;
    AudioManager* audio = AudioManager::instance.get();
    // A missing catalogue, weapon, audio manager or clip name, or a name without a clip, all lead
    // to the default reload sound.
    auto clip = info && audio && !info->reloadingClip.empty() ? audio->audioFilesData.GetClip(info->reloadingClip)
                                                              : nullptr;
    if (clip) {
        lastReloadClip = info->reloadingClip;
        AudioManager::PlayHandle(clip, AudioType::SFX2D, 1, false);
    } else {
        lastReloadClip = "DefaultReload";
        AudioManager::PlayHandle(ClipName::DefaultReload, 1);
    }
}

// Reached from the back key and from a tap on the current weapon as well as from the exit button.
void UIWeaponPanel::OnClickExitBtn() {
    if (uIManager) uIManager->OnAnyBtClk();
    DeactivePanel();
    if (UIHomePanel::instance) UIHomePanel::instance->ActivePanel();
}

void UIWeaponPanel::OnClickSetting() {
    if (uIManager) uIManager->OnAnyBtClk();
    if (UISettingPanel::instance) UISettingPanel::instance->ActivePanel();
}
