/*
 * Declares the all-levels-done notice, a single-instance panel whose text goes through subTxt. The
 * back key runs OnBackBtClk, and under DestroyNewcomer a second copy gives way to the first.
 */
#pragma once
// Every level is finished: random levels from now on.
#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class Text;
}
class UIManager;

class UIRandomPanel : public UIPanelAbstract, public engine::SingleInstance<UIRandomPanel> {
public:
    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::Text> subTxt;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }

    void OnBackBtClk();
    void OnSubmitBtClk();
    void OnMoreGameBtClk();
};
