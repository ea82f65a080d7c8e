#pragma once
// The skin inventory opened from the home screen: a button for every owned skin in unlock order (the
// rest locked); a tap dresses the hero, a second tap on the current skin closes the panel.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"
#include "game/ui/UISkinPreview.h"

namespace engine {
class Button;
class GameObject;
class Image;
class UIAnimator;
struct Sprite;
}  // namespace engine
class UIManager;
class UISkinInventoryPanel;

class SkinButton : public engine::Component {
public:
    int skinId = -1;
    engine::Weak<UIHeroFigure> icon;  // the skin worn by a small figure: the skins have no pictures of their own
    std::string nameSkin;
    engine::Weak<engine::Image> backgroundImg;
    std::shared_ptr<const engine::Sprite> lockSprite, unlockSprite, defaultSkinSprite, currentWeaponUse;
    engine::Weak<engine::UIAnimator> anim;
    engine::Weak<engine::Button> button;
    engine::Weak<UISkinInventoryPanel> panel;
    engine::Weak<engine::GameObject> lockIcon;  // shown on a locked place

    void OnEnable() override { SetupButton(); }
    void SetupButton();
    void ShowData();
    void OnClick_SkinButton();
    bool interactable() const;

private:
    engine::Routine PlayState(float delay, const char* state);
};

class SkinTab : public engine::Component {
public:
    std::vector<engine::Weak<SkinButton>> buttons;

    // Hides its buttons and shows them again one by one.
    void UpdateUI();

private:
    engine::Routine ShowOneByOne();
    engine::RoutineHandle showing_;
};

class UISkinInventoryPanel : public UIPanelAbstract, public engine::SingleInstance<UISkinInventoryPanel> {
public:
    engine::Weak<UIManager> uIManager;
    SkinPreview preview;
    std::vector<int> orderUnlockSkins;
    std::vector<engine::Weak<SkinButton>> skinButtonList;
    std::vector<engine::Weak<SkinTab>> skinTabs;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnClickExitSkinInventory(); }

    void SetupDataButton();
    void OnClickExitSkinInventory();
    void OnClickSetting();
};
