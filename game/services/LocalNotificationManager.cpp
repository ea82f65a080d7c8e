/*
 * Rewrites a series of eight reminders whenever the app is paused or loses focus: the old ids are
 * cancelled, each reminder is given a message and a time, and one commit closes the batch. While
 * the game runs, Update regularly asks the service to deliver what is due, and quitting flushes
 * it. The service is shared and may be null; the series is then still worked out and logged, but
 * nothing is scheduled.
 */
#include "game/services/LocalNotificationManager.h"

#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/services/NotificationService.h"

namespace {

// Systems whose notifications cannot show the icons' characters.
constexpr const char* kPlainTextSystems[] = {"4.0", "4.1", "4.2", "4.3", "4.4", "5.0", "5.1", "5.2"};

std::string RandomName() {
    std::string name;
    // Relies on Range leaving out its upper end, as the index draws further down do; 26 would give
    // '{' instead of a letter.
    for (int i = 0; i < 8; ++i) name += static_cast<char>('a' + engine::Random::Range(0, 26));
    return name;
}

}  // namespace

void LocalNotificationManager::Awake() {
    ClaimInstance(engine::InstanceRule::KeepFirst);
    // A description set beforehand is kept, which lets the choice between plain and icon messages
    // be steered.
    if (operatingSystem.empty()) operatingSystem = engine::Application::operatingSystem();
}

void LocalNotificationManager::Start() {
    _channelIdInputField = "NotiChannelIDKorvane";
    groupID = "IDGroupKorvane";
    StartRoutine(DoCheckClick());
}

engine::Routine LocalNotificationManager::DoCheckClick() {
    co_await engine::WaitRealSeconds(0.5f);
    engine::Log::Info("CHECK CLICK NOTI");
}

void LocalNotificationManager::Update() {
    sinceDelivery_ += engine::Time::unscaledDeltaTime;
    // Time keeps adding up while there is no service, so one that arrives late is asked in the
    // first frame after the interval has passed.
    if (sinceDelivery_ < deliveryInterval || !service) return;
    sinceDelivery_ = 0;
    service->DeliverDue(engine::DateTime::UtcNow());
}

void LocalNotificationManager::OnApplicationPause(bool paused) {
    // Leaving can raise both this and the focus event; the second run cancels the same ids first,
    // so it replaces the series instead of doubling it.
    if (paused) SetNotification();
}

// A desktop window that loses the focus is as good as sent to the background: the player may not
// come back to it.
void LocalNotificationManager::OnApplicationFocus(bool hasFocus) {
    if (!hasFocus) SetNotification();
}

// The series written on leaving must be on the disk before the app is gone.
void LocalNotificationManager::OnApplicationQuit() {
    if (service) service->Flush();
}

void LocalNotificationManager::SetNotification() {
    engine::Log::Info("SET NOTIFICATION ");
    for (int id = 0; id < static_cast<int>(delays.size()); ++id) Cancel(id);
    const std::vector<std::string> titles = {std::string(engine::Application::productName())};

    // A copy, because the icons are added to the texts for this run only and the shared table is
    // constant.
    std::array<std::string, 10> messages = notiTexts;
    bool plain = false;
    for (const char* version : kPlainTextSystems) plain = plain || operatingSystem.find(version) != std::string::npos;
    if (!plain) {
        for (std::string& m : messages) {
            const std::string& before = iconTexts[static_cast<size_t>(engine::Random::Range(0, 3))];
            const std::string& after = iconTexts[static_cast<size_t>(engine::Random::Range(0, 3))];
            m = engine::Format("{0} {1} {2}", before, m, after);
        }
    }
    // Reminders 0 and 1 pick among the first five messages; the later ones have their own.
    constexpr int kFixed[8] = {-1, -1, 5, 6, 7, 8, 9, 5};
    // `kFixed` is indexed by the same position as `delays`, so a longer series needs more entries
    // there too. Reminder 6 takes message 9, while reminders 2 and 7 both take message 5.
    for (int i = 0; i < static_cast<int>(delays.size()); ++i) {
        const int message = kFixed[i] < 0 ? engine::Random::Range(0, 5) : kFixed[i];
        const std::string& title = titles[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(titles.size())))];
        Set(i, delays[static_cast<size_t>(i)], title, messages[static_cast<size_t>(message)], i);
    }
    if (service) service->Commit();
}

void LocalNotificationManager::Set(int id, int delay, const std::string& title, const std::string& message, int type) {
    // A reminder due in the night waits for the same minute of the 10 o'clock hour.
    const engine::DateTime now = engine::DateTime::Now();
    engine::DateTime fire = now.AddMinutes(delay);
    if (fire.Hour() < 10) {
        // Leaving at 23:15 with a delay of 120 gives 01:15, so 9 * 60 is added and the 660 minutes
        // end at 10:15. The hour is judged by the local clock; the corrected delay is later added
        // to UTC for the service.
        delay += (10 - fire.Hour()) * 60;
        fire = now.AddMinutes(delay);
    }
    engine::Log::Info(engine::Format("NOTI Set Notification: {0}, {1}\n{2}\n{3}", delay, title, message, fire.ToString()));
    _notificationId = id;
    notificationType = type;
    if (!service) return;

    engine::Notification n;
    if (service->SupportsChannels()) {
        // The order matters: the channel needs the id returned for the group, and the notification
        // needs both. This runs for each reminder, with the same requested ids but fresh random
        // names.
        _lastGroupId = service->CreateChannelGroup({groupID, RandomName(), "notification channel group"});
        engine::Log::Info("Channel group: " + _lastGroupId);
        engine::NotificationChannel channel;
        channel.id = _channelIdInputField;
        channel.name = RandomName();
        channel.description = "notification channel";
        channel.group = _lastGroupId;
        channel.vibrationPattern = {0, 400, 1000};
        channel.canBypassDnd = false;
        channel.canShowBadge = true;
        channel.lightColor = 0xff0000;
        channel.enableLights = true;
        channel.enableVibration = true;
        channel.lockScreenVisibility = engine::NotificationVisibility::Public;
        _lastChannelId = service->CreateChannel(channel);
        engine::Log::Info("Channel created: " + _lastChannelId);
        n.group = _lastGroupId;
        n.channelId = _lastChannelId;
    }
    // Despite its key, the second extra carries the reminder's type, which SetNotification makes
    // equal to the id.
    n.extras = {{ParamKeyId, std::to_string(_notificationId)}, {ParamKeyDate, std::to_string(notificationType)}};
    n.groupAlertBehaviour = engine::GroupAlertBehaviour::All;
    n.smallIcon = "notify_icon_small";
    n.localOnly = true;
    n.smallBadgeIcon = true;
    n.contentInfo = "Claim!";
    n.priority = 2;
    n.vibrationPattern = {400, 100, 200, 100, 100};
    n.lightColor = 0xffff00;
    n.lightOnMs = 1000;
    n.lightOffMs = 1000;
    // The mask drops the top byte and leaves a random 24-bit RGB colour.
    n.color = engine::Random::NextUInt() & 0xffffff;
    n.colorized = true;
    n.defaultsAll = true;
    n.sortKey = "xyz";
    n.autoCancel = true;
    n.visibility = engine::NotificationVisibility::Public;
    n.sound = _soundFilePath;
    n.text = message;
    n.title = title;
    service->Schedule(_notificationId, n, engine::DateTime::UtcNow().AddMinutes(delay));
    engine::Log::Info("NOTI test: methods were performed!");
}

// Does not commit; both callers do so once after their whole batch.
void LocalNotificationManager::Cancel(int id) {
    if (service) service->Cancel(id);
}

void LocalNotificationManager::CancelAll() {
    // Covers more than the series, which uses ids 0 to 7 only: 0 to 19 and 100 to 119 are cleared.
    for (int id = 0; id < 20; ++id) Cancel(id);
    for (int id = 100; id < 120; ++id) Cancel(id);
    if (service) service->Commit();
}
