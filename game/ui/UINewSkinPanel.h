#pragma once
// The skin earned by a full new-skin bar: the next locked skin, free the first time, afterwards for a
// rewarded ad. Closing it shows the end panel again.
#include <memory>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"
#include "game/ui/UISkinPreview.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine
class UIManager;

class UINewSkinPanel : public UIPanelAbstract, public engine::SingleInstance<UINewSkinPanel> {
public:
    static constexpr int kRewardIndex = 20;

    engine::Weak<UIManager> uIManager;
    SkinPreview preview;
    engine::Weak<engine::Text> skinNameTxt;
    engine::Weak<engine::GameObject> getSkinBt, noThanksBt, continueBt;
    engine::Weak<engine::Image> getSkinImg;
    std::vector<std::shared_ptr<const engine::Sprite>> getSkinButtonSprites;  // [0] with an ad, [1] free

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override {}

    void Setup();
    void OnClick_GetSkin();
    void OnAdReward_GetSkin();
    void OnClick_NoThanks();
    void OnClick_Continue() { OnClick_NoThanks(); }
    int OfferedSkin() const;

private:
    void Own();
};

// The skin won by completing every daily mission.
class UIRewardSkinPanel : public UIPanelAbstract, public engine::SingleInstance<UIRewardSkinPanel> {
public:
    engine::Weak<UIManager> uIManager;
    SkinPreview preview;
    engine::Weak<engine::Text> skinNameTxt;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }
    void OnBackBtClk() { ClosePanel(); }
};
