#pragma once
// The single owner of the panels: starts them, keeps the list the back key works on, performs the
// transitions that involve the game controller, defers a transition until an interstitial closes,
// starts rewarded ads for the panels and keeps the header gold counters current.
#include <functional>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/core/EndGameResult.h"

namespace engine {
class Transform;
class Text;
}  // namespace engine
class GameController;
class UIPanelAbstract;
class UIHomePanel;
class UIPlayPanel;
class UIPausePanel;
class UIEndGamePanel;
class UISettingPanel;
class UIShopPanel;
class UIRatePanel;
class UIQuitGamePanel;
class UILockLevelPanel;
class UIOfflinePanel;
class UIComingPanel;
class UIRandomPanel;
class UINewVersionPanel;
class UINotiPanel;
class UIHeaderGoldButton;

class UIManager : public engine::Component, public engine::SingleInstance<UIManager> {
public:
    engine::Weak<GameController> gameController;
    engine::Weak<UIHomePanel> homePanel;
    engine::Weak<UIPlayPanel> playPanel;
    engine::Weak<UIPausePanel> pausePanel;
    engine::Weak<UIEndGamePanel> endGamePanel;
    engine::Weak<UISettingPanel> settingPanel;
    engine::Weak<UIShopPanel> shopPanel;
    engine::Weak<UIRatePanel> ratePanel;
    engine::Weak<UIQuitGamePanel> quitGamePanel;
    engine::Weak<UILockLevelPanel> lockLevelPanel;
    engine::Weak<UIOfflinePanel> offlinePanel;
    engine::Weak<UIComingPanel> comingPanel;
    engine::Weak<UIRandomPanel> randomNotiPanel;
    engine::Weak<UINewVersionPanel> newVersionPanel;
    engine::Weak<UINotiPanel> notiPanel;
    // The weapon, skin inventory and new-skin panels come with a later version: their buttons show the
    // coming-soon panel meanwhile.

    engine::Transform* panels = nullptr;  // its direct children are the panels started at boot
    std::vector<engine::Weak<UIHeaderGoldButton>> headerGoldButton;
    engine::Weak<engine::Text> fpsTxt;

    std::vector<engine::Weak<UIPanelAbstract>> lastPanels;  // the last entry is the top
    std::function<void()> action;                           // follow-up kept while an interstitial is up
    bool doAction = false;
    bool backBtAble = true;
    int lastRateLevelIndex = -1;

    int startCount = 0;
    // Every end of level opened and every collect-effect amount started, in order (read by tests).
    std::vector<EndGameResult> openedEndGames;
    std::vector<int> goldCollects;

    static constexpr std::string_view comingMessage_Korvane =
        "You have finished all levels, we will update new levels soon!\nPlease wait for more few day!";
    static constexpr std::string_view comingMessage_Ricolet =
        "You have finished all challenge levels, we will update new levels soon!\nPlease wait for more few day!";

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void Update() override;
    void OnDestroy() override;
    void OnStart();

    void AddLastPanel(UIPanelAbstract* panel);
    void RemoveLastPanel(UIPanelAbstract* panel);
    void RemovePanel(UIPanelAbstract* panel);
    UIPanelAbstract* TopPanel() const;
    void OnBackBtClk();
    void OnAnyBtClk();

    void OnHomeBtClk(bool createLevel, bool isNewLevel);
    void OnHomeBtClk_NoInterstitial(bool createLevel, bool isNewLevel);
    void CreateLevel(bool isNewLevel);
    void CreateLevel(int levelIndex);
    void CreateSkipLevel();

    void OnHomePlayBtClk();
    void OnHomeChallengeBtClk();
    void OnLevelRicoletBtClk(int levelIndex);
    // A challenge level just created from the home screen or its list: the play screen and play.
    void StartPlayFromHome_Ricolet();
    void OnHomeBackBtClk();
    void OnHomeLockPlay();
    void OnEndLockPlay() {}

    void OnPlayPauseBtClk();
    void OnPlayReplayBtClk();
    void OnPauseResumeBtClk();
    void OnPauseHomeBtClk();

    void OpenEndGame(const EndGameResult& endGameResult);
    void OnWinNextLevelBtClk_Ricolet();
    void OnLoseReplayBtClk();
    void OnLoseSkip();

    void OnClick_AdRewardBt(int rewardIndex);

    void OnGoldChange(int amount, bool doEffect);
    void OnGoldChange(int amount, engine::Transform& p0);
    void OnGoldCollecting();

    void DoAction();
    void OnFocus();

    // Coming-soon notice for features of a later version (weapon, skin, missions, challenge list).
    void ShowComingSoon();
    // The interstitial gate of `placement`: `followUp` runs now, or is stored until the interstitial closes
    // (and then, with `clearRewardMark`, also clears the reward-user mark).
    void RunGated(std::string_view placement, std::function<void()> followUp, bool clearRewardMark = true);

private:
    void Unsubscribe();
    // True when an interstitial went up for this placement (then the follow-up must wait for it).
    bool InterstitialShown(std::string_view placement, bool withRemoteRule = true);
    void ShowPanel(UIPanelAbstract* panel);
    void HidePanel(UIPanelAbstract* panel);
    void GoHome(bool createLevel, bool isNewLevel);
    void ClearLevels();
    bool CreateRandomLevel();
    void CreateLevelFallback();
    void StartPlay_Ricolet();
    void ShowNoti(std::string_view header, std::string_view text);
    void ShowComing(std::string_view message);
};
