#pragma once
// The platform's local-notification service as the game sees it: channel groups and channels, and
// notifications scheduled by id for a moment in UTC. Scheduling an id that is already scheduled
// replaces it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/core/DateTime.h"

namespace engine {

enum class NotificationVisibility { Secret = -1, Private = 0, Public = 1 };
enum class GroupAlertBehaviour { All, Summary, Children };

struct NotificationChannelGroup {
    std::string id, name, description;
};

struct NotificationChannel {
    std::string id, name, description, group;
    std::vector<int> vibrationPattern;  // milliseconds: off, on, off, ...
    bool canBypassDnd = false;
    bool canShowBadge = true;
    bool enableLights = true;
    bool enableVibration = true;
    uint32_t lightColor = 0xff0000;  // RGB
    NotificationVisibility lockScreenVisibility = NotificationVisibility::Public;
};

struct Notification {
    std::string title, text;
    std::string channelId, group;  // empty where the platform has no channels
    GroupAlertBehaviour groupAlertBehaviour = GroupAlertBehaviour::All;
    std::string smallIcon;  // an icon resource of the app
    std::string contentInfo;
    int priority = 0;  // -2 (min) .. 2 (max)
    std::vector<int> vibrationPattern;
    uint32_t lightColor = 0;  // RGB
    int lightOnMs = 0, lightOffMs = 0;
    uint32_t color = 0;  // RGB accent
    bool colorized = false;
    bool defaultsAll = false;  // the platform's default sound, vibration and lights
    bool localOnly = false;
    bool smallBadgeIcon = false;
    bool autoCancel = true;
    std::string sortKey;
    std::string sound;  // a sound file of the app; empty: none of its own
    NotificationVisibility visibility = NotificationVisibility::Public;
    std::map<std::string, std::string> extras;
};

struct ScheduledNotification {
    int id = 0;
    DateTime fireTimeUtc;
    Notification notification;
};

class NotificationService {
public:
    virtual ~NotificationService() = default;
    virtual bool SupportsChannels() const = 0;
    // Create or replace; the answer is the id the platform gave (empty on failure).
    virtual std::string CreateChannelGroup(const NotificationChannelGroup& group) = 0;
    virtual std::string CreateChannel(const NotificationChannel& channel) = 0;
    virtual bool Schedule(int id, const Notification& notification, DateTime fireTimeUtc) = 0;
    virtual void Cancel(int id) = 0;
    // What is scheduled, by fire time.
    virtual std::vector<ScheduledNotification> Scheduled() const = 0;
    // Hands the changes since the last call to the platform (the desktop writes its file once per
    // series, off the caller's thread); Flush waits until they are durable.
    virtual bool Commit() { return true; }
    virtual bool Flush() { return true; }
    // A phone shows due notifications by itself; the desktop only while the game runs and calls this.
    // How many were due at `nowUtc`.
    virtual int DeliverDue(DateTime /*nowUtc*/) { return 0; }
};

}  // namespace engine
