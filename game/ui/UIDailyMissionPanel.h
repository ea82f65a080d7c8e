/*
 * Declares the mission tab and the panel that drives a list of them. OnStart gives each tab its
 * index, UpdateUI hands it the mission of that index, and a claim click returns to the panel with
 * the same index, so a tab's place in uIMissionTabs decides which mission it shows and claims. The
 * scene objects are held weakly and may be absent, which is why the code tests them before use.
 */
#pragma once
// The three daily missions with their progress and gold, the claim of each completed one, the gift for
// claiming all three (a skin, or gold once every skin is owned), and after the gift the time until the
// next set with a refresh for a rewarded ad.
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Math.h"
#include "engine/core/SingleInstance.h"
#include "game/core/DailyMission.h"
#include "game/ui/UIPanelAbstract.h"

namespace engine {
class GameObject;
class Image;
class Text;
class Transform;
struct Sprite;
}  // namespace engine
class UIManager;
class DailyMissionManager;
class UIDailyMissionPanel;

// Two looks of one part: [0] plain, [1] lit.
using SpritePair = std::array<std::shared_ptr<const engine::Sprite>, 2>;
using ColorPair = std::array<engine::Color, 2>;

class UIMissionTab : public engine::Component {
public:
    // Indexed by the numeric value of missionType, so the order matters and a new type needs its
    // text at the matching place; {0} takes the required amount.
    static constexpr std::array<std::string_view, 6> headerText = {
        "KILL\n{0} ENEMIES", "KILL\n{0} BOSSES", "COMPLETE\n{0} LEVELS", "DESTROY\n{0} GAS TANK",
        "ONLINE\n{0} MINUTES", "HEADSHOT\n{0} TIMES"};
    static constexpr std::string_view processValueText = "{0}/{1}";
    static constexpr std::string_view goldText = "+{0}";
    static constexpr std::array<std::string_view, 2> claimText = {"CLAIMED", "CLAIM"};

    engine::Weak<engine::Text> headerTxt, processValueTxt, goldTxt, claimTxt;
    engine::Weak<engine::Image> processFillImg, goldImg, claimImg;
    // What counts as lit differs by part: the fill once the mission is completed, the gold until
    // it is claimed, the claim button just in between.
    ColorPair processFillColors{}, goldColors{}, claimColors{};
    SpritePair goldSprs{}, claimSprs{};
    engine::Weak<engine::GameObject> rewardEffect, rewardBt;
    // A copy from the last UpdateUI; OnClick_RewardButton goes by it, so a click is judged by what
    // the tab last drew.
    DailyMission dailyMission;
    int index = 0;
    // OnStart does not set this; while it is empty a claim click does nothing.
    engine::Weak<UIDailyMissionPanel> panel;

    void OnStart(int tabIndex) { index = tabIndex; }
    void UpdateUI(const DailyMission& mission);
    void OnClick_RewardButton();
};

class UIDailyMissionPanel : public UIPanelAbstract, public engine::SingleInstance<UIDailyMissionPanel> {
public:
    static constexpr int kRewardIndex = 30;
    static constexpr std::string_view processText = "{0}/{1}";
    static constexpr std::string_view refreshText =
        "Please wait <size=50><color=#FF1719>{0}</size></color> OR\nWatch ads to refresh mission";
    static constexpr std::array<std::string_view, 2> claimTexts = {"CLAIMED", "CLAIM"};

    engine::Weak<UIManager> uIManager;
    engine::Weak<DailyMissionManager> dailyMissionManager;
    std::vector<engine::Weak<UIMissionTab>> uIMissionTabs;
    engine::Weak<engine::Text> timeTxt, timeTxt1;
    engine::Weak<engine::Image> processFillImage;
    ColorPair processFillColors{};
    engine::Weak<engine::Text> processTxt;
    // While skins are still to be won, the last two are opposites: hideSkinReward is on until the
    // gift is claimed, rewardSkinBackground afterwards. With all skins owned both are off.
    engine::Weak<engine::GameObject> RewardEffect, hideSkinReward, rewardSkinBackground;
    engine::Weak<engine::Image> rewardSkinIconImg;
    engine::Weak<engine::GameObject> rewardGoldIcon;
    engine::Weak<engine::Image> rewardGoldIconImg;
    SpritePair rewardGoldIconSprs{};
    engine::Weak<engine::Text> rewardGoldTxt;
    ColorPair rewardGoldTxtColors{};
    engine::Weak<engine::GameObject> claimBt;
    engine::Weak<engine::Image> claimImg;
    SpritePair claimSprs{};
    engine::Weak<engine::Text> claimtxt;
    ColorPair claimTxtColors{};
    // These two take turns: the missions show until the gift is claimed, the refresh part after
    // that.
    engine::Weak<engine::GameObject> groupMission, refreshMission;
    engine::Weak<engine::Text> refreshTxt;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() override;
    void UpdateUI() override;
    void ActivePanel() override;
    void DeactivePanel() override;
    void OnPress_BackKey() override { ClosePanel(); }
    void Update() override;

    void OnClick_BackButton();
    void OnClick_ClaimButton(int tabIndex, engine::Transform& p0);
    void OnClick_ClaimCompletedMissionGiftButton();
    void OnClick_RefreshMissionButton();
    void OnAdReward_RefreshMission();
    void SetupRewardSkinIcon(std::shared_ptr<const engine::Sprite> spr);
    void OpenRewardSkinPanel();

    // "25:03:07": whole hours (beyond a day too), minutes, seconds of the time left.
    static std::string CountdownText(engine::TimeSpan left);

private:
    void ShowCountdown();
    // The whole second the texts were last written for; UpdateUI sets it back to -1 so that a
    // running countdown is written at once, even within the same second.
    int64_t shownSeconds_ = -1;
};
