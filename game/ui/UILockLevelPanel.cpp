/*
 * Holds a player at a lock until a stored waiting time has passed or a rewarded ad has been
 * watched. SetUp chooses the form: while waits are left it starts Countdown, and afterwards it
 * offers only the ad, with one of two texts. Progress is kept in PlayerPrefs, so the unlock time,
 * the number of waits used and the chosen text outlast the panel. Both ways out close the panel,
 * move "NextLevelCheckAd" forward and unset the unlock time.
 */
#include "game/ui/UILockLevelPanel.h"

#include <charconv>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Random.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/ExternalPage.h"
#include "game/ui/UIManager.h"

using engine::PlayerPrefs;

namespace {
// "NextUnlockTime" holds the time in ticks; unset (missing, unreadable or in 1999) means no wait runs.
const engine::DateTime kUnset = *engine::DateTime::TryCreate(1999, 1, 1);

std::optional<engine::DateTime> NextUnlockTime() {
    const std::string text = PlayerPrefs::GetString("NextUnlockTime", "");
    int64_t ticks = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
    // The whole text must be a number: "123abc" parses as 123 but stops before the end, so it is
    // refused.
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    // The range is checked before a DateTime is built from the ticks, so a damaged value ends as
    // unset.
    if (ticks < engine::DateTime::MinTicks || ticks > engine::DateTime::MaxTicks) return std::nullopt;
    engine::DateTime t(ticks);
    if (t.Year() <= kUnset.Year()) return std::nullopt;
    return t;
}
void SetNextUnlockTime(engine::DateTime t) { PlayerPrefs::SetString("NextUnlockTime", std::to_string(t.Ticks())); }

int ListValue(std::string_view key, std::string_view fallback, size_t index, int defaultValue) {
    std::vector<int> values = RemoteConfigController::ParseList(PlayerPrefs::GetString(key, fallback));
    // A stored list that is too short is replaced whole by the fallback. With "8" stored and
    // "12,1" as fallback, index 0 gives 8 but index 1 gives 1.
    if (index >= values.size()) values = RemoteConfigController::ParseList(fallback);
    return index < values.size() ? values[index] : defaultValue;
}

int HighestLevelIndex() {
    const GameData* data = GameDataManager::GetGameData();
    return data ? data->highestLevelIndex : 0;
}
int OpenLevels() { return PlayerPrefs::GetInt("free_user_setting_open_level", 50); }
}  // namespace

void UILockLevelPanel::OnStart() {
    uIManager = UIManager::instance;
    std::vector<int> levels = RemoteConfigController::ParseList(
        PlayerPrefs::GetString("free_user_setting_level_check", "100,130,151"));
    std::vector<int> counts = RemoteConfigController::ParseList(
        PlayerPrefs::GetString("free_user_setting_ads_inter_require", "6,9,12"));
    levelChecks.assign(levels.size(), 0);
    countChecks.assign(levels.size(), 0);
    for (size_t i = 0; i < levels.size(); ++i) {
        levelChecks[i] = levels[i];
        // The two lists are paired by position, and a level without a partner gets 0. With the
        // defaults, 100 goes with 6, 130 with 9 and 151 with 12.
        countChecks[i] = i < counts.size() ? counts[i] : 0;
    }
    isInit = true;
}

void UILockLevelPanel::ActivePanel() { ShowOnList(true); }
void UILockLevelPanel::DeactivePanel() { HideObject(); }

bool UILockLevelPanel::Check(bool fromHome) {
    isFromHome = fromHome;
    return false;  // the gate is off in this version
}

void UILockLevelPanel::SetUp() {
    const int waitHours = ListValue("free_user_waiting", "12,1", 0, 12);
    const int waitsAllowed = ListValue("free_user_waiting", "12,1", 1, 1);
    PlayerPrefs::SetInt("FreeAdUser", 1);
    ActivePanel();
    // With the default of one allowed wait, WaitCount 0 starts a countdown; when that one finishes
    // the count is 1, and from then on the ad is the only way.
    if (PlayerPrefs::GetInt("WaitCount", 0) < waitsAllowed) {
        // An earlier countdown is stopped first, otherwise two routines would write the same text
        // and both could count the wait as used.
        StopRoutine(doCountdown);
        doCountdown = StartRoutine(Countdown(waitHours));
        return;
    }
    // The choice is drawn once and stored, so a player keeps the same text. With 50 the chance is
    // 0.5: a draw of 0.3 stores 0 and a draw of 0.7 stores 1.
    if (PlayerPrefs::GetInt("ChoiceOptions", -1) == -1) {
        const float chance = ListValue("free_user_setting_option", "50,50", 0, 50) / 100.f;
        PlayerPrefs::SetInt("ChoiceOptions", engine::Random::value() < chance ? 0 : 1);
    }
    if (timeText) timeText->text.clear();
    FillTexts();
}

void UILockLevelPanel::FillTexts() {
    if (subTxt) subTxt->text = engine::Format("You've played {0} levels", HighestLevelIndex());
    const int n = OpenLevels();
    // Only 1 selects the short text; 0 and the undrawn -1, which applies during a countdown, both
    // name the number of levels.
    if (PlayerPrefs::GetInt("ChoiceOptions", -1) == 1) {
        if (subTxt1) subTxt1->text = "Please watch an ad\nto continue playing";
        if (btnText) btnText->text = "CONTINUE PLAYING";
    } else {
        if (subTxt1) subTxt1->text = "Please watch an ad\nto unlock next " + std::to_string(n) + " levels";
        if (btnText) btnText->text = "UNLOCK\n<size=45>" + std::to_string(n) + " LEVELS</size>";
    }
}

engine::Routine UILockLevelPanel::Countdown(int waitHours) {
    std::optional<engine::DateTime> next = NextUnlockTime();
    // A running wait is continued, not restarted: a new end time is stored only when none is set,
    // so waitHours has no effect on a wait already begun.
    if (!next) {
        next = engine::DateTime::Now() + engine::TimeSpan::FromHours(waitHours);
        SetNextUnlockTime(*next);
    }
    int64_t remaining = static_cast<int64_t>((*next - engine::DateTime::Now()).TotalSeconds());
    FillTexts();
    while (true) {
        // Tested before the first pause, so a wait that ran out while the game was closed ends at
        // once.
        if (remaining <= 0) {
            SetNextUnlockTime(kUnset);
            PlayerPrefs::SetInt("WaitCount", PlayerPrefs::GetInt("WaitCount", 0) + 1);
            // With highest index 100 and 50 open levels this stores 150.
            PlayerPrefs::SetInt("NextLevelCheckAd", HighestLevelIndex() + OpenLevels());
            DeactivePanel();
            if (uIManager) uIManager->RemovePanel(this);
            co_return;
        }
        // For 3725 seconds left this gives 1:2:5, as the parts are not padded with zeros.
        if (timeText)
            timeText->text = engine::Format("Or wait for\n{0}:{1}:{2}", remaining / 3600, remaining / 60 % 60,
                                            remaining % 60);
        --remaining;
        co_await engine::WaitGameSeconds(1);
    }
}

void UILockLevelPanel::OnAdReward_UnlockLevel() {
    // The countdown must stop first, or it could still reach zero and count a wait that the ad has
    // replaced.
    StopRoutine(doCountdown);
    DeactivePanel();
    if (uIManager) uIManager->RemovePanel(this);
    if (isFromHome && uIManager) uIManager->OnHomeLockPlay();
    PlayerPrefs::SetInt("NextLevelCheckAd", HighestLevelIndex() + OpenLevels());
    SetNextUnlockTime(kUnset);
}

void UILockLevelPanel::OnBackBtClk() { ClosePanel(); }

void UILockLevelPanel::OnMoreGameBtClk() {
    PlayClick();
    ExternalPage::Open(GameManager::developerPageLink);
}

void UILockLevelPanel::OnWatchAdBtClk() {
    PlayClick();
    if (uIManager) uIManager->OnClick_AdRewardBt(5);
}
