#pragma once
// Tells the player that a newer version of the game is published and offers the store page.
#include <optional>
#include <string_view>

#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class Text;
}
class UIManager;

class UINewVersionPanel : public UIPanelAbstract, public engine::SingleInstance<UINewVersionPanel> {
public:
    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::Text> subTxt;
    bool wasCheck = false;  // a newer version was already reported in this run

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnBackBtClk(); }

    // True once per run when the stored "version" is newer than the app's.
    bool CheckNewVersion();
    void OnBackBtClk();
    void OnSubmitBtClk();
    void OnUpdatetClk();

    // Dotted version numbers: -1, 0 or 1 as `a` is older, equal or newer than `b`; nothing when either
    // is not a version number.
    static std::optional<int> CompareVersions(std::string_view a, std::string_view b);
};
