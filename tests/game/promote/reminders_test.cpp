// The reminder series scheduled each time the app goes to the background, against the desktop
// notification service writing its schedule in the test's data folder; the clock is the test's.
#include <gtest/gtest.h>

#include <set>

#include "engine/core/Random.h"
#include "engine/services/DesktopNotificationService.h"
#include "game/services/LocalNotificationManager.h"
#include "tests/support/HeadlessFixture.h"

using engine::DateTime;

namespace {

// Takes a LocalNotificationManager through focus losses and returns on a clock the test sets, and
// checks the eight reminders it schedules. Make starts a manager at a given local time, LoseFocus
// with a frame makes it schedule, and Scheduled reads the result from the folder through a second
// service object, so the compared values have been through the file. The manager finds its service
// in a static pointer, which SetUp fills before a manager exists and TearDown empties once the
// engine has stopped.
class RemindersTest : public testing_support::HeadlessFixture {
protected:
    std::unique_ptr<engine::LogCapture> log;
    std::shared_ptr<engine::DesktopNotificationService> service;
    LocalNotificationManager* manager = nullptr;
    // Texts handed to the display callback, in the order of delivery.
    std::vector<std::string> shown;

    void SetUp() override {
        HeadlessFixture::SetUp();
        // Made before the engine starts, so that lines logged during the start are caught too.
        log = std::make_unique<engine::LogCapture>();
        StartEngine();
        service = std::make_shared<engine::DesktopNotificationService>(folder);
        // The desktop's notification daemon stands outside: what would reach it is kept here.
        service->display = [this](const engine::Notification& n) {
            shown.push_back(n.text);
            return true;
        };
        LocalNotificationManager::service = service;
    }
    // Undoes SetUp from the end. The static pointer would otherwise keep the service alive past
    // this object, which its display callback points into, and the set clock would carry over to
    // later tests.
    void TearDown() override {
        StopEngine();
        LocalNotificationManager::service.reset();
        service.reset();
        log.reset();
        DateTime::ResetClockForTests();
        HeadlessFixture::TearDown();
    }

    // The manager on a system with this description, started, with the local clock at `local`.
    void Make(DateTime local, const std::string& system = "Linux 6.1.0-18-amd64") {
        // The clock runs in UTC while the tests are written in local hours. Converting here, and
        // back with ToLocalTime when comparing, keeps the expected hours independent of the
        // machine's time zone.
        DateTime::SetClockForTests(local.ToUniversalTime());
        auto* go = engine::CreateGameObject("LocalNotificationManager");
        // Inactive while the system description is filled in, so the manager starts with the
        // test's description in place.
        go->SetActive(false);
        manager = go->AddComponent<LocalNotificationManager>();
        manager->operatingSystem = system;
        go->SetActive(true);
        Frame();
    }
    std::vector<engine::ScheduledNotification> Scheduled() const {
        // Flushed first, because the new service object below knows only what is in the folder.
        service->Flush();
        return engine::DesktopNotificationService(folder).Scheduled();
    }
    // True when the text starts with one of the icon texts and a space, and ends with a space and
    // one of them; the two may differ. The size check keeps the start of the compare from going
    // below zero.
    static bool HasIcons(const std::string& text) {
        for (const std::string& a : LocalNotificationManager::iconTexts)
            if (text.rfind(a + " ", 0) == 0)
                for (const std::string& b : LocalNotificationManager::iconTexts)
                    if (text.size() > b.size() && text.compare(text.size() - b.size() - 1, b.size() + 1, " " + b) == 0)
                        return true;
        return false;
    }
    // Keeps what lies between the first and the last space, so "X Come back Y" gives "Come back".
    // A text without icons is returned as it is.
    static std::string Plain(const std::string& text) {
        return HasIcons(text) ? text.substr(text.find(' ') + 1, text.rfind(' ') - text.find(' ') - 1) : text;
    }
};

}  // namespace

TEST_F(RemindersTest, LeavingSchedulesTheSeriesFromThatMomentAndNightRemindersWaitForTen) {
    // Reminder 0 comes two hours after leaving: 12:30 gives 14:30. A time before ten moves into
    // the hour of ten and keeps its minutes, so 07:59 gives 09:59 and then 10:59. A reminder at
    // 23:00 stays where it is.
    struct Case {
        DateTime leaving;
        int reminder;
        DateTime fires;
    } cases[] = {
        {DateTime(2026, 1, 14, 23, 0, 0), 0, DateTime(2026, 1, 15, 10, 0, 0)},  // 01:00 waits 9 hours
        {DateTime(2026, 1, 14, 1, 45, 0), 0, DateTime(2026, 1, 14, 10, 45, 0)}, // 03:45 becomes 10:45
        {DateTime(2026, 1, 14, 7, 59, 0), 0, DateTime(2026, 1, 14, 10, 59, 0)},
        {DateTime(2026, 1, 14, 8, 0, 0), 0, DateTime(2026, 1, 14, 10, 0, 0)},   // 10:00 itself is day
        {DateTime(2026, 1, 14, 12, 30, 0), 0, DateTime(2026, 1, 14, 14, 30, 0)},
        {DateTime(2026, 1, 14, 12, 30, 0), 1, DateTime(2026, 1, 15, 12, 30, 0)},
        {DateTime(2026, 1, 14, 12, 30, 0), 7, DateTime(2026, 2, 11, 12, 30, 0)},  // four weeks
        {DateTime(2026, 1, 14, 23, 0, 0), 1, DateTime(2026, 1, 15, 23, 0, 0)},
    };
    for (const Case& c : cases) {
        Make(c.leaving);
        LoseFocus();
        Frame();
        const auto scheduled = Scheduled();
        ASSERT_EQ(scheduled.size(), 8u);
        const auto& s = scheduled[static_cast<size_t>(c.reminder)];
        EXPECT_EQ(s.id, c.reminder);
        EXPECT_EQ(s.fireTimeUtc.ToLocalTime(), c.fires) << c.leaving.ToString() << " reminder " << c.reminder;
        EXPECT_EQ(s.notification.extras.at("ParamKeyId"), std::to_string(c.reminder));
        EXPECT_EQ(s.notification.extras.at("ParamKeyDate"), std::to_string(c.reminder));
        EXPECT_EQ(s.notification.channelId, "NotiChannelIDKorvane");
        EXPECT_EQ(s.notification.group, "IDGroupKorvane");
        // Each case makes its own manager, so the old one has to go before the next focus loss or
        // both would schedule. Focus is then given back so that it can be lost again.
        engine->scene().Destroy(&manager->gameObject());
        GainFocus();
        Frame();
    }
    EXPECT_TRUE(log->Contains("SET NOTIFICATION "));
    EXPECT_TRUE(log->Contains("Channel group: IDGroupKorvane"));
    EXPECT_TRUE(log->Contains("Channel created: NotiChannelIDKorvane"));
    EXPECT_TRUE(log->Contains("NOTI test: methods were performed!"));
}

TEST_F(RemindersTest, LeavingTwiceKeepsEightRemindersCountedFromTheLastTime) {
    Make(DateTime(2026, 1, 14, 20, 0, 0));
    Frames(40);
    EXPECT_TRUE(log->Contains("CHECK CLICK NOTI"));
    LoseFocus();
    Frame();
    GainFocus();
    Frame();
    EXPECT_EQ(Scheduled().size(), 8u);  // coming back changes nothing
    // Forty seconds on, so the two series can be told apart: reminder 0 has to read 22:00:40, not
    // 22:00:00.
    DateTime::SetClockForTests(DateTime(2026, 1, 14, 20, 0, 40).ToUniversalTime());
    LoseFocus();
    Frame();
    const auto scheduled = Scheduled();
    ASSERT_EQ(scheduled.size(), 8u);
    std::set<int> ids;
    for (const auto& s : scheduled) ids.insert(s.id);
    // Eight entries with eight different ids mean that the second series replaced the first.
    EXPECT_EQ(ids, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(scheduled[0].fireTimeUtc.ToLocalTime(), DateTime(2026, 1, 14, 22, 0, 40));
    EXPECT_EQ(log->Count("SET NOTIFICATION "), 4);  // each leave is a focus loss and a pause
}

TEST_F(RemindersTest, MessagesFollowTheirRemindersAndOldSystemsGetThemPlain) {
    const auto& texts = LocalNotificationManager::notiTexts;
    std::set<std::string> firstTwo;
    for (const char* system : {"Linux 6.1.0-18-amd64", "Android OS 5.1.1 / API-22", "Android OS 4.4.2 / API-19"}) {
        const bool plain = std::string(system).find("Linux") == std::string::npos;
        // The first two messages are drawn at random, so several seeds are tried on each system to
        // see more than one outcome.
        for (uint64_t seed = 1; seed <= 6; ++seed) {
            engine::Random::InitState(seed);
            Make(DateTime(2026, 1, 14, 12, 0, 0), system);
            LoseFocus();
            Frame();
            const auto s = Scheduled();
            ASSERT_EQ(s.size(), 8u);
            for (const auto& n : s) {
                EXPECT_EQ(HasIcons(n.notification.text), !plain) << system << ": " << n.notification.text;
                EXPECT_EQ(n.notification.title, "Korvane");
            }
            // Reminders 0 and 1 may carry one of the first five texts.
            for (int i : {0, 1}) {
                const std::string m = Plain(s[static_cast<size_t>(i)].notification.text);
                EXPECT_NE(std::find(texts.begin(), texts.begin() + 5, m), texts.begin() + 5) << m;
                firstTwo.insert(m);
            }
            // Indices into notiTexts for reminders 2 to 7; the two leading zeros are not read. The
            // last reminder uses text 5 again, as reminder 2 does.
            const size_t fixed[8] = {0, 0, 5, 6, 7, 8, 9, 5};
            for (size_t i = 2; i < 8; ++i) EXPECT_EQ(Plain(s[i].notification.text), texts[fixed[i]]) << i;
            engine->scene().Destroy(&manager->gameObject());
            GainFocus();
            Frame();
        }
    }
    EXPECT_GT(firstTwo.size(), 1u);  // drawn, not fixed
}

TEST_F(RemindersTest, ADueReminderIsShownOnceWhileTheGameRuns) {
    Make(DateTime(2026, 1, 14, 20, 0, 0));
    LoseFocus();
    Frame();
    GainFocus();
    // Exactly two hours after leaving, so a reminder counts as due at its very time.
    DateTime::SetClockForTests(DateTime(2026, 1, 14, 22, 0, 0).ToUniversalTime());
    // Runs past one whole deliveryInterval with two frames to spare, so at least one check for due
    // reminders falls inside.
    Frames(static_cast<int>(manager->deliveryInterval * 60) + 2);
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(Scheduled().size(), 7u);
    // A second interval at the same time shows nothing more, as the delivered reminder has left
    // the schedule.
    Frames(static_cast<int>(manager->deliveryInterval * 60) + 2);
    EXPECT_EQ(shown.size(), 1u);
}
