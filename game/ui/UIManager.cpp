/*
 * Directs the screens: it starts the panels, keeps the stack of open ones, and turns button
 * presses into level building, play and end-of-level steps. Handlers check that the controller is
 * ready, build or clear levels, and then switch panels. Steps that may follow an interstitial go
 * through RunGated, which runs them at once or parks them in action until Update or OnFocus picks
 * them up. Gold events also arrive here and reach the header counters either directly or by way of
 * the collecting effect.
 */
#include "game/ui/UIManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "engine/core/Transform.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/challenge/LevelManager.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/economy/GoldManager.h"
#include "game/levelflow/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EffectCollecting.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/CheckNetwork.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UIComingPanel.h"
#include "game/ui/UIEndGamePanel.h"
#include "game/ui/UIHeaderGoldButton.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UILockLevelPanel.h"
#include "game/ui/UINewVersionPanel.h"
#include "game/ui/UINotiPanel.h"
#include "game/ui/UIOfflinePanel.h"
#include "game/ui/UIPanelAbstract.h"
#include "game/ui/UIPausePanel.h"
#include "game/ui/UIPlayPanel.h"
#include "game/ui/UIQuitGamePanel.h"
#include "game/ui/UIRandomPanel.h"
#include "game/ui/UIRatePanel.h"
#include "game/ui/UIRicoletPanel.h"
#include "game/ui/UISettingPanel.h"
#include "game/ui/UIShopPanel.h"
#include "game/ui/UINewSkinPanel.h"
#include "game/ui/UISkinInventoryPanel.h"
#include "game/ui/UIWeaponPanel.h"

namespace {
constexpr std::string_view kOops = "Oops!";
constexpr std::string_view kLockedLevels = "You need complete {0} levels to unlock new levels";

GameData* Data() { return GameDataManager::GetGameData(); }

void ClearRewardMark() {
    if (RemoteConfigController::instance) RemoteConfigController::instance->isReward = false;
}
}  // namespace

namespace {
// OnGoldChange is overloaded, so the cast selects the version that fits the gold events. Add and
// Remove share this constant, which keeps them naming the same method.
constexpr auto kOnGoldChange = static_cast<void (UIManager::*)(int, bool)>(&UIManager::OnGoldChange);
}  // namespace

// The events are static and outlive this object, so its handlers must be taken off before it goes.
void UIManager::OnDestroy() { Unsubscribe(); }

void UIManager::Unsubscribe() {
    GoldManager::onAddGold.Remove(this, kOnGoldChange);
    GoldManager::onUseGold.Remove(this, kOnGoldChange);
    GameManager::onApplicationFocus.Remove(this, &UIManager::OnFocus);
}

void UIManager::OnStart() {
    ++startCount;
    gameController = GameController::instance;

    if (panels) {
        // Only direct children of panels are searched. OnStart comes before DeactivePanel, so
        // every panel is prepared and hidden before the home panel is shown below.
        for (engine::Transform* child : panels->children()) {
            for (const auto& component : child->gameObject().components()) {
                if (auto* panel = dynamic_cast<UIPanelAbstract*>(component.get())) {
                    panel->OnStart();
                    panel->DeactivePanel();
                }
            }
        }
        std::vector<UIHeaderGoldButton*> counters;
        panels->gameObject().GetComponentsInChildren(counters, true);
        engine::Text::PrepareFonts(panels->gameObject());  // at boot, not when a panel first shows
        headerGoldButton.assign(counters.begin(), counters.end());
    }
    lastPanels.clear();
    lastPanels.reserve(32);

    homePanel = UIHomePanel::instance;
    playPanel = UIPlayPanel::instance;
    pausePanel = UIPausePanel::instance;
    endGamePanel = UIEndGamePanel::instance;
    settingPanel = UISettingPanel::instance;
    shopPanel = UIShopPanel::instance;
    ratePanel = UIRatePanel::instance;
    quitGamePanel = UIQuitGamePanel::instance;
    lockLevelPanel = UILockLevelPanel::instance;
    offlinePanel = UIOfflinePanel::instance;
    comingPanel = UIComingPanel::instance;
    randomNotiPanel = UIRandomPanel::instance;
    newVersionPanel = UINewVersionPanel::instance;
    notiPanel = UINotiPanel::instance;
    skinInventoryPanel = UISkinInventoryPanel::instance;
    weaponPanel = UIWeaponPanel::instance;
    newSkinPanel = UINewSkinPanel::instance;

    // Removing before adding keeps a repeated OnStart from registering the handlers twice, which
    // would make each gold change arrive twice.
    Unsubscribe();
    GoldManager::onAddGold.Add(this, kOnGoldChange);
    GoldManager::onUseGold.Add(this, kOnGoldChange);
    // The counters must find their animators before the first amount is written to them.
    for (UIHeaderGoldButton* counter : headerGoldButton)
        if (counter) counter->OnStart();
    // An amount of 0 skips the collecting effect and writes the current total straight into the
    // counters.
    OnGoldChange(0, true);

    // The mark has to be set before ShowPanel, because showing the home panel runs its UpdateUI at
    // once and that is where the version popup is chosen.
    if (newVersionPanel && homePanel && newVersionPanel->CheckNewVersion()) homePanel->newVersion = true;
    ShowPanel(homePanel);
    CreateLevel(true);

    // Below any level index, so even index 0 can bring up the rating panel.
    lastRateLevelIndex = -1;
    GameManager::onApplicationFocus.Add(this, &UIManager::OnFocus);
    backBtAble = true;
}

void UIManager::Update() {
    if (doAction) {
        if (action) {
            engine::Time::timeScale = 1;
            // The action is moved out and cleared before it runs. It may call RunGated and park a
            // new follow-up, which clearing afterwards would destroy.
            std::function<void()> run = std::move(action);
            action = nullptr;
            run();
        }
        // The flag is dropped even when no action was waiting, for instance because OnFocus had
        // already run it; otherwise it would release the next parked action too early.
        doAction = false;
    }
    if (backBtAble && engine::Input::GetButtonDown("Cancel")) {
        if (UIPanelAbstract* top = TopPanel()) top->OnPress_BackKey();
    }
    // The frame rate is a developer's reading: it shows with the debug drawing (F1), not to players.
    if (fpsTxt) {
        engine::FormatInto(fpsTxt->text, "{0}", static_cast<int>(GameManager::fps));
        // The state is compared first so that SetEnabled is called only on a change, not on every
        // frame.
        if (fpsTxt->enabled() != engine::DebugDraw::enabled) fpsTxt->SetEnabled(engine::DebugDraw::enabled);
    }
}

// ---- Panel list ----

void UIManager::AddLastPanel(UIPanelAbstract* panel) {
    if (!panel) return;
    // Taking the panel out first moves it to the top instead of listing it twice.
    RemovePanel(panel);
    lastPanels.emplace_back(panel);
    // A notification stays above a panel opened behind it.
    if (notiPanel && notiPanel.get() != panel && notiPanel->isActiveAndEnabled()) {
        // With the notification open, [home, noti] plus the shop first becomes [home, noti, shop]
        // and then [home, shop, noti].
        RemovePanel(notiPanel);
        lastPanels.emplace_back(notiPanel.get());
    }
}

void UIManager::RemoveLastPanel(UIPanelAbstract* panel) {
    // Pops only if the panel is still on top, so the call does no harm when another panel has been
    // placed above it.
    if (!lastPanels.empty() && lastPanels.back().get() == panel) lastPanels.pop_back();
}

void UIManager::RemovePanel(UIPanelAbstract* panel) {
    // Entries whose panel no longer exists are swept out in the same pass.
    std::erase_if(lastPanels, [panel](const engine::Weak<UIPanelAbstract>& p) { return !p || p.get() == panel; });
}

// The result can be null even when the list is not empty, since an entry is weak and its panel may
// be gone; callers test for that.
UIPanelAbstract* UIManager::TopPanel() const { return lastPanels.empty() ? nullptr : lastPanels.back().get(); }

void UIManager::OnBackBtClk() {
    if (gameController && gameController->isBusy()) return;
    // The home panel at the bottom is never closed this way.
    if (lastPanels.size() < 2) return;
    UIPanelAbstract* top = TopPanel();
    if (top) top->DeactivePanel();
    lastPanels.pop_back();
    // The panel below is activated again, not merely uncovered, so its ActivePanel can refresh
    // what it shows.
    if (UIPanelAbstract* below = TopPanel()) below->ActivePanel();
}

void UIManager::OnAnyBtClk() { AudioManager::PlayHandle(ClipName::ButtonClick, 1); }

void UIManager::ShowPanel(UIPanelAbstract* panel) {
    if (panel) panel->ActivePanel();
}
void UIManager::HidePanel(UIPanelAbstract* panel) {
    if (panel) panel->DeactivePanel();
}

// ---- Interstitial gate ----

bool UIManager::InterstitialShown(std::string_view placement, bool withRemoteRule) {
    // Each placement has its own switch in PlayerPrefs. A missing key counts as 1, so a placement
    // is open unless it was turned off.
    if (engine::PlayerPrefs::GetInt(placement, 1) != 1) return false;
    // A missing remote controller counts as a refusal here, unlike the missing key above.
    if (withRemoteRule && !(RemoteConfigController::instance && RemoteConfigController::instance->IsAllowShowInter()))
        return false;
    return AdsManager::instance && AdsManager::instance->ShowInterstitial();
}

// Runs followUp now if no interstitial came up, otherwise parks it in action. A parked step is
// released by DoAction through the next Update, or by OnFocus, whichever comes first, and runs
// once because both empty action before calling it. Only one step can wait: a new one replaces the
// old. The reward mark is cleared only on the parked path.
void UIManager::RunGated(std::string_view placement, std::function<void()> followUp, bool clearRewardMark) {
    if (InterstitialShown(placement)) {
        action = [followUp = std::move(followUp), clearRewardMark] {
            followUp();
            if (clearRewardMark) ClearRewardMark();
        };
        return;
    }
    followUp();
}

// Only raises the flag; the parked step itself runs inside Update.
void UIManager::DoAction() { doAction = true; }

void UIManager::OnFocus() {
    // A second way to release a parked step, for when focus changes before DoAction is called.
    // With nothing parked the time scale is left alone.
    if (!action) return;
    engine::Time::timeScale = 1;
    std::function<void()> run = std::move(action);
    action = nullptr;
    run();
}

// ---- Home and levels ----

void UIManager::ClearLevels() {
    if (!gameController) return;
    // Both modes are cleared without asking which one was played, so callers need not know.
    gameController->ClearLevel_Korvane();
    gameController->ClearLevel_Ricolet();
}

void UIManager::GoHome(bool createLevel, bool isNewLevel) {
    ClearLevels();
    // The top panel must leave the list before the home panel is shown. Afterwards it might no
    // longer be last, and RemoveLastPanel would leave it in place.
    if (UIPanelAbstract* top = TopPanel()) {
        top->DeactivePanel();
        RemoveLastPanel(top);
    }
    ShowPanel(homePanel);
    if (createLevel) CreateLevel(isNewLevel);
}

void UIManager::OnHomeBtClk(bool createLevel, bool isNewLevel) {
    if (!gameController || gameController->isBusy()) return;
    // The arguments are captured by value because the step may run long after this call has
    // returned.
    RunGated("ads_inter_allow_home", [this, createLevel, isNewLevel] { GoHome(createLevel, isNewLevel); });
}

void UIManager::OnHomeBtClk_NoInterstitial(bool createLevel, bool isNewLevel) {
    if (!gameController || gameController->isBusy()) return;
    GoHome(createLevel, isNewLevel);
}

bool UIManager::CreateRandomLevel() {
    // False means that nothing was built, and callers answer it with the coming panel.
    if (!gameController || !LevelManager::instance) return false;
    return gameController->CreateLevel_Korvane(LevelManager::instance->GetRandomLevelIndex(), true);
}

void UIManager::ShowComing(std::string_view message) {
    if (!comingPanel) return;
    comingPanel->Setup("", message);
    ShowPanel(comingPanel);
}

void UIManager::ShowComingSoon() {
    if (!comingPanel) return;
    comingPanel->Setup("", "");
    ShowPanel(comingPanel);
}

void UIManager::ShowNoti(std::string_view header, std::string_view text) {
    if (!notiPanel) return;
    notiPanel->Setup(header, text);
    ShowPanel(notiPanel);
}

// The saved level cannot be built: random levels from now on, or nothing left at all.
void UIManager::CreateLevelFallback() {
    GameData* data = Data();
    // The switch to random levels is made only when even the highest reached level cannot be
    // built. If that one is still buildable, the flag stays as it was and the random level below
    // is a single substitute.
    if (data && LevelManager::instance && !LevelManager::instance->IsLevelable(data->highestLevelIndex))
        data->isRandomLevel = true;
    if (!CreateRandomLevel()) ShowComing(comingMessage_Korvane);
    ShowPanel(randomNotiPanel);
}

void UIManager::CreateLevel(bool isNewLevel) {
    GameData* data = Data();
    if (!gameController || !data) return;
    // Once the flag is set the saved index is not tried any more.
    if (data->isRandomLevel) {
        if (!CreateRandomLevel()) ShowComing(comingMessage_Korvane);
        return;
    }
    if (gameController->CreateLevel_Korvane(data->levelIndex, isNewLevel)) return;
    CreateLevelFallback();
}

// Chosen by passing an int, whereas a bool selects the overload above. This one builds exactly the
// given index, does not look at isRandomLevel first, and never marks the level as new.
void UIManager::CreateLevel(int levelIndex) {
    if (!gameController) return;
    if (gameController->CreateLevel_Korvane(levelIndex, false)) return;
    CreateLevelFallback();
}

void UIManager::CreateSkipLevel() {
    GameData* data = Data();
    if (!gameController || !data) return;
    if (data->isRandomLevel) {
        if (!CreateRandomLevel()) ShowComing(comingMessage_Korvane);
        return;
    }
    // With saved index 4 this builds index 5 as a new level.
    if (gameController->CreateLevel_Korvane(data->levelIndex + 1, true)) return;
    CreateLevelFallback();
}

// ---- Play ----

void UIManager::OnHomePlayBtClk() {
    // The isPlaying test keeps a second press from starting a level that already runs.
    if (!gameController || gameController->isBusy() || gameController->isPlaying) return;
    if (playPanel) playPanel->Setup();
    HidePanel(UIRicoletPanel::instance.get());
    HidePanel(homePanel);
    ShowPanel(playPanel);
    // Play starts last, when the play panel is set up and visible.
    gameController->StartPlay();
}

// Reached from the lock panel once its ad has been rewarded and the player had come from home.
void UIManager::OnHomeLockPlay() {
    if (!gameController) return;
    HidePanel(homePanel);
    ShowPanel(playPanel);
    gameController->StartPlay();
}

void UIManager::OnPlayPauseBtClk() {
    if (!gameController || gameController->isBusy()) return;
    gameController->PauseGame();
    HidePanel(playPanel);
    ShowPanel(pausePanel);
}

void UIManager::OnPauseResumeBtClk() {
    if (!gameController || gameController->isBusy()) return;
    gameController->ResumeGame();
    HidePanel(pausePanel);
    ShowPanel(playPanel);
}

void UIManager::OnPauseHomeBtClk() {
    if (!gameController || gameController->isBusy()) return;
    // The game is reset before the way home, which then builds the saved level again and not as a
    // new one.
    gameController->ResetGame();
    OnHomeBtClk(true, false);
}

// Expects a level that is already built and a gameController that the caller has checked, since it
// is used here without a test.
void UIManager::StartPlay_Ricolet() {
    if (playPanel) playPanel->Setup();
    HidePanel(endGamePanel);
    ShowPanel(playPanel);
    gameController->StartPlay();
}

void UIManager::OnPlayReplayBtClk() {
    GameData* data = Data();
    if (!gameController || !data || gameController->isBusy() || gameController->gameMode != GameMode::Ricolet) return;
    // The level is built before the gate, so it is ready when the follow-up starts play, whether
    // or not an interstitial comes first.
    gameController->CreateLevel_Ricolet(data->levelIndex_Ricolet);
    RunGated("ads_inter_allow_replay", [this] {
        if (playPanel) playPanel->Setup();
        ShowPanel(playPanel);
        gameController->StartPlay();
    });
}

void UIManager::OnHomeBackBtClk() {
    // The quit panel opens without waiting for the interstitial. Clearing action makes sure that
    // no older parked step runs when the interstitial ends.
    if (engine::PlayerPrefs::GetInt("ads_inter_allow_quit", 1) == 1 && AdsManager::instance &&
        AdsManager::instance->ShowInterstitial())
        action = nullptr;
    ShowPanel(quitGamePanel);
}

// ---- Challenge entry ----

void UIManager::OnHomeChallengeBtClk() {
    GameData* data = Data();
    if (!data) return;
    int required = engine::PlayerPrefs::GetInt("Unlock_Ricolet_Level", 20);
    // With the default of 20, highest index 19 gets the notice and 20 opens the challenge list.
    if (data->highestLevelIndex >= required) {
        HidePanel(homePanel);
        ShowPanel(UIRicoletPanel::instance.get());
        return;
    }
    ShowNoti(kOops, engine::Format("You need complete {0} levels to unlock challenge", required));
}

void UIManager::OnLevelRicoletBtClk(int levelIndex) {
    auto* levels = Ricolet::LevelManager::instance.get();
    if (!gameController || !levels) return;
    // The order decides the answer: a locked level names the requirement, while an unlocked level
    // that does not exist yet gets the coming message.
    if (!levels->WasUnlockLevel(levelIndex)) {
        ShowNoti(kOops, engine::Format(kLockedLevels, levels->GetNormalLevelIndexRequire(levelIndex)));
        return;
    }
    if (!levels->IsLevelable(levelIndex)) {
        ShowComing(comingMessage_Ricolet);
        return;
    }
    if (gameController->CreateLevel_Ricolet(levelIndex)) {
        StartPlayFromHome_Ricolet();
        return;
    }
    // The build failed, so the normal level is created again to stand behind the menus. The false
    // argument selects the bool overload.
    CreateLevel(false);
    ShowComing(comingMessage_Ricolet);
}

void UIManager::StartPlayFromHome_Ricolet() {
    if (!gameController) return;
    if (playPanel) playPanel->Setup();
    HidePanel(UIRicoletPanel::instance.get());
    HidePanel(homePanel);
    ShowPanel(playPanel);
    gameController->StartPlay();
}

// ---- End of a level ----

void UIManager::OpenEndGame(const EndGameResult& endGameResult) {
    openedEndGames.push_back(endGameResult);
    HidePanel(offlinePanel);
    HidePanel(notiPanel);
    // A level can end while the pause panel is open, so the game is resumed before that panel is
    // closed.
    if (pausePanel && pausePanel->gameObject().activeInHierarchy()) {
        if (gameController) gameController->ResumeGame();
        HidePanel(pausePanel);
    }
    // Filled before the rating branch, which returns early, so the end panel holds this result
    // even when it is not shown yet.
    if (endGamePanel) endGamePanel->Setup(endGameResult);

    GameData* data = Data();
    // The rating panel needs a win, no rating so far and a level beyond the last one that asked.
    // After asking at index 4, only index 5 or higher can ask again.
    if (endGameResult.isWinGame && data && data->rateValue <= 0 && endGameResult.levelIndex > lastRateLevelIndex) {
        if (RemoteConfigController::GetIntValue("level_show_rate", 0) == endGameResult.level ||
            RemoteConfigController::GetIntValue("level_show_rate", 1) == endGameResult.level) {
            lastRateLevelIndex = endGameResult.levelIndex;
            HidePanel(playPanel);
            ShowPanel(ratePanel);
            // Leaving here means that the rating panel and an interstitial do not come up for the
            // same result.
            return;
        }
    }

    bool shown = InterstitialShown(endGameResult.isWinGame ? "ads_inter_allow_wingame" : "ads_inter_allow_gameover");
    // The end panel opens right away behind the interstitial, so no parked step may remain to run
    // later.
    if (shown) action = nullptr;
    HidePanel(playPanel);
    ShowPanel(endGamePanel);
    if (shown) ClearRewardMark();
}

void UIManager::OnWinNextLevelBtClk_Ricolet() {
    GameData* data = Data();
    auto* levels = Ricolet::LevelManager::instance.get();
    if (!gameController || !data || !levels || gameController->isBusy()) return;
    // The saved index is used as it is, while OnLoseSkip adds 1; it must therefore already point
    // to the next level when this runs.
    int next = data->levelIndex_Ricolet;
    if (levels->IsLevelable(next)) {
        if (!levels->WasUnlockLevel(next)) {
            // Home is opened first so that the notice comes to lie above it; in the other order
            // GoHome would close the notice as the top panel.
            OnHomeBtClk_NoInterstitial(true, false);
            ShowNoti(kOops, engine::Format(kLockedLevels, levels->GetNormalLevelIndexRequire(next)));
            return;
        }
        if (gameController->CreateLevel_Ricolet(next)) {
            RunGated("ads_inter_allow_home", [this] { StartPlay_Ricolet(); });
            return;
        }
    }
    // Reached both when the next level does not exist and when building it failed.
    OnHomeBtClk_NoInterstitial(true, false);
    ShowComing(comingMessage_Ricolet);
}

void UIManager::OnLoseReplayBtClk() {
    GameData* data = Data();
    if (!gameController || !data || gameController->isBusy()) return;
    if (gameController->gameMode == GameMode::Korvane) {
        // The way home never waits for the interstitial: the rebuilt level is ready behind it.
        bool shown = InterstitialShown("ads_inter_allow_home");
        if (shown) action = nullptr;
        ClearLevels();
        if (UIPanelAbstract* top = TopPanel()) {
            top->DeactivePanel();
            RemoveLastPanel(top);
        }
        ShowPanel(homePanel);
        // levelIndex is an int, so this takes the overload that rebuilds that very level.
        CreateLevel(data->levelIndex);
        if (shown) ClearRewardMark();
        return;
    }
    if (gameController->gameMode == GameMode::Ricolet) {
        auto* levels = Ricolet::LevelManager::instance.get();
        if (levels && levels->IsLevelable(data->levelIndex_Ricolet) &&
            gameController->CreateLevel_Ricolet(data->levelIndex_Ricolet)) {
            // The level has been built by the condition above, so only the start of play waits for
            // the interstitial.
            RunGated("ads_inter_allow_replay", [this] { StartPlay_Ricolet(); });
            return;
        }
        OnHomeBtClk_NoInterstitial(true, false);
        ShowComing(comingMessage_Ricolet);
    }
}

void UIManager::OnLoseSkip() {
    GameData* data = Data();
    if (!gameController || !data || gameController->isBusy()) return;
    if (gameController->gameMode == GameMode::Korvane) {
        ClearLevels();
        if (UIPanelAbstract* top = TopPanel()) {
            top->DeactivePanel();
            RemoveLastPanel(top);
        }
        ShowPanel(homePanel);
        // Logged before the next level is built, so that it names the level being skipped: index 4
        // gives "Skip_Level_005".
        AnalyticsManager::LogEvent(engine::Format("Skip_Level_{0:000}", data->levelIndex + 1));
        CreateSkipLevel();
        // ShowPanel refreshed the label before the next level was created; this second pass picks
        // up a changed index or a switch to random levels.
        if (homePanel) homePanel->UpdateUI();
        return;
    }
    if (gameController->gameMode == GameMode::Ricolet) {
        auto* levels = Ricolet::LevelManager::instance.get();
        int next = data->levelIndex_Ricolet + 1;
        if (levels && levels->IsLevelable(next)) {
            if (levels->WasUnlockLevel(next)) {
                // If the build fails, control drops out of both conditions to the way home at the
                // end.
                if (gameController->CreateLevel_Ricolet(next)) {
                    StartPlay_Ricolet();
                    return;
                }
            } else {
                OnHomeBtClk_NoInterstitial(true, false);
                ShowNoti(kOops, engine::Format(kLockedLevels, levels->GetNormalLevelIndexRequire(next)));
                return;
            }
        }
        OnHomeBtClk_NoInterstitial(true, false);
        ShowComing(comingMessage_Ricolet);
    }
}

// ---- Rewarded ads ----

void UIManager::OnClick_AdRewardBt(int rewardIndex) {
    if (gameController && gameController->isBusy()) return;
    if (AdsManager::instance && AdsManager::instance->ShowReward(rewardIndex)) {
        if (RemoteConfigController::instance) RemoteConfigController::instance->SetRewardUser();
        // In test mode the reward is completed at once, without waiting for the ad to finish.
        if (GameManager::instance && GameManager::instance->isTestMode) AdsManager::instance->OnRewardComplete();
        return;
    }
    // No ad could be shown. With a connection the player is told to try later; without one, or
    // without a CheckNetwork to ask, the offline panel opens.
    if (CheckNetwork::instance && CheckNetwork::instance->haveInternet) {
        ShowNoti("FAIL", "Can't play advertisement\nPlease try a later!");
        return;
    }
    ShowPanel(offlinePanel);
    if (CheckNetwork::instance) CheckNetwork::instance->CheckInternet(&CheckNetwork::LogInternetable);
}

// ---- Gold counters ----

void UIManager::OnGoldChange(int amount, bool doEffect) {
    GoldManager* gold = GoldManager::instance;
    if (!gold) return;
    // The effect gets the difference between the real total and goldTmp: with 150 and 100 it is
    // 50. The counters are left alone here, since OnGoldCollecting writes goldTmp to them. Without
    // an effect the total is written directly.
    if (amount != 0 && doEffect && EffectCollecting::instance) {
        EffectCollecting::instance->Effect(gold->GetGold() - gold->goldTmp);
        return;
    }
    for (UIHeaderGoldButton* counter : headerGoldButton)
        if (counter) counter->OnGemChange(gold->GetGold());
}

// Used when the gold comes from a place on screen: the transform is handed to the effect. The
// amount is only recorded, while the effect again receives the whole difference between total and
// goldTmp.
void UIManager::OnGoldChange(int amount, engine::Transform& p0) {
    goldCollects.push_back(amount);
    GoldManager* gold = GoldManager::instance;
    if (gold && EffectCollecting::instance) EffectCollecting::instance->Effect(gold->GetGold() - gold->goldTmp, p0);
}

void UIManager::OnGoldCollecting() {
    GoldManager* gold = GoldManager::instance;
    if (!gold) return;
    // Writes goldTmp and not the total, so the counters can follow the collecting effect step by
    // step. Each call also pulses the counters that are visible.
    for (UIHeaderGoldButton* counter : headerGoldButton)
        if (counter) counter->OnGemChange(gold->goldTmp);
}
