#pragma once
// A message dialog ("Oops!", "FAIL", ...); it stays on top of panels opened behind it.
#include <string_view>

#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class Text;
}
class UIManager;

class UINotiPanel : public UIPanelAbstract, public engine::SingleInstance<UINotiPanel> {
public:
    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::Text> headerTxt, subTxt;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }

    void Setup(std::string_view headerText, std::string_view subText);
    void Setup(std::string_view subText);  // under the header "NOTIFICATION"
    void OnBackBtClk();
    void OnOkBtClk();
};
