/*
 * Draws the mission set held by DailyMissionManager and passes claims back to it. The panel keeps
 * no progress of its own: UpdateUI reads the mission for each tab, counts the claimed ones and
 * picks the state of the gift area. The claim and refresh handlers call the manager first and
 * UpdateUI after, so the screen shows the result. The countdown runs apart from this, polled in
 * Update and rewritten when the whole second changes.
 */
#include "game/ui/UIDailyMissionPanel.h"

#include <exception>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataManager.h"
#include "game/core/WeaponPref.h"
#include "game/economy/DailyMissionManager.h"
#include "game/presentation/AudioManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UINewSkinPanel.h"

namespace {
// A missing sprite leaves the picture as it was instead of blanking it.
void Look(const engine::Weak<engine::Image>& img, const SpritePair& sprites, int i) {
    if (img && sprites[static_cast<size_t>(i)]) img->sprite = sprites[static_cast<size_t>(i)];
}
void Tint(const engine::Weak<engine::Image>& img, const ColorPair& colors, int i) {
    if (img) img->color = colors[static_cast<size_t>(i)];
}
void Write(const engine::Weak<engine::Text>& txt, std::string_view value, const ColorPair* colors = nullptr, int i = 0) {
    if (!txt) return;
    txt->text = std::string(value);
    if (colors) txt->color = (*colors)[static_cast<size_t>(i)];
}
// Without game data the gift counts as unclaimed.
bool GiftClaimed() {
    const GameData* data = GameDataManager::GetGameData();
    return data && data->wasRewardCompletedMissionGift;
}
}  // namespace

// ---- Tab

void UIMissionTab::UpdateUI(const DailyMission& mission) {
    dailyMission = mission;
    const auto type = static_cast<size_t>(mission.missionType);
    // A type outside the table leaves the header unchanged; a negative one is caught too, since
    // the cast makes it huge.
    if (type < headerText.size() && headerTxt) headerTxt->text = engine::Format(headerText[type], mission.requireAmount);
    if (processFillImg)
        processFillImg->SetFillAmount(mission.requireAmount > 0
                                          ? static_cast<float>(mission.currentAmount) / mission.requireAmount
                                          : 0);
    if (processValueTxt)
        processValueTxt->text = engine::Format(processValueText, mission.currentAmount, mission.requireAmount);
    if (goldTxt) goldTxt->text = engine::Format(goldText, static_cast<int>(mission.goldReward));

    const bool claimed = mission.wasReward;
    // Three looks result: unfinished reads CLAIM unlit, ready reads CLAIM lit with the effect on,
    // and claimed reads CLAIMED unlit.
    const bool ready = mission.wasCompleted && !claimed;
    SetActive(rewardEffect, ready);
    if (goldTxt) goldTxt->color = goldColors[claimed ? 0 : 1];
    Write(claimTxt, claimText[claimed ? 0 : 1], &claimColors, ready ? 1 : 0);
    Look(goldImg, goldSprs, claimed ? 0 : 1);
    Look(claimImg, claimSprs, ready ? 1 : 0);
    Tint(processFillImg, processFillColors, mission.wasCompleted ? 1 : 0);
}

void UIMissionTab::OnClick_RewardButton() {
    if (!dailyMission.wasCompleted || dailyMission.wasReward) return;
    if (panel && goldImg) panel->OnClick_ClaimButton(index, goldImg->transform());
}

// ---- Panel

void UIDailyMissionPanel::OnStart() {
    uIManager = UIManager::instance;
    dailyMissionManager = DailyMissionManager::instance;
    for (size_t i = 0; i < uIMissionTabs.size(); ++i)
        if (uIMissionTabs[i]) uIMissionTabs[i]->OnStart(static_cast<int>(i));
}

void UIDailyMissionPanel::ActivePanel() {
    // Looks the manager up again in case OnStart has not run yet or found none; without it
    // UpdateUI would fill no tab.
    if (!dailyMissionManager) dailyMissionManager = DailyMissionManager::instance;
    ShowOnList(true);
    UpdateUI();
}

void UIDailyMissionPanel::DeactivePanel() { HideObject(); }

void UIDailyMissionPanel::UpdateUI() {
    DailyMissionManager* missions = dailyMissionManager.get();
    int claimed = 0;
    for (size_t i = 0; i < uIMissionTabs.size(); ++i) {
        const DailyMission* m = missions ? missions->GetDailyMission(static_cast<int>(i)) : nullptr;
        // A tab without a mission keeps its last content and adds nothing to the claimed count.
        if (!m) continue;
        if (uIMissionTabs[i]) uIMissionTabs[i]->UpdateUI(*m);
        claimed += m->wasReward;
    }
    constexpr int kTotal = DailyMissionManager::kMissionCount;
    if (processFillImage) processFillImage->SetFillAmount(static_cast<float>(claimed) / kTotal);
    if (processTxt) processTxt->text = engine::Format(processText, claimed, kTotal);

    const bool allSkins = WeaponPref::WasUnlockAllSkin();
    SetActive(rewardGoldIcon, allSkins);
    // With every skin owned the gift is shown as gold and both skin parts go off; the branches
    // below test allSkins again so as not to switch hideSkinReward back on.
    if (allSkins) {
        Look(rewardGoldIconImg, rewardGoldIconSprs, 1);
        if (rewardGoldTxt) rewardGoldTxt->color = rewardGoldTxtColors[1];
        SetActive(hideSkinReward, false);
        SetActive(rewardSkinBackground, false);
    }
    // Here gift means "ready to collect": the button is lit and the missions stay in view. Once it
    // is collected, the button reads CLAIMED, the missions give way to the refresh part, and the
    // skin is uncovered if skins are still to be won.
    if (missions && missions->WasRewardAllDailyMission()) {
        const bool gift = !GiftClaimed();
        Tint(processFillImage, processFillColors, 1);
        SetActive(RewardEffect, gift);
        SetActive(claimBt, true);
        Look(claimImg, claimSprs, gift ? 1 : 0);
        Write(claimtxt, claimTexts[gift ? 1 : 0], &claimTxtColors, gift ? 1 : 0);
        SetActive(groupMission, gift);
        SetActive(refreshMission, !gift);
        if (!allSkins) {
            SetActive(hideSkinReward, gift);
            SetActive(rewardSkinBackground, !gift);
        }
    } else {
        Tint(processFillImage, processFillColors, 0);
        SetActive(RewardEffect, false);
        SetActive(claimBt, true);
        Look(claimImg, claimSprs, 0);
        // Text 1 with colour 0: the button reads CLAIM but unlit, and its handler turns clicks
        // away until all missions are claimed.
        Write(claimtxt, claimTexts[1], &claimTxtColors, 0);
        if (!allSkins) SetActive(hideSkinReward, true);
        SetActive(rewardSkinBackground, false);
        SetActive(groupMission, true);
        SetActive(refreshMission, false);
    }
    shownSeconds_ = -1;
    ShowCountdown();
}

std::string UIDailyMissionPanel::CountdownText(engine::TimeSpan left) {
    // A set past its end is replaced within the frame; until then it reads zero rather than a negative time.
    if (left.Ticks() < 0) left = engine::TimeSpan::Zero();
    // Using the total folds days into the hours: 1 day and 2 hours left reads 26 hours, not 2.
    return engine::Format("{0:00}:{1:00}:{2:00}", static_cast<int>(left.TotalHours()), left.Minutes(), left.Seconds());
}

void UIDailyMissionPanel::ShowCountdown() {
    const DailyMissionManager* missions = dailyMissionManager.get();
    if (!missions) return;
    // Integer division drops the fraction: 90.7 and 90.2 seconds both give 90, so the frames in
    // between write nothing.
    const int64_t seconds = missions->cooldownMissionTime.Ticks() / engine::TimeSpan::TicksPerSecond;
    if (seconds == shownSeconds_) return;  // the texts change once a second
    // Stored before the try, so a failing text is logged once per second of the countdown and not
    // on every frame.
    shownSeconds_ = seconds;
    try {
        const std::string t = CountdownText(missions->cooldownMissionTime);
        if (timeTxt) timeTxt->text = t;
        if (timeTxt1) timeTxt1->text = t;
        if (refreshTxt) refreshTxt->text = engine::Format(refreshText, t);
    } catch (const std::exception& e) {
        AnalyticsManager::LogException(e);
    }
}

void UIDailyMissionPanel::Update() { ShowCountdown(); }

void UIDailyMissionPanel::OnClick_BackButton() {
    OnPress_BackKey();
    PlayClick();
}

void UIDailyMissionPanel::OnClick_ClaimButton(int tabIndex, engine::Transform& p0) {
    AudioManager::PlayHandle(ClipName::UnlockItem, 1);
    if (dailyMissionManager) dailyMissionManager->OnClaim_DailyMission(tabIndex, p0);
    UpdateUI();
}

void UIDailyMissionPanel::OnClick_ClaimCompletedMissionGiftButton() {
    DailyMissionManager* missions = dailyMissionManager.get();
    // The button stays visible in its unlit states too, so the conditions for the gift are tested
    // again here.
    if (!missions || !missions->WasRewardAllDailyMission() || GiftClaimed()) return;
    AudioManager::PlayHandle(ClipName::UnlockItem, 1);
    missions->OnClaim_CompletedMissionGift();
    UpdateUI();
}

void UIDailyMissionPanel::OnClick_RefreshMissionButton() {
    PlayClick();
    // The click itself changes no mission: it asks UIManager for the ad, and the refresh is done
    // in OnAdReward_RefreshMission.
    if (uIManager) uIManager->OnClick_AdRewardBt(kRewardIndex);
}

void UIDailyMissionPanel::OnAdReward_RefreshMission() {
    if (dailyMissionManager) dailyMissionManager->OnRefreshMission();
    UpdateUI();
}

void UIDailyMissionPanel::SetupRewardSkinIcon(std::shared_ptr<const engine::Sprite> spr) {
    if (rewardSkinIconImg && spr) rewardSkinIconImg->sprite = std::move(spr);
}

void UIDailyMissionPanel::OpenRewardSkinPanel() {
    DeactivePanel();
    if (UIRewardSkinPanel::instance) UIRewardSkinPanel::instance->ActivePanel();
}
