#pragma once
// The pause screen over a running level: the sound switches, home and continue.
#include "engine/core/SingleInstance.h"
#include "game/ui/UISoundSwitchesPanel.h"

class UIManager;

class UIPausePanel : public UISoundSwitchesPanel, public engine::SingleInstance<UIPausePanel> {
public:
    engine::Weak<UIManager> uIManager;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnClick_ContinueButton(); }

    void OnClick_HomeButton();
    void OnClick_ContinueButton();
};
