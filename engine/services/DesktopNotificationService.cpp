/*
 * Keeps reminders, channel groups and channels in memory, saves them to a JSON file and shows
 * reminders that have come due through the desktop's D-Bus notification service. Changes mark the
 * state dirty; Commit turns the whole of it into text and queues that for a writer thread, so the
 * caller does not wait for the disk. The mutex guards the queued text and the writer's flags, not
 * the lists, so calls that use the lists belong on one thread. A failed write is reported by a
 * later Commit or Flush.
 */
#include "engine/services/DesktopNotificationService.h"

#ifndef __EMSCRIPTEN__
#include <dbus/dbus.h>
#endif
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <nlohmann/json.hpp>
#include <optional>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine {
namespace fs = std::filesystem;
using nlohmann::json;
namespace {

// At most `max` bytes, cut before a character rather than inside one.
std::string Cut(std::string_view s, size_t max) {
    if (s.size() <= max) return std::string(s);
    // s[n] is the first byte left out; while it is a UTF-8 continuation byte the cut would split a
    // character, so it moves back. For the bytes 6e c3 a9 and max 2, s[2] is a9, so n drops to 1
    // and only 6e is kept. Reading s[n] is in range because s is longer than max here.
    size_t n = max;
    while (n > 0 && (static_cast<unsigned char>(s[n]) & 0xc0) == 0x80) --n;
    return std::string(s.substr(0, n));
}

// Text for the log and the listing: control bytes as spaces.
std::string OneLine(std::string_view s) {
    // Newlines and tabs go too, so one reminder stays on one line. Bytes from 0x80 up are kept,
    // which leaves UTF-8 text intact.
    std::string out(s);
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) c = ' ';
    return out;
}

// The body of a desktop notification may hold markup: the reminder's text is shown as it is.
std::string EscapeMarkup(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c == '&') out += "&amp;";
        else if (c == '<') out += "&lt;";
        else if (c == '>') out += "&gt;";
        else out += c;
    }
    return out;
}

// The Z marks the time as UTC; FromJson gives the same text to DateTime::Parse.
std::string UtcText(DateTime t) { return t.ToString() + "Z"; }

const char* VisibilityName(NotificationVisibility v) {
    return v == NotificationVisibility::Secret ? "secret" : v == NotificationVisibility::Private ? "private" : "public";
}

// A missing key or a value of another type gives an empty string, so one bad text does not cost
// the whole entry.
std::string Text(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() ? Cut(it->get<std::string>(), DesktopNotificationService::kMaxText)
                                            : std::string();
}

json ToJson(const ScheduledNotification& s) {
    const Notification& n = s.notification;
    return json{{"id", s.id},
                {"fireTime", UtcText(s.fireTimeUtc)},
                {"title", n.title},
                {"text", n.text},
                {"channel", n.channelId},
                {"group", n.group},
                {"smallIcon", n.smallIcon},
                {"contentInfo", n.contentInfo},
                {"priority", n.priority},
                {"color", n.color},
                {"sortKey", n.sortKey},
                {"sound", n.sound},
                {"visibility", VisibilityName(n.visibility)},
                {"extras", n.extras}};
}

// One entry of the file; nothing when it is not one the service wrote.
std::optional<ScheduledNotification> FromJson(const json& j) {
    // Only the id and the fire time are required. The other fields fall back to empty text or to
    // the defaults of Notification.
    if (!j.is_object()) return std::nullopt;
    auto id = j.find("id");
    if (id == j.end() || !id->is_number_integer()) return std::nullopt;
    auto fire = j.find("fireTime");
    if (fire == j.end() || !fire->is_string()) return std::nullopt;
    std::optional<DateTime> when = DateTime::Parse(fire->get<std::string>());
    if (!when) return std::nullopt;
    ScheduledNotification s;
    s.id = id->get<int>();
    s.fireTimeUtc = *when;
    Notification& n = s.notification;
    n.title = Text(j, "title");
    n.text = Text(j, "text");
    n.channelId = Text(j, "channel");
    n.group = Text(j, "group");
    n.smallIcon = Text(j, "smallIcon");
    n.contentInfo = Text(j, "contentInfo");
    n.sortKey = Text(j, "sortKey");
    n.sound = Text(j, "sound");
    // Out-of-range priorities are pulled to the nearest end, so 7 becomes 2.
    if (auto p = j.find("priority"); p != j.end() && p->is_number_integer()) n.priority = std::clamp(p->get<int>(), -2, 2);
    // Keeps the low 24 bits: 0x80ff8800 becomes 0xff8800.
    if (auto c = j.find("color"); c != j.end() && c->is_number_unsigned()) n.color = c->get<uint32_t>() & 0xffffff;
    if (auto e = j.find("extras"); e != j.end() && e->is_object())
        for (auto it = e->begin(); it != e->end(); ++it)
            if (it.value().is_string()) n.extras[Cut(it.key(), 64)] = Cut(it.value().get<std::string>(), 64);
    return s;
}

std::string SessionBusAddress() {
    // The environment's address wins. Otherwise the usual socket is tried, for example
    // /run/user/1000/bus, and only if it exists and is a socket. An empty result means there is no
    // bus to talk to.
    if (const char* a = std::getenv("DBUS_SESSION_BUS_ADDRESS"); a && *a) return a;
    if (const char* run = std::getenv("XDG_RUNTIME_DIR"); run && *run == '/') {
        const std::string path = std::string(run) + "/bus";
        struct stat st{};
        if (::stat(path.c_str(), &st) == 0 && S_ISSOCK(st.st_mode)) return "unix:path=" + path;
    }
    return {};
}

}  // namespace

DesktopNotificationService::DesktopNotificationService(fs::path folder)
    : DesktopNotificationService(std::move(folder), false) {}

// The object is built directly in the caller's variable; with its mutex it could not be moved
// there.
DesktopNotificationService DesktopNotificationService::ReadOnly(fs::path folder) {
    return DesktopNotificationService(std::move(folder), true);
}

DesktopNotificationService::DesktopNotificationService(fs::path folder, bool readOnly)
    : file_(std::move(folder) / kFile), readOnly_(readOnly) {
    // The default way to show a reminder. DeliverDue calls it through the member, so another
    // function can be put in its place.
    display = [](const Notification& n) {
        std::string error;
        if (DesktopNotify(Application::productName(), n, error)) return true;
        Log::Info("Notifications: not shown on the desktop (" + error + ")");
        return false;
    };
    Load();
}

// The order matters: Commit queues the last changes, Flush waits until they are written, and only
// then is the writer told to stop and joined. A thread still joinable when its object is destroyed
// would end the program.
DesktopNotificationService::~DesktopNotificationService() {
    Commit();
    Flush();
    {
        std::lock_guard lock(mutex_);
        stop_ = true;
    }
    wake_.notify_all();
    if (writer_.joinable()) writer_.join();
}

void DesktopNotificationService::WriterLoop() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || pending_; });
        // Waking with nothing pending means stop_ is set. Text that is still queued at that point
        // is written first.
        if (!pending_) return;
        const std::string text = std::move(*pending_);
        pending_.reset();
        // Set before the lock is released: pending_ is already empty, and without this flag Flush
        // would return while the file is still being written.
        writing_ = true;
        lock.unlock();
        const bool ok = Files::WriteAtomic(file_, text);
        lock.lock();
        writing_ = false;
        if (!ok) failed_ = true;
        // If Commit queued newer text during the write, the loop goes round again and Flush keeps
        // waiting.
        if (!pending_) idle_.notify_all();
    }
}

bool DesktopNotificationService::ReportFailure() {
    bool failed = false;
    {
        std::lock_guard lock(mutex_);
        // Takes the flag and clears it in one step, so a failure is reported once; several failed
        // writes since the last call count as one.
        std::swap(failed, failed_);
    }
    if (failed) Log::Error("Notifications: cannot write " + file_.string());
    return !failed;
}

bool DesktopNotificationService::Flush() {
    {
        std::unique_lock lock(mutex_);
        // Returns at once when nothing was ever queued, as in a read-only service, which has no
        // writer thread.
        idle_.wait(lock, [this] { return !pending_ && !writing_; });
    }
    return ReportFailure();
}

void DesktopNotificationService::Load() {
    std::error_code ec;
    // No file yet is a normal start with empty lists, so nothing is logged.
    if (!fs::exists(file_, ec)) return;
    const std::optional<std::string> bytes = Files::ReadAll(file_);
    // Parsing without exceptions: bad JSON gives a discarded value, which fails the is_object test
    // below just as an unreadable file does.
    const json root = bytes ? json::parse(*bytes, nullptr, false) : json();
    const json* list = nullptr;
    if (root.is_object())
        if (auto it = root.find("scheduled"); it != root.end() && it->is_array()) list = &*it;
    // A read-only service reports the file but must not move it.
    if (!list && readOnly_) {
        Log::Error("Notifications: " + file_.string() + " cannot be read");
        return;
    }
    if (!list) {
        // Commit writes to this same name, so the bad file is moved away first to keep its
        // contents from being replaced.
        const auto aside = Files::SetAside(file_);
        Log::Error("Notifications: " + file_.string() + " cannot be read; " +
                   (aside ? "set aside as " + aside->filename().string() : std::string("left in place")) +
                   ", nothing is scheduled");
        return;
    }
    for (const json& entry : *list) {
        std::optional<ScheduledNotification> s = FromJson(entry);
        if (!s) {
            Log::Warning("Notifications: an entry of " + file_.filename().string() + " is not a notification; dropped");
            // Makes the next Commit rewrite the file without the bad entry.
            dirty_ = true;
            continue;
        }
        if (scheduled_.size() >= kMaxScheduled) break;
        // Ids are unique in the list; when the file repeats one, the later entry wins.
        std::erase_if(scheduled_, [&](const ScheduledNotification& o) { return o.id == s->id; });
        scheduled_.push_back(std::move(*s));
    }
    // Both sections are optional, and a missing one leaves its list empty. The first letter of the
    // key tells which list an entry goes to.
    for (const char* key : {"groups", "channels"}) {
        auto it = root.find(key);
        if (it == root.end() || !it->is_array()) continue;
        for (const json& g : *it) {
            if (!g.is_object()) continue;
            if (key[0] == 'g') groups_.push_back({Text(g, "id"), Text(g, "name"), Text(g, "description")});
            else {
                NotificationChannel c;
                c.id = Text(g, "id");
                c.name = Text(g, "name");
                c.description = Text(g, "description");
                c.group = Text(g, "group");
                channels_.push_back(std::move(c));
            }
        }
    }
}

// Returns the id as stored, at most 64 bytes, which differs from the one passed in when that was
// longer. The change reaches the file with the next Commit.
std::string DesktopNotificationService::CreateChannelGroup(const NotificationChannelGroup& group) {
    std::erase_if(groups_, [&](const NotificationChannelGroup& g) { return g.id == group.id; });
    groups_.push_back({Cut(group.id, 64), Cut(group.name, kMaxText), Cut(group.description, kMaxText)});
    dirty_ = true;
    return groups_.back().id;
}

std::string DesktopNotificationService::CreateChannel(const NotificationChannel& channel) {
    std::erase_if(channels_, [&](const NotificationChannel& c) { return c.id == channel.id; });
    NotificationChannel c = channel;
    c.id = Cut(c.id, 64);
    c.name = Cut(c.name, kMaxText);
    c.description = Cut(c.description, kMaxText);
    channels_.push_back(std::move(c));
    dirty_ = true;
    // Read from the list because c has been moved from.
    return channels_.back().id;
}

bool DesktopNotificationService::Schedule(int id, const Notification& notification, DateTime fireTimeUtc) {
    // Removing the old reminder first frees its place, so replacing one works even when the list
    // is full. A false result therefore means that nothing was changed.
    std::erase_if(scheduled_, [id](const ScheduledNotification& s) { return s.id == id; });
    if (scheduled_.size() >= kMaxScheduled) {
        Log::Error("Notifications: " + std::to_string(kMaxScheduled) + " are scheduled already; " + std::to_string(id) +
                   " is not");
        return false;
    }
    // A fire time in the past is accepted; the next DeliverDue delivers it.
    ScheduledNotification s{id, fireTimeUtc, notification};
    s.notification.title = Cut(s.notification.title, kMaxText);
    s.notification.text = Cut(s.notification.text, kMaxText);
    scheduled_.push_back(std::move(s));
    dirty_ = true;
    return true;
}

void DesktopNotificationService::Cancel(int id) {
    // An unknown id changes nothing and causes no write.
    if (std::erase_if(scheduled_, [id](const ScheduledNotification& s) { return s.id == id; }) > 0) dirty_ = true;
}

std::vector<ScheduledNotification> DesktopNotificationService::Scheduled() const {
    std::vector<ScheduledNotification> out = scheduled_;
    // Sorts a copy, earliest first; reminders with equal times keep the order they have in the
    // list.
    std::stable_sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.fireTimeUtc < b.fireTimeUtc; });
    return out;
}

bool DesktopNotificationService::Commit() {
    // With nothing to write, the call still tells about earlier writes that failed.
    if (!dirty_ || readOnly_) return ReportFailure();
    // The text is built here on the caller's thread, so the writer never reads the lists.
    json root{{"groups", json::array()}, {"channels", json::array()}, {"scheduled", json::array()}};
    for (const NotificationChannelGroup& g : groups_)
        root["groups"].push_back({{"id", g.id}, {"name", g.name}, {"description", g.description}});
    for (const NotificationChannel& c : channels_)
        root["channels"].push_back({{"id", c.id}, {"name", c.name}, {"description", c.description}, {"group", c.group}});
    for (const ScheduledNotification& s : Scheduled()) root["scheduled"].push_back(ToJson(s));
    // Texts the game made are UTF-8; anything else is replaced rather than refused.
    std::string text = root.dump(2, ' ', false, json::error_handler_t::replace);
    dirty_ = false;
    // Failures of the writes before this one; this one's is told by the next Commit or Flush.
    const bool ok = ReportFailure();
    {
        std::lock_guard lock(mutex_);
        // Replaces any text still waiting. Each text holds the full state, so only the newest
        // matters: three commits during one slow write lead to one more write, not three.
        pending_ = std::move(text);
        // The thread starts with the first real write, so a service that changes nothing has none.
        if (!writer_.joinable()) writer_ = std::thread([this] { WriterLoop(); });
    }
    wake_.notify_one();
    return ok;
}

int DesktopNotificationService::DeliverDue(DateTime nowUtc) {
    // Called while the game runs: nothing due costs nothing.
    if (std::none_of(scheduled_.begin(), scheduled_.end(), [nowUtc](const auto& s) { return s.fireTimeUtc <= nowUtc; }))
        return 0;
    std::vector<ScheduledNotification> due;
    // Scheduled gives the order, so the oldest is shown first. With reminders at 10:00, 10:05 and
    // 11:00 and the time at 10:05, the first two are taken.
    for (const ScheduledNotification& s : Scheduled())
        if (s.fireTimeUtc <= nowUtc) due.push_back(s);
    if (due.empty()) return 0;
    // Taken off the schedule, and the change queued for the file, before anything is shown,
    // because showing may block or fail. The loop below works on the copies in due.
    for (const ScheduledNotification& s : due) Cancel(s.id);
    Commit();
    for (const ScheduledNotification& s : due) {
        const bool shown = display && display(s.notification);
        Log::Info(std::string("Notification ") + (shown ? "shown" : "due") + ": " + OneLine(s.notification.title) + ": " +
                  OneLine(s.notification.text));
    }
    // Counts the reminders taken off the schedule, including those that could not be shown; they
    // are not tried again.
    return static_cast<int>(due.size());
}

bool DesktopNotificationService::DesktopNotify(std::string_view appName, const Notification& n, std::string& error) {
#ifdef __EMSCRIPTEN__
    // A browser page has no session bus; its reminders stay in the schedule.
    (void)appName;
    (void)n;
    error = "no session bus in a browser";
    return false;
#else
    const std::string address = SessionBusAddress();
    if (address.empty()) {
        error = "no session bus";
        return false;
    }
    // The body is cut before it is escaped, so the cut cannot fall inside an entity; the escaped
    // text may be longer than kMaxText. Title and application name are plain text and stay
    // unescaped.
    const std::string app = Cut(appName, 64), summary = Cut(n.title, kMaxText), body = EscapeMarkup(Cut(n.text, kMaxText));
    for (const std::string* s : {&app, &summary, &body}) {
        // libdbus aborts on a string that is not UTF-8.
        if (!dbus_validate_utf8(s->c_str(), nullptr)) {
            error = "the text is not UTF-8";
            return false;
        }
    }
    DBusError err;
    dbus_error_init(&err);
    DBusConnection* bus = dbus_connection_open_private(address.c_str(), &err);
    bool ok = false;
    if (bus) {
        // libdbus can end the whole process when a bus connection drops; this keeps that off for
        // the game.
        dbus_connection_set_exit_on_disconnect(bus, FALSE);
        // The empty branch is deliberate: a failed registration has filled err, which becomes the
        // error text at the end.
        if (!dbus_bus_register(bus, &err)) {
        } else if (!dbus_bus_name_has_owner(bus, "org.freedesktop.Notifications", &err)) {
            // The call above returns false both for "no owner" and for its own failure; only the
            // first leaves err unset.
            if (!dbus_error_is_set(&err)) error = "no notification service is running";
        } else if (DBusMessage* call = dbus_message_new_method_call("org.freedesktop.Notifications",
                                                                     "/org/freedesktop/Notifications",
                                                                     "org.freedesktop.Notifications", "Notify")) {
            const char* appText = app.c_str();
            const char* icon = "korvane";
            const char* summaryText = summary.c_str();
            const char* bodyText = body.c_str();
            // Zero asks for a new notification instead of replacing one, and the timeout of -1
            // leaves the duration to the desktop.
            dbus_uint32_t replaces = 0;
            dbus_int32_t timeout = -1;
            DBusMessageIter it, array;
            // The arguments must follow the order and types of the Notify method: name, id to
            // replace, icon, summary, body, actions, hints, timeout.
            dbus_message_iter_init_append(call, &it);
            dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &appText);
            dbus_message_iter_append_basic(&it, DBUS_TYPE_UINT32, &replaces);
            dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &icon);
            dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &summaryText);
            dbus_message_iter_append_basic(&it, DBUS_TYPE_STRING, &bodyText);
            // No actions and no hints are sent, but both empty arrays have to be there for the
            // signature to match.
            dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "s", &array);
            dbus_message_iter_close_container(&it, &array);
            dbus_message_iter_open_container(&it, DBUS_TYPE_ARRAY, "{sv}", &array);
            dbus_message_iter_close_container(&it, &array);
            dbus_message_iter_append_basic(&it, DBUS_TYPE_INT32, &timeout);
            // Blocks the caller for up to one second for each reminder. Any reply other than an
            // error counts as shown.
            if (DBusMessage* reply = dbus_connection_send_with_reply_and_block(bus, call, 1000, &err)) {
                ok = true;
                dbus_message_unref(reply);
            }
            dbus_message_unref(call);
        } else {
            error = "out of memory";
        }
        // A private connection has to be closed by its owner before the last reference is dropped.
        dbus_connection_close(bus);
        dbus_connection_unref(bus);
    }
    // Set by whichever bus call failed; the message is copied before dbus_error_free releases it.
    if (dbus_error_is_set(&err)) {
        error = err.message ? err.message : "D-Bus error";
        dbus_error_free(&err);
    }
    return ok;
#endif
}

std::vector<std::string> DesktopNotificationService::Describe(const fs::path& folder) {
    std::vector<std::string> lines;
    // Read-only, so listing the reminders neither changes the file nor starts a writer. A missing
    // file gives an empty list.
    const DesktopNotificationService service = ReadOnly(folder);
    for (const ScheduledNotification& s : service.Scheduled()) {
        // Stored times are UTC; the listing shows them in the reader's local time.
        const DateTime local = s.fireTimeUtc.ToLocalTime();
        char when[32];
        std::snprintf(when, sizeof when, "%04d-%02d-%02d %02d:%02d", local.Year(), local.Month(), local.Day(), local.Hour(),
                      local.Minute());
        lines.push_back(std::to_string(s.id) + "  " + when + "  " + OneLine(s.notification.title) + ": " +
                        OneLine(s.notification.text));
    }
    return lines;
}

}  // namespace engine
