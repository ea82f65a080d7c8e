/*
 * Declares a popup with fixed content: it has no Setup, its UpdateUI does nothing, and the back
 * key takes the same path as the back button.
 */
#pragma once
// Shown when a rewarded ad cannot start without a connection.
#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

class UIManager;

class UIOfflinePanel : public UIPanelAbstract, public engine::SingleInstance<UIOfflinePanel> {
public:
    engine::Weak<UIManager> uIManager;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }

    void OnBackBtClk();
    void OnOkBtClk();
};
