/*
 * Answers where the player's data goes, what the app and system are called and whether the window
 * has the focus, and starts outside programs such as the one that opens web addresses. The data
 * folder, the opener and the started children share one State, guarded by its mutex. OpenURL
 * checks the address first, then either records the argument list or passes it to Spawn.
 * StartProgram joins the same path without the address check. Each new start first reaps children
 * that have ended, and WaitForOpeners blocks for the rest.
 */
#include "engine/platform/Application.h"

#include <pwd.h>
#include <spawn.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <system_error>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"

// POSIX leaves this declaration to the program; Spawn passes it on so that a child inherits the
// environment.
extern char** environ;

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

#ifndef KORVANE_VERSION
#define KORVANE_VERSION "0.0.0"
#endif

namespace engine {
namespace fs = std::filesystem;
namespace {

// In bytes, inclusive: 8192 passes, 8193 is refused.
constexpr size_t kMaxURLLength = 8192;

struct State {
    std::mutex mutex;
    fs::path chosen;          // from SetPersistentDataPath; empty = the default
    fs::path ensured;         // the folder last created (or found), to skip the check next time
    fs::path reportedFailure; // the folder whose creation failure was logged
    bool record = false;
    std::vector<std::vector<std::string>> recorded;
    std::string opener = "xdg-open";
    std::vector<pid_t> openers;  // started and not yet reaped
};

// Built on the first call, which C++ makes safe even when two threads arrive together.
State& state() {
    static State s;
    return s;
}

// $HOME wins when set and not empty, else the user database is asked. The entry's strings lie in
// `buf`, so the result must be copied into a path before returning. Empty when neither source
// knows a home.
fs::path HomeFolder() {
    if (const char* home = std::getenv("HOME"); home && *home) return home;
    struct passwd pw{};
    struct passwd* found = nullptr;
    char buf[4096];
    if (getpwuid_r(getuid(), &pw, buf, sizeof buf, &found) == 0 && found && found->pw_dir && *found->pw_dir)
        return found->pw_dir;
    return {};
}

fs::path DefaultDataPath() {
    // The XDG rules ignore a relative $XDG_DATA_HOME.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg == '/') return fs::path(xdg) / "korvane";
    fs::path home = HomeFolder();
    if (!home.empty()) return home / ".local" / "share" / "korvane";
    // Last resort without any home: a folder below the working directory, so the answer then
    // depends on where the program was started.
    std::error_code ec;
    return fs::current_path(ec) / "korvane-data";
}

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsHex(char c) { return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// The characters a URL may hold, less those a shell or the opener's own script would act on
// (quotes, backquote, backslash, $, ;, |, <, >, ^, braces) and spaces.
bool IsURLChar(char c) {
    if (IsAlpha(c) || IsDigit(c)) return true;
    // strchr also matches the terminating zero of its list, so a zero byte has to be excluded
    // separately.
    return std::strchr("-._~:/?#[]@!&()*+,=%", c) != nullptr && c != '\0';
}

// The address as it may appear in the log: printable, not too long.
std::string Printable(std::string_view url) {
    std::string s;
    for (char c : url.substr(0, 200)) s += (c >= 0x20 && c < 0x7f) ? c : '?';
    if (url.size() > 200) s += "...";
    return s;
}

// The caller holds the lock. With `wait` each child is waited for until it ends; without it,
// running ones are skipped and stay listed. A waitpid error other than an interruption also drops
// the entry, so a child that can no longer be waited for cannot keep the loop going.
void ReapFinished(State& s, bool wait) {
    for (size_t i = 0; i < s.openers.size();) {
        int status = 0;
        const pid_t r = waitpid(s.openers[i], &status, wait ? 0 : WNOHANG);
        if (r < 0 && errno == EINTR) continue;
        if (r == 0) {  // still running
            ++i;
            continue;
        }
        // The next entry moves into slot `i`, so `i` stays as it is.
        s.openers.erase(s.openers.begin() + static_cast<std::ptrdiff_t>(i));
    }
}
// Starts the program with its own argument list, never through a shell; a bare name is looked up
// on PATH. The caller holds the lock.
bool Spawn(State& s, const std::vector<std::string>& args, std::string& error) {
#ifdef __EMSCRIPTEN__
    (void)s;
    error = "a browser page starts no programs: " + Printable(args[0]);
    return false;
#else
    ReapFinished(s, false);
    // argv wants writable char pointers; they point into this copy, which must outlive the spawn
    // call and not be changed after they are taken.
    std::vector<std::string> copy = args;
    std::vector<char*> argv;
    for (std::string& a : copy) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    // The posix_spawn calls return the error number instead of setting errno, hence strerror(err)
    // below.
    const int err = copy[0].find('/') == std::string::npos
                        ? posix_spawnp(&pid, copy[0].c_str(), nullptr, nullptr, argv.data(), environ)
                        : posix_spawn(&pid, copy[0].c_str(), nullptr, nullptr, argv.data(), environ);
    if (err != 0) {
        error = "cannot start " + Printable(copy[0]) + ": " + std::strerror(err);
        return false;
    }
    s.openers.push_back(pid);
    return true;
#endif
}
}  // namespace

fs::path Application::persistentDataPath() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    fs::path folder = s.chosen.empty() ? DefaultDataPath() : s.chosen;
    if (folder != s.ensured) {
        std::error_code ec;
        fs::create_directories(folder, ec);
        // An error from create_directories does not matter when the folder is there all the same.
        // Only a success is remembered in `ensured`, so a failing folder is tried again on each
        // call, while its message is not repeated until a different folder fails.
        if (!ec || fs::is_directory(folder, ec)) {
            s.ensured = folder;
        } else if (folder != s.reportedFailure) {
            s.reportedFailure = folder;
            Log::Error("Application: cannot create the data folder " + folder.string());
        }
    }
    return folder;
}

void Application::SetPersistentDataPath(const fs::path& folder) {
    {
        // The inner block releases the mutex before the preferences are closed: it is not
        // recursive, so a call from there back into persistentDataPath would deadlock.
        State& s = state();
        std::lock_guard lock(s.mutex);
        s.chosen = folder;
    }
    PlayerPrefs::Close();
}

std::string_view Application::version() { return KORVANE_VERSION; }
std::string_view Application::identifier() { return "com.korvane.game"; }
std::string_view Application::productName() { return "Korvane"; }

std::string_view Application::platform() {
#if defined(__ANDROID__)
    return "Android";
#elif defined(__APPLE__)
    return "macOS";
#elif defined(_WIN32)
    return "Windows";
#elif defined(__EMSCRIPTEN__)
    return "WebGL";  // the page in a browser, whatever system the browser runs on
#else
    return "Linux";
#endif
}

std::string Application::operatingSystem() {
    utsname u{};
    if (uname(&u) != 0) return std::string(platform());
    return std::string(u.sysname) + " " + u.release;
}

bool Application::isFocused() { return !Engine::Exists() || Engine::Get().hasFocus(); }

void Application::Quit() {
    if (Engine::Exists()) Engine::Get().RequestQuit();
}

bool Application::IsOpenableURL(std::string_view url) {
    if (url.empty() || url.size() > kMaxURLLength || !IsAlpha(url[0])) return false;
    const size_t colon = url.find(':');
    if (colon == std::string_view::npos) return false;
    std::string scheme;
    for (char c : url.substr(0, colon)) {
        if (!IsAlpha(c) && !IsDigit(c) && c != '+' && c != '-' && c != '.') return false;
        scheme += Lower(c);
    }
    for (size_t i = 0; i < url.size(); ++i) {
        if (!IsURLChar(url[i])) return false;
        // Both hex digits must exist: in "a%2" the sign is at 1, and 1 + 2 >= 3 refuses it before
        // reading past the end.
        if (url[i] == '%' && (i + 2 >= url.size() || !IsHex(url[i + 1]) || !IsHex(url[i + 2]))) return false;
    }
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "mailto") return !rest.empty();
    if (scheme == "http" || scheme == "https" || scheme == "market" || scheme == "itms-apps" ||
        scheme == "itms-appss") {
        // "//" and a host (or a store path) after it.
        return rest.size() > 2 && rest.substr(0, 2) == "//" && std::strchr("/?#", rest[2]) == nullptr;
    }
    return false;
}

bool Application::OpenURL(std::string_view url) {
    if (!IsOpenableURL(url)) {
        Log::Error("OpenURL: refused \"" + Printable(url) + "\"");
        return false;
    }
    State& s = state();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> args{s.opener, std::string(url)};
    // Comes after the check, so refused addresses are not recorded.
    if (s.record) {
        s.recorded.push_back(std::move(args));
        return true;
    }
#ifdef __EMSCRIPTEN__
    // The browser opens it in a new tab; the address was checked above and goes as one string.
    MAIN_THREAD_EM_ASM({ window.open(UTF8ToString($0), '_blank', 'noopener'); }, args[1].c_str());
    return true;
#endif
    std::string error;
    if (!Spawn(s, args, error)) {
        Log::Error("OpenURL: " + error);
        return false;
    }
    return true;
}

// `error` is written only on failure; after a success or a recorded call it keeps its old content.
bool Application::StartProgram(const std::vector<std::string>& args, std::string* error) {
    std::string why;
    bool ok = false;
    if (args.empty() || args[0].empty()) {
        why = "no program to start";
    } else {
        State& s = state();
        std::lock_guard lock(s.mutex);
        if (s.record) {
            s.recorded.push_back(args);
            return true;
        }
        ok = Spawn(s, args, why);
    }
    if (!ok && error) *error = why;
    return ok;
}

// Switching either way empties the list, so read the calls before turning recording off.
void Application::RecordOpenedURLsForTests(bool record) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.record = record;
    s.recorded.clear();
}

// Refers to the live list, which later recorded calls extend.
const std::vector<std::vector<std::string>>& Application::recordedOpenerCalls() { return state().recorded; }

void Application::SetURLOpener(std::string program) {
    State& s = state();
    std::lock_guard lock(s.mutex);
    s.opener = program.empty() ? "xdg-open" : std::move(program);
}

// Holds the mutex throughout, so OpenURL and the other users of State block until the last child
// has ended.
void Application::WaitForOpeners() {
    State& s = state();
    std::lock_guard lock(s.mutex);
    ReapFinished(s, true);
}

}  // namespace engine
