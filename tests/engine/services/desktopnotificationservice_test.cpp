// The desktop notification service: its schedule file in a folder of the test's, due reminders shown
// through a real D-Bus session bus (a private dbus-daemon on a socket in that folder) to a stand-in of
// the desktop's notification daemon, or logged when there is none.
#include <dbus/dbus.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/services/DesktopNotificationService.h"

extern char** environ;

namespace fs = std::filesystem;
using engine::DateTime;
using engine::DesktopNotificationService;
using engine::Notification;

namespace {

class DesktopNotificationServiceTest : public ::testing::Test {
protected:
    // The process id keeps test processes that run side by side out of one another's folders.
    fs::path folder = fs::temp_directory_path() / ("korvane-notify-" + std::to_string(::getpid()));
    const DateTime now{2026, 3, 14, 20, 0, 0};

    // Clears the folder first, since a process that ended early under the same id may have left
    // files that the service would load as its schedule.
    void SetUp() override {
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override { fs::remove_all(folder); }

    // The extras pair is there so that the first test can check that extras come back from the
    // schedule file along with the title and text.
    static Notification Note(std::string title, std::string text) {
        Notification n;
        n.title = std::move(title);
        n.text = std::move(text);
        n.extras = {{"ParamKeyId", "1"}};
        return n;
    }
};

// Sets an environment variable for one test and puts the old value back.
class ScopedEnv {
public:
    // Stores the pointer to the name, not a copy, so the name must outlive the object; the tests
    // pass literals. A null value removes the variable for the test.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // The old value is copied before the change, because the pointer from getenv may not
        // survive a later setenv or unsetenv.
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // An empty old_ stands for a variable that was not set, so it is removed again. Objects for
    // the same name may nest, since locals are destroyed in reverse order and the outermost one
    // puts back the value from before the test.
    ~ScopedEnv() { old_.empty() ? unsetenv(name_) : setenv(name_, old_.c_str(), 1); }

private:
    const char* name_;
    std::string old_;
};

}  // namespace

// Four calls to Schedule leave two reminders: id 0 is given twice and the second text wins, id 2
// is cancelled, id 1 stays. The inner scope ends the first service, so that what follows can come
// from the file alone.
TEST_F(DesktopNotificationServiceTest, TheScheduleOutlivesTheServiceAndReplacesById) {
    {
        DesktopNotificationService s(folder);
        s.CreateChannelGroup({"IDGroupKorvane", "group", "notification channel group"});
        engine::NotificationChannel channel;
        channel.id = "NotiChannelIDKorvane";
        channel.group = "IDGroupKorvane";
        EXPECT_EQ(s.CreateChannel(channel), "NotiChannelIDKorvane");
        ASSERT_TRUE(s.Schedule(1, Note("Korvane", "one day"), now.AddDays(1)));
        ASSERT_TRUE(s.Schedule(0, Note("Korvane", "first try"), now.AddHours(2)));
        ASSERT_TRUE(s.Schedule(0, Note("Korvane", "two hours"), now.AddHours(2)));  // replaces
        ASSERT_TRUE(s.Schedule(2, Note("Korvane", "gone"), now.AddDays(3)));
        s.Cancel(2);
        s.Cancel(7);  // nothing scheduled under it
        EXPECT_FALSE(fs::exists(folder / DesktopNotificationService::kFile));  // nothing written before the commit
        ASSERT_TRUE(s.Commit());
        ASSERT_TRUE(s.Flush());
        // A second service on the same folder reads what is on disk, not what s holds in memory,
        // which shows that Flush returned after the write.
        EXPECT_EQ(DesktopNotificationService(folder).Scheduled().size(), 2u);
    }
    DesktopNotificationService again(folder);
    const auto scheduled = again.Scheduled();
    ASSERT_EQ(scheduled.size(), 2u);
    // Id 0 comes first although id 1 was scheduled before it. Its fire time is also the earlier
    // one, so an order by id and an order by time both satisfy this.
    EXPECT_EQ(scheduled[0].id, 0);
    EXPECT_EQ(scheduled[0].fireTimeUtc, now.AddHours(2));
    EXPECT_EQ(scheduled[0].notification.text, "two hours");
    EXPECT_EQ(scheduled[0].notification.extras.at("ParamKeyId"), "1");
    EXPECT_EQ(scheduled[1].id, 1);

    const std::vector<std::string> lines = DesktopNotificationService::Describe(folder);
    ASSERT_EQ(lines.size(), 2u);
    // Describe prints local time, while the schedule holds UTC. Converting the expected time the
    // same way lets the test pass in any time zone; on a machine set to UTC the line reads "0
    // 2026-03-14 22:00  Korvane: two hours".
    const DateTime local = now.AddHours(2).ToLocalTime();
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", local.Year(), local.Month(), local.Day(), local.Hour(),
                  local.Minute());
    EXPECT_EQ(lines[0], std::string("0  ") + when + "  Korvane: two hours");
}

TEST_F(DesktopNotificationServiceTest, AnUnreadableScheduleIsSetAsideAndAFailedWriteKeepsTheOldFile) {
    // JSON cut off in the middle of an entry. The temporary stream is closed at the end of the
    // statement, so the text is on disk before anything reads it.
    std::ofstream(folder / DesktopNotificationService::kFile) << "{\"scheduled\": [ {\"id\": 0,";
    // Must exist before the service is constructed, because the broken file is found, reported and
    // renamed during construction.
    engine::LogCapture log;
    // The listing only reads: the broken file stays for the game to deal with.
    EXPECT_TRUE(DesktopNotificationService::Describe(folder).empty());
    EXPECT_FALSE(fs::exists(folder / "notifications.json.bad-1"));
    {
        DesktopNotificationService s(folder);
        EXPECT_TRUE(s.Scheduled().empty());
        EXPECT_TRUE(fs::exists(folder / "notifications.json.bad-1"));
        ASSERT_TRUE(s.Schedule(0, Note("Korvane", "kept"), now));
        ASSERT_TRUE(s.Commit());
        // Entries the service did not write are dropped one by one, the rest stays.
        ASSERT_TRUE(s.Flush());
        // From here memory and file differ: the service holds ids 0 and 1, the file just id 0.
        // Commit's result is not looked at, as it is Flush that has to report the failed write.
        ASSERT_TRUE(s.Schedule(1, Note("Korvane", "not written"), now));
        engine::Files::SimulateWriteFailure(true);
        s.Commit();
        EXPECT_FALSE(s.Flush());
        // The switch is a static one that affects later writes too, so it is turned off as soon as
        // the failure has been seen.
        engine::Files::SimulateWriteFailure(false);
        EXPECT_EQ(DesktopNotificationService(folder).Scheduled().size(), 1u);  // the last good file
        // Takes the schedule in memory back to the single reminder the file holds before the
        // service goes out of scope.
        s.Cancel(1);
        s.Cancel(0);
        s.Schedule(0, Note("Korvane", "kept"), now);
    }
    const std::string file = (folder / DesktopNotificationService::kFile).string();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Notifications: " + file +
                                                          " cannot be read; set aside as notifications.json.bad-1, "
                                                          "nothing is scheduled"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Notifications: cannot write " + file));
    // One valid entry among three faulty ones: an id that is text, an element that is no object,
    // and a time that does not parse. The valid one has no title and no extras, so those may be
    // absent.
    std::ofstream(folder / DesktopNotificationService::kFile)
        << R"({"scheduled": [{"id": 0, "fireTime": "2026-03-14T20:00:00Z", "text": "ok"}, {"id": "x"}, 5,
                              {"id": 1, "fireTime": "yesterday"}]})";
    DesktopNotificationService s(folder);
    ASSERT_EQ(s.Scheduled().size(), 1u);
    EXPECT_EQ(s.Scheduled()[0].notification.text, "ok");
    // The capture has run since the start of the test, so the count of 3 also shows that the file
    // set aside earlier added no message of this kind.
    EXPECT_EQ(log.Count("Notifications: an entry of notifications.json is not a notification; dropped"), 3);
}

TEST_F(DesktopNotificationServiceTest, DueRemindersAreShownOrLoggedAndLeaveTheSchedule) {
    DesktopNotificationService s(folder);
    std::vector<std::string> shown;
    bool desktopUp = false;
    // Replaces the way to the desktop. The return value tells the service whether the reminder was
    // shown; on false it logs the reminder as due instead.
    s.display = [&](const Notification& n) {
        if (desktopUp) shown.push_back(n.text);
        return desktopUp;
    };
    s.Schedule(0, Note("Korvane", "two hours"), now.AddHours(2));
    s.Schedule(1, Note("Korvane", "one day\nlater"), now.AddDays(1));
    s.Commit();
    engine::LogCapture log;
    EXPECT_EQ(s.DeliverDue(now.AddHours(1)), 0);
    // A reminder is due at its exact fire time, not just after it. The result counts it although
    // the display returned false, and it leaves the schedule all the same.
    EXPECT_EQ(s.DeliverDue(now.AddHours(2)), 1);
    EXPECT_TRUE(log.Contains("Notification due: Korvane: two hours"));
    desktopUp = true;
    // Four days late, the second reminder is still delivered. The result is 1 and not 2 because
    // the first one was already taken out.
    EXPECT_EQ(s.DeliverDue(now.AddDays(5)), 1);
    EXPECT_EQ(shown, std::vector<std::string>{"one day\nlater"});
    // The display gets the text with its line break, while the log puts a space there so that the
    // message stays on one line.
    EXPECT_TRUE(log.Contains("Notification shown: Korvane: one day later"));
    // No Commit follows the deliveries, yet a service reading the folder afresh must find nothing,
    // or the same reminders would come again at the next start.
    ASSERT_TRUE(s.Flush());
    EXPECT_TRUE(DesktopNotificationService(folder).Scheduled().empty());
}

TEST_F(DesktopNotificationServiceTest, WithoutASessionBusNothingIsShown) {
    // Without an address, a session bus can still be found through the runtime folder, so both
    // variables have to be changed to make sure that the desktop of the machine running the test
    // is not reached.
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", nullptr);
    ScopedEnv runtime("XDG_RUNTIME_DIR", folder.c_str());  // holds no bus socket
    std::string error;
    EXPECT_FALSE(DesktopNotificationService::DesktopNotify("Korvane", Note("Korvane", "hi"), error));
    EXPECT_EQ(error, "no session bus");
    // An address is given this time, but nothing listens there. The wording of that error is left
    // open; it just has to be present.
    ScopedEnv dead("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (folder / "none").string()).c_str());
    EXPECT_FALSE(DesktopNotificationService::DesktopNotify("Korvane", Note("Korvane", "hi"), error));
    EXPECT_FALSE(error.empty());
}

namespace {

// A private session bus: dbus-daemon on a socket in `folder`, stopped with the object.
class PrivateBus {
public:
    explicit PrivateBus(const fs::path& folder) {
        address = "unix:path=" + (folder / "bus").string();
        const std::string arg = "--address=" + address;
        // With --nofork the spawned process is the daemon itself, so pid_ is the right one to
        // signal and wait for. The strings must not move after this, since argv points into them.
        std::vector<std::string> args{"dbus-daemon", "--session", "--nofork", "--nopidfile", arg};
        std::vector<char*> argv;
        for (std::string& a : args) argv.push_back(a.data());
        argv.push_back(nullptr);
        // posix_spawnp returns an error number instead of setting errno. A pid_ of 0 marks that
        // there is no process, which skips the loop below and the kill in the destructor.
        if (posix_spawnp(&pid_, "dbus-daemon", nullptr, nullptr, argv.data(), environ) != 0) pid_ = 0;
        // The daemon is ready once its socket accepts; bounded by tries, not by time.
        for (int i = 0; pid_ && i < 2000 && !connected_; ++i) {
            DBusError err;
            dbus_error_init(&err);
            // A private connection, because a shared one is kept by libdbus and may not be closed
            // by its user. It just proves that the socket accepts, and is closed before its last
            // reference is dropped.
            if (DBusConnection* c = dbus_connection_open_private(address.c_str(), &err)) {
                connected_ = true;
                dbus_connection_close(c);
                dbus_connection_unref(c);
            } else {
                dbus_error_free(&err);
                usleep(1000);
            }
        }
    }
    ~PrivateBus() {
        if (pid_) {
            // Waiting after the signal reaps the child and makes sure it has ended before the
            // test's folder is removed.
            kill(pid_, SIGTERM);
            waitpid(pid_, nullptr, 0);
        }
    }
    bool up() const { return connected_; }
    std::string address;

private:
    pid_t pid_ = 0;
    bool connected_ = false;
};

// The desktop's notification daemon, as far as the game meets it: owns the name, answers Notify
// with an id and keeps what it was sent.
class NotificationDaemon {
public:
    explicit NotificationDaemon(const std::string& address) {
        DBusError err;
        dbus_error_init(&err);
        bus_ = dbus_connection_open_private(address.c_str(), &err);
        // A connection opened by address has to register with the bus before it can ask for a
        // name. DO_NOT_QUEUE makes the request fail at once when the name is taken, instead of
        // waiting in line for it.
        if (!bus_ || !dbus_bus_register(bus_, &err) ||
            dbus_bus_request_name(bus_, "org.freedesktop.Notifications", DBUS_NAME_FLAG_DO_NOT_QUEUE, &err) !=
                DBUS_REQUEST_NAME_REPLY_PRIMARY_OWNER) {
            dbus_error_free(&err);
            return;
        }
        // Started after the name is owned, so a Notify sent once the constructor has returned
        // finds its receiver. On failure there is no thread, which is why the destructor checks
        // joinable.
        thread_ = std::thread([this] { Serve(); });
    }
    ~NotificationDaemon() {
        // The order matters: the thread uses bus_ until it sees stop_, so it is joined before the
        // connection is closed.
        stop_ = true;
        if (thread_.joinable()) thread_.join();
        if (bus_) {
            dbus_connection_close(bus_);
            dbus_connection_unref(bus_);
        }
    }
    std::vector<std::vector<std::string>> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }

private:
    void Serve() {
        while (!stop_) {
            // Waits at most 10 ms for traffic, which bounds how long the destructor waits for the
            // thread to notice stop_.
            dbus_connection_read_write(bus_, 10);
            while (DBusMessage* m = dbus_connection_pop_message(bus_)) {
                if (dbus_message_is_method_call(m, "org.freedesktop.Notifications", "Notify")) {
                    const char *app = nullptr, *icon = nullptr, *summary = nullptr, *body = nullptr;
                    dbus_uint32_t replaces = 0;
                    DBusMessageIter it;
                    dbus_message_iter_init(m, &it);
                    // The arguments are read by position: application, replaced id, icon, title,
                    // text. The string pointers belong to the message, so the strings are copied
                    // into received_ before the message is released.
                    dbus_message_iter_get_basic(&it, &app);
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &replaces);
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &icon);
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &summary);
                    dbus_message_iter_next(&it);
                    dbus_message_iter_get_basic(&it, &body);
                    {
                        std::lock_guard lock(mutex_);
                        // Recorded before the reply goes out, so a caller that has its answer can
                        // already find the call in received().
                        received_.push_back({app, summary, body});
                    }
                    DBusMessage* reply = dbus_message_new_method_return(m);
                    dbus_uint32_t id = 1;
                    dbus_message_append_args(reply, DBUS_TYPE_UINT32, &id, DBUS_TYPE_INVALID);
                    dbus_connection_send(bus_, reply, nullptr);
                    // dbus_connection_send puts the reply in a queue; flushing writes it out now,
                    // while the caller is waiting for the id.
                    dbus_connection_flush(bus_);
                    dbus_message_unref(reply);
                }
                dbus_message_unref(m);
            }
        }
    }

    DBusConnection* bus_ = nullptr;
    std::thread thread_;
    std::atomic<bool> stop_ = false;
    std::mutex mutex_;
    std::vector<std::vector<std::string>> received_;
};

}  // namespace

TEST_F(DesktopNotificationServiceTest, ADueReminderReachesTheDesktopNotificationService) {
    PrivateBus bus(folder);
    if (!bus.up()) GTEST_SKIP() << "dbus-daemon could not be started (Debian package dbus-daemon)";
    ScopedEnv address("DBUS_SESSION_BUS_ADDRESS", bus.address.c_str());
    std::string error;
    // A bus without a notification daemon: not shown, logged by the service instead.
    EXPECT_FALSE(DesktopNotificationService::DesktopNotify("Korvane", Note("Korvane", "hi"), error));
    EXPECT_EQ(error, "no notification service is running");

    NotificationDaemon daemon(bus.address);
    DesktopNotificationService s(folder);
    s.Schedule(0, Note("Korvane", "\xF0\x9F\x8E\x81 Bad guys <b>&</b> you"), now);
    engine::LogCapture log;
    EXPECT_EQ(s.DeliverDue(now), 1);
    ASSERT_EQ(daemon.received().size(), 1u);
    // The body is shown as written, not read as markup.
    EXPECT_EQ(daemon.received()[0],
              (std::vector<std::string>{"Korvane", "Korvane", "\xF0\x9F\x8E\x81 Bad guys &lt;b&gt;&amp;&lt;/b&gt; you"}));
    EXPECT_TRUE(log.Contains("Notification shown: Korvane: \xF0\x9F\x8E\x81 Bad guys <b>&</b> you"));
    // Text that is not UTF-8 would make libdbus abort: refused before it is sent.
    EXPECT_FALSE(DesktopNotificationService::DesktopNotify("Korvane", Note("Korvane", "bad \xff"), error));
    EXPECT_EQ(error, "the text is not UTF-8");
}
