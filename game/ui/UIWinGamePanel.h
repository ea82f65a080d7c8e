#pragma once
// A won level: the gold count-up, the bonus for a rewarded ad and the new-skin progress bar.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "game/core/EndGameResult.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine
class UIManager;

class UIWinGamePanel : public UIPanelAbstract, public engine::SingleInstance<UIWinGamePanel> {
public:
    static constexpr std::string_view skinPercentText = "{0:0.0}%";

    engine::Weak<UIManager> uIManager;
    EndGameResult endGameResult;
    std::vector<std::string> bannerTexts{"COMPLETED"};
    engine::Weak<engine::Text> levelTxt, bannerTxt, enemyKillTxt, bossKillTxt, goldTxt;
    engine::Weak<engine::GameObject> bonusBt;
    engine::Weak<engine::Text> bonusLevelTxt, bonusValueTxt;
    engine::Weak<engine::GameObject> newSkinProgress;
    engine::Weak<engine::Image> skinFillImg;
    engine::Weak<engine::Text> skinPercentTxt;
    bool wasOpened = false;
    int gold = 0;
    int bonus = 1;
    float lastNewSkinPercent = 0;
    bool wasUnlockAllSkin = true;
    engine::RoutineHandle doGoldEffect, doNewSkinEffect;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { OnClick_HomeButton(); }

    void Setup(const EndGameResult& result);
    void OnClick_HomeButton();
    void OnClick_NextLevelButton();
    void OnClick_BonusButton();
    void OnAdReward_Bonus();
    void UnlockNewSkin();

    // Moves the catalogue's free-skin cursor to the next skin still locked. False when none is left; the
    // saved progress towards a free skin is then 0. Shared with the lose panel.
    static bool FindNextLockedSkin();

private:
    void ShowSkinPercent(float percent);
    engine::Routine AnimateNewSkinBar();

    long shownSkinTenths_ = -1;  // the percent on screen, in tenths: the bar's frames format only a change
};
