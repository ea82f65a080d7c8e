/*
 * Declares the lock panel, its PlayerPrefs-driven texts and the countdown routine it owns.
 */
#pragma once
// A level-lock gate for free users; switched off in this version (Check always answers false).
#include <vector>

#include "engine/core/Routine.h"
#include "engine/core/SingleInstance.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class Text;
}
class UIManager;

class UILockLevelPanel : public UIPanelAbstract, public engine::SingleInstance<UILockLevelPanel> {
public:
    engine::Weak<UIManager> uIManager;
    engine::Weak<engine::Text> subTxt, subTxt1, btnText, timeText;
    // Filled by OnStart to equal length and read by position.
    std::vector<int> levelChecks, countChecks;
    bool isInit = false;
    // Stored by Check; decides whether the ad reward also starts play from home.
    bool isFromHome = false;
    // Kept so that SetUp and the ad reward can stop a running countdown.
    engine::RoutineHandle doCountdown;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override {}
    void ActivePanel() override;
    void DeactivePanel() override;
    // The Cancel key takes the same path as the back button.
    void OnPress_BackKey() override { OnBackBtClk(); }

    bool Check(bool isFromHome);
    void SetUp();
    void OnAdReward_UnlockLevel();
    void OnBackBtClk();
    void OnMoreGameBtClk();
    void OnWatchAdBtClk();

private:
    void FillTexts();
    engine::Routine Countdown(int waitHours);
};
