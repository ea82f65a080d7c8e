/*
 * Declares a single-instance notice panel with built-in default texts; the back key takes the same
 * path as the back button, so both close it alike.
 */
#pragma once
// "Coming soon": a feature of a later version, or no further level to build.
#include <string_view>

#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class Text;
}
class UIManager;

class UIComingPanel : public UIPanelAbstract, public engine::SingleInstance<UIComingPanel> {
public:
    static constexpr std::string_view defaultHeaderText = "COMING SOON!";
    static constexpr std::string_view defaultMsgText = "This feature is coming soon!\nThank you.";

    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::Text> headerTxt, msgTxt;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    // The texts are written by Setup, so a refresh has nothing to redraw.
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }

    void Setup(std::string_view header, std::string_view msg);
    void OnBackBtClk();
    void OnOkBtClk();
};
