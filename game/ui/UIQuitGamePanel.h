/*
 * Declares the quit dialog as a single-instance panel, where the back key takes the same path as
 * the back button, so it dismisses the dialog instead of quitting.
 */
#pragma once
// Asks before leaving the game.
#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

class UIManager;

class UIQuitGamePanel : public UIPanelAbstract, public engine::SingleInstance<UIQuitGamePanel> {
public:
    engine::Weak<UIManager> uIManager;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }

    void OnQuitBtClk();
    void OnCancleBtClk();
    void OnBackBtClk();
};
