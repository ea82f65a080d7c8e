/*
 * Declares a single-instance panel whose refresh and back key do nothing; a newcomer is destroyed
 * when another copy already holds the instance.
 */
#pragma once
// A passive panel: nothing in the game opens it.
#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

class UIManager;

class UITopPanel : public UIPanelAbstract, public engine::SingleInstance<UITopPanel> {
public:
    engine::Weak<UIManager> uIManager;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override {}
};
