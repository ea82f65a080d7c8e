#pragma once
// The local notifications of the desktop build. The schedule lives in "notifications.json" in the
// data folder, replaced atomically after each Commit as the save is, so that `korvane --notifications`
// and the next start read what the game left. The file is written on a thread of the service's own:
// a commit costs the frame only the text, not the disk. While the game runs, DeliverDue shows each reminder
// whose time has come through the desktop's notification service (org.freedesktop.Notifications on
// the session bus) when one is running, and logs it otherwise; a shown or logged reminder leaves the
// schedule.
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/services/NotificationService.h"

namespace engine {

class DesktopNotificationService : public NotificationService {
public:
    static constexpr std::string_view kFile = "notifications.json";
    static constexpr size_t kMaxText = 512;  // longer titles and texts are cut
    static constexpr size_t kMaxScheduled = 256;

    // Reads the schedule left in `folder`; a file that cannot be read is set aside and the schedule
    // starts empty.
    explicit DesktopNotificationService(std::filesystem::path folder);
    // Only reads: an unreadable file is left where it is and nothing is ever written.
    static DesktopNotificationService ReadOnly(std::filesystem::path folder);
    ~DesktopNotificationService() override;

    bool SupportsChannels() const override { return true; }
    std::string CreateChannelGroup(const NotificationChannelGroup& group) override;
    std::string CreateChannel(const NotificationChannel& channel) override;
    bool Schedule(int id, const Notification& notification, DateTime fireTimeUtc) override;
    void Cancel(int id) override;
    std::vector<ScheduledNotification> Scheduled() const override;
    // Hands the schedule to the writer; false when an earlier write failed (logged here, on the
    // caller's thread; the failure of this one is told by the next Commit or Flush).
    bool Commit() override;
    // Waits until what was committed is on the disk; false (logged) when the write failed.
    bool Flush() override;

    // Shows (or logs) and drops every notification due at `nowUtc`; how many there were.
    int DeliverDue(DateTime nowUtc) override;

    // How a due notification reaches the player; true when shown. By default the desktop's
    // notification service (see DesktopNotify).
    std::function<bool(const Notification&)> display;

    // Sends one notification to org.freedesktop.Notifications on the session bus named by
    // $DBUS_SESSION_BUS_ADDRESS (else $XDG_RUNTIME_DIR/bus), without starting a bus or a service.
    // False, with the reason, when no bus or no notification service is running or the call failed.
    static bool DesktopNotify(std::string_view appName, const Notification& n, std::string& error);

    // The lines of `korvane --notifications` for the schedule in `folder`, by fire time:
    // "<id>  <local yyyy-MM-dd HH:mm>  <title>: <text>".
    static std::vector<std::string> Describe(const std::filesystem::path& folder);

private:
    DesktopNotificationService(std::filesystem::path folder, bool readOnly);
    void Load();
    void WriterLoop();
    bool ReportFailure();  // logs a failed write once; false when there was one

    std::filesystem::path file_;
    std::vector<NotificationChannelGroup> groups_;
    std::vector<NotificationChannel> channels_;
    std::vector<ScheduledNotification> scheduled_;
    bool dirty_ = false;
    bool readOnly_ = false;

    std::mutex mutex_;
    std::condition_variable wake_, idle_;
    std::optional<std::string> pending_;  // the newest text not yet written
    bool writing_ = false, stop_ = false, failed_ = false;
    std::thread writer_;
};

}  // namespace engine
