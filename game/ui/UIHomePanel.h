/*
 * Declares the home screen, with its level label, marks and logo, and the flags that carry popup
 * requests from one UpdateUI to the next. The Fade members are second copies that receive the same
 * content as their partners.
 */
#pragma once
// The screen between levels; the current level is already built behind it.
#include <string_view>

#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine
class UIManager;
class ProgressHome;

class UIHomePanel : public UIPanelAbstract, public engine::SingleInstance<UIHomePanel> {
public:
    static constexpr std::string_view levelTextFormat = "LEVEL {0}";
    static constexpr std::string_view levelRandomTextFormat = "<#D4823C>RANDOM LEVEL";

    engine::Weak<UIManager> uIManager;
    engine::Weak<ProgressHome> progressHome, progressHomeFade;
    engine::Weak<engine::Text> levelTxt, levelTxtFade;
    engine::Weak<engine::GameObject> redNote, redNote_RicoletMode, updateAvailable, logo, logoFade;
    // Set by Setup or directly by UIManager before the first showing; nothing in this class clears
    // it.
    bool newVersion = false;
    bool showNewVersionPopupNextTime = true;
    bool firstOpen = true;
    // A pending request, which UpdateUI clears when it opens the mission panel.
    bool openDailyMission = true;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    // With this panel on top, UIManager's Cancel key does nothing.
    void OnPress_BackKey() override {}

    void Setup(bool newVersion);
    void OnClick_PlayButton();
    void OnClick_ChallengeButton();
    void OnClick_SettingButton();
    void OnClick_GunInventoryButton();
    void OnClick_SkinInventoryButton();
    void OnClick_DailyMissionButton();
    void OnClick_UpdateNowButton();
    void OnClick_MoreGameButton();
    void OnClick_QuitButton();  // the home screen's quit control
};
