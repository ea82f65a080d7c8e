#pragma once
// The settings screen: the sound switches, the version, the maker's social page and other games.
#include "engine/core/SingleInstance.h"
#include "game/ui/UISoundSwitchesPanel.h"

namespace engine {
class Text;
}
class UIManager;

class UISettingPanel : public UISoundSwitchesPanel, public engine::SingleInstance<UISettingPanel> {
public:
    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::Text> versionTxt;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }

    void OnBackBtClk();
    void OnClick_SocialPageBt();
    void OnClick_OurGameBt();
};
