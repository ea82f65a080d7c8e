/*
 * Runs the home screen: ActivePanel shows it and calls UpdateUI, which redraws the level label and
 * decides which popup and marks appear. The popup choice rests on one-shot flags that OnStart sets
 * and UpdateUI uses up, so a popup is not repeated at each return home. The button handlers play
 * the click and then either open another panel directly or pass the request to UIManager, which
 * owns the level flow and the interstitial gate.
 */
#include "game/ui/UIHomePanel.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/challenge/LevelManager.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/economy/DailyMissionManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/ExternalPage.h"
#include "game/ui/ProgressHome.h"
#include "game/ui/UIDailyMissionPanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewVersionPanel.h"
#include "game/ui/UISettingPanel.h"
#include "game/ui/UISkinInventoryPanel.h"
#include "game/ui/UIWeaponPanel.h"

namespace {

void OpenDailyMissions() {
    if (UIDailyMissionPanel::instance) UIDailyMissionPanel::instance->ActivePanel();
}
}  // namespace

void UIHomePanel::OnStart() {
    uIManager = UIManager::instance;
    showNewVersionPopupNextTime = true;
    firstOpen = true;
    const GameData* data = GameDataManager::GetGameData();
    const DailyMissionManager* missions = DailyMissionManager::instance;
    // Missions are offered unless it is certain that all of them, and the gift for completing
    // them, have been rewarded. A missing manager or missing game data therefore counts as
    // something left to offer.
    openDailyMission = !(missions && missions->WasRewardAllDailyMission() && data && data->wasRewardCompletedMissionGift);
    // This has to follow the line above, since it overrides that result: on a first open the panel
    // is not offered.
    if (GameDataManager::instance && GameDataManager::instance->isFirstOpen) openDailyMission = false;
    SetActive(redNote_RicoletMode, false);
    SetActive(logo, true);
    SetActive(logoFade, true);
}

void UIHomePanel::ActivePanel() {
    ShowOnList(false);
    // The logo that OnStart switched on survives only the first showing; later showings hide it.
    if (firstOpen) {
        firstOpen = false;
    } else {
        SetActive(logo, false);
        SetActive(logoFade, false);
    }
    UpdateUI();
    AnalyticsManager::LogScreenUse("Home", "UIHomePanel");
}

void UIHomePanel::DeactivePanel() { HideObject(); }

void UIHomePanel::Setup(bool isNewVersion) {
    // The mark is only raised here, so a later call with false cannot take back a version already
    // reported.
    if (isNewVersion) newVersion = true;
}

void UIHomePanel::UpdateUI() {
    if (progressHome) progressHome->Setup();
    if (progressHomeFade) progressHomeFade->Setup();

    GameData* data = GameDataManager::GetGameData();
    // The saved index counts from 0 and the label from 1, so index 4 gives "LEVEL 5" and missing
    // data gives "LEVEL 1". The random label has no placeholder and is used as it stands.
    std::string label = data && data->isRandomLevel ? std::string(levelRandomTextFormat)
                                                    : engine::Format(levelTextFormat, (data ? data->levelIndex : 0) + 1);
    if (levelTxt) levelTxt->text = label;
    if (levelTxtFade) levelTxtFade->text = label;

    // A mission finished since the last showing asks for the panel once more.
    if (DailyMissionManager* missions = DailyMissionManager::instance.get(); missions && missions->openDailyMission) {
        missions->openDailyMission = false;
        openDailyMission = true;
    }
    if (newVersion && engine::PlayerPrefs::GetInt("update_everyweek", 1) != 0) {
        // At most one popup opens in a pass. With a new version the first pass shows the version
        // panel and leaves openDailyMission set, so the missions open at the next UpdateUI.
        if (showNewVersionPopupNextTime) {
            showNewVersionPopupNextTime = false;
            if (UINewVersionPanel::instance) UINewVersionPanel::instance->ActivePanel();
        } else if (openDailyMission) {
            openDailyMission = false;
            OpenDailyMissions();
        }
        SetActive(updateAvailable, true);
    } else {
        SetActive(updateAvailable, false);
        if (openDailyMission) {
            // Cleared before opening, so the request is already used up if the mission panel leads
            // back to this screen.
            openDailyMission = false;
            OpenDailyMissions();
        }
    }

    auto* challenge = Ricolet::LevelManager::instance.get();
    if (data && challenge) {
        const bool newlyOpen = challenge->WasUnlockLevel();
        // new_Ricolet remembers that the unlock was announced. The note appears once on the change
        // from locked to unlocked, and a locked state resets the flag so that a later unlock is
        // announced again.
        if (!data->new_Ricolet && newlyOpen) {
            data->new_Ricolet = true;
            SetActive(redNote_RicoletMode, true);
        } else if (!newlyOpen) {
            data->new_Ricolet = false;
            SetActive(redNote_RicoletMode, false);
        }
    }

    SetActive(redNote, DailyMissionManager::instance && DailyMissionManager::instance->HaveDailyMissionCanReward());
}

void UIHomePanel::OnClick_PlayButton() {
    PlayClick();
    if (uIManager) uIManager->OnHomePlayBtClk();
}

void UIHomePanel::OnClick_ChallengeButton() {
    PlayClick();
    if (uIManager) uIManager->OnHomeChallengeBtClk();
    SetActive(redNote_RicoletMode, false);
    AnalyticsManager::LogEvent("Home_Challenge_Click");
}

void UIHomePanel::OnClick_SettingButton() {
    PlayClick();
    if (!uIManager || (GameController::instance && GameController::instance->isBusy())) return;
    // The switch to settings may be held back until an interstitial is over, so hiding this panel
    // belongs inside the follow-up: until then the home screen stays in place.
    uIManager->RunGated(
        "ads_inter_allow_setting",
        [this] {
            DeactivePanel();
            if (UISettingPanel::instance) UISettingPanel::instance->ActivePanel();
        },
        false);
}

void UIHomePanel::OnClick_GunInventoryButton() {
    PlayClick();
    DeactivePanel();
    if (UIWeaponPanel::instance) UIWeaponPanel::instance->ActivePanel();
}

void UIHomePanel::OnClick_SkinInventoryButton() {
    PlayClick();
    DeactivePanel();
    if (UISkinInventoryPanel::instance) UISkinInventoryPanel::instance->ActivePanel();
}

void UIHomePanel::OnClick_DailyMissionButton() {
    PlayClick();
    if (UIDailyMissionPanel::instance) UIDailyMissionPanel::instance->ActivePanel();
    AnalyticsManager::LogEvent("DailyMission_Click");
}

void UIHomePanel::OnClick_UpdateNowButton() {
    PlayClick();
    ExternalPage::Open(GameManager::gamePageLink);
}

void UIHomePanel::OnClick_MoreGameButton() { PlayClick(); }

void UIHomePanel::OnClick_QuitButton() {
    PlayClick();
    if (uIManager) uIManager->OnHomeBackBtClk();
}
