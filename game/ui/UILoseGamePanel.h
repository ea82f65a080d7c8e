/*
 * Declares the lost-level screen, which keeps a copy of the result it was set up with and holds
 * weak references to the labels, images and objects it fills. Every button ends in a UIManager
 * call, so no level logic lives here.
 */
#pragma once
// A lost level: statistics, replay or home, and a skip paid by a rewarded ad (not on boss levels).
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/SingleInstance.h"
#include "game/core/EndGameResult.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UIManager;

class UILoseGamePanel : public UIPanelAbstract, public engine::SingleInstance<UILoseGamePanel> {
public:
    static constexpr std::string_view skinPercentText = "{0:0.0}%";

    engine::Weak<UIManager> uIManager;
    EndGameResult endGameResult;
    // One entry is picked at random in each Setup; with an empty list the banner keeps its text.
    std::vector<std::string> bannerTexts{"TRY AGAIN"};
    engine::Weak<engine::Text> levelTxt, bannerTxt, enemyKillTxt, bossKillTxt;
    engine::Weak<engine::GameObject> skipBt;
    engine::Weak<engine::GameObject> newSkinProgress;
    engine::Weak<engine::Image> skinFillImg;
    engine::Weak<engine::Text> skinPercentTxt;
    // Set on the first activation and not reset by this class.
    bool wasOpened = false;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    // Cancel is ignored here, so the player has to choose a button.
    void OnPress_BackKey() override {}

    void Setup(const EndGameResult& result);
    void OnClick_HomeButton();
    void OnClick_ReplayButton();
    void OnClick_SkipButton();
    void OnAdReward_Skip();
};
