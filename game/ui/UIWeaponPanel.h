#pragma once
// The weapon inventory opened from the home screen: one row per weapon class with a button for every
// owned weapon in the order it was unlocked (the rest locked); a tap equips and shows the numbers, a
// second tap on the current weapon closes the panel.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "game/economy/WeaponInfo.h"
#include "game/ui/UIPanelAbstract.h"
#include "game/ui/UISkinPreview.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
class UIAnimator;
struct Sprite;
}  // namespace engine
class UIManager;
class UIWeaponPanel;
class MyScrollSnapRect;

// Owned ids from an unlock-order string ("0,3,1," -> 0, 3, 1); parts that are no number are left out.
std::vector<int> ParseUnlockOrder(std::string_view order);
// The "CurrentButton" / "DefaultButton" looks of the inventory buttons.
void AddInventoryButtonStates(engine::UIAnimator& anim);

class WeaponButton : public engine::Component {
public:
    LevelWeapon levelWeapon = LevelWeapon::Pistols;
    int idWeapon = -1;
    engine::Weak<engine::Image> icon;
    std::string nameWeapon;
    float damagePerBullet = 0, bulletPerOneShoot = 0, totalBullet = 0;
    engine::Weak<engine::Image> backgroundImg;
    std::shared_ptr<const engine::Sprite> lockSprite, unlockSprite, currentWeaponUse;
    int currentLevelWeaponIndex = 0;
    engine::Weak<engine::UIAnimator> anim;
    engine::Weak<engine::Button> button;
    engine::Weak<UIWeaponPanel> panel;
    engine::Weak<engine::GameObject> lockIcon;  // shown on a locked place

    void OnEnable() override { Setup(); }
    void Setup();
    void ShowData();
    void OnClick_WeaponButton();
    bool interactable() const;

private:
    engine::Routine ShowCurrent();
};

class WeaponInventory : public engine::Component {
public:
    std::shared_ptr<const engine::Sprite> defaultUnlockSprite;
    std::vector<engine::Weak<engine::Button>> weaponBtnList;
    std::vector<int> unlockedWeapons, orderUnlockWeapons;
    engine::Weak<UIWeaponPanel> panel;
    // The row's snap scroller: it opens on the equipped weapon.
    engine::Weak<MyScrollSnapRect> scroller;

    virtual LevelWeapon levelWeapon() const = 0;
    virtual void Setup();
    virtual void DeactiveAllButton();
    virtual void ChangeSpriteButtonToDefault();

    // Reads the class's unlock order and lays its buttons out again.
    void Active();
    WeaponButton* ButtonAt(size_t i) const;

protected:
    // The pistol row keeps its buttons as they are until they are laid out again.
    virtual bool resetChildren() const { return true; }

private:
    engine::Routine LayOut();
    engine::RoutineHandle layingOut_;
};

class PistolTab : public WeaponInventory {
public:
    LevelWeapon levelWeapon() const override { return LevelWeapon::Pistols; }

protected:
    bool resetChildren() const override { return false; }
};
class SubMachineTab : public WeaponInventory {
public:
    LevelWeapon levelWeapon() const override { return LevelWeapon::SubmachineGuns; }
};
class SuperTab : public WeaponInventory {
public:
    LevelWeapon levelWeapon() const override { return LevelWeapon::SuperGuns; }
};
class AutoGunTab : public WeaponInventory {
public:
    LevelWeapon levelWeapon() const override { return LevelWeapon::AutoGuns; }
};

class UIWeaponPanel : public UIPanelAbstract, public engine::SingleInstance<UIWeaponPanel> {
public:
    engine::Weak<UIManager> uIManager;
    SkinPreview preview;
    engine::Weak<engine::Text> weaponNameText, damageText, bulletsPerShootText, totalBulletText;
    engine::Weak<PistolTab> pistolTab;
    engine::Weak<SubMachineTab> subMachineTab;
    engine::Weak<SuperTab> superTab;
    engine::Weak<AutoGunTab> autoGunTab;
    // The picture of a catalogue weapon; set by the scene.
    std::function<std::shared_ptr<const engine::Sprite>(const WeaponInfo&)> weaponSprite;
    std::string lastReloadClip;  // the reload sound the last choice played ("DefaultReload" when none)

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnClickExitBtn(); }

    void OnClickExitBtn();
    void OnClickSetting();
    std::vector<WeaponInventory*> Tabs() const;
    // The texts of a chosen weapon.
    void ShowNumbers(const WeaponButton& button);
    void PlayReload(const WeaponButton& button);
};
