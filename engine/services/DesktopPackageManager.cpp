/*
 * Turns a package id into an argument list and starts it. Command checks the id, maps it through
 * programs_ to a file name, and hands that name either to FromEntry, which reads a desktop entry
 * and splits its Exec value, or to FindExecutable, which searches searchPath_. HasLaunchIntent and
 * Launch both go through Command, so they apply the same rules. The folders are fixed at
 * construction, but the disk is read anew on each call. An empty list with an empty error means
 * that no app was found; a filled error tells of a fault.
 */
#include "engine/services/DesktopPackageManager.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/Application.h"

namespace engine {
namespace fs = std::filesystem;
namespace {

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// A file name of the map: letters, digits and "._+-", not hidden, no folder part.
bool IsProgramName(std::string_view name) {
    // Refusing a leading dot shuts out "." and "..", and the character check below shuts out '/',
    // so joining the name to a folder cannot leave that folder. A leading '-' is refused because
    // it would read as an option.
    if (name.empty() || name.size() > 255 || name[0] == '.' || name[0] == '-') return false;
    for (char c : name)
        if (!IsLetter(c) && !IsDigit(c) && c != '.' && c != '_' && c != '+' && c != '-') return false;
    return true;
}

bool EndsWith(std::string_view s, std::string_view end) {
    // The size test must come first: without it the subtraction would wrap around for a short `s`
    // and substr would throw.
    return s.size() >= end.size() && s.substr(s.size() - end.size()) == end;
}

// Splits a colon-separated folder list and keeps its order, which the searches use as precedence.
// "/usr/bin::bin:/opt" gives /usr/bin and /opt; a null value gives an empty list.
std::vector<fs::path> SplitPath(const char* value) {
    std::vector<fs::path> out;
    std::string_view rest = value ? value : "";
    while (!rest.empty()) {
        const size_t colon = rest.find(':');
        const std::string_view part = rest.substr(0, colon);
        // Relative parts are ignored, as the XDG rules and a careful PATH search do.
        if (!part.empty() && part[0] == '/') out.emplace_back(std::string(part));
        if (colon == std::string_view::npos) break;
        rest = rest.substr(colon + 1);
    }
    return out;
}

std::vector<fs::path> DefaultApplicationFolders() {
    std::vector<fs::path> out;
    // The user's own folder goes first so that an entry there wins over a system one of the same
    // name. A relative XDG_DATA_HOME counts as unset and falls through to HOME.
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home == '/') {
        out.push_back(fs::path(home) / "applications");
    } else if (const char* h = std::getenv("HOME"); h && *h == '/') {
        out.push_back(fs::path(h) / ".local" / "share" / "applications");
    }
    const char* dirs = std::getenv("XDG_DATA_DIRS");
    // The standard folders stand in only for an unset or empty variable; a value with nothing but
    // relative parts adds no folder.
    std::vector<fs::path> data = SplitPath(dirs && *dirs ? dirs : "/usr/local/share:/usr/share");
    for (const fs::path& d : data) out.push_back(d / "applications");
    return out;
}

bool IsExecutableFile(const fs::path& p) {
    struct stat st{};
    // stat follows symbolic links, so a link to a program counts. The regular-file test is needed
    // because X_OK also succeeds on folders that may be searched.
    return ::stat(p.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(p.c_str(), X_OK) == 0;
}

// The "[Desktop Entry]" group's keys that matter here; locale variants are skipped.
struct Entry {
    // inGroup is parsing state and changes at each group header; sawGroup stays set, so the caller
    // can tell a real entry from a file without the group.
    bool inGroup = false, sawGroup = false;
    std::string type, exec, tryExec;
    bool hidden = false;
};

Entry ReadEntry(std::istream& in) {
    Entry e;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '#') continue;
        if (line[0] == '[') {
            // Other groups, such as desktop actions, may have an Exec of their own; leaving the
            // group here keeps it from replacing the main one.
            e.inGroup = line == "[Desktop Entry]";
            if (e.inGroup) e.sawGroup = true;
            continue;
        }
        if (!e.inGroup) continue;
        // The first '=' splits the line, so later ones stay in the value: "Exec = app --x=1" gives
        // the key "Exec" and the value "app --x=1". When a key is repeated, the last line wins.
        const size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string key = line.substr(0, eq), value = line.substr(eq + 1);
        while (!key.empty() && key.back() == ' ') key.pop_back();
        while (!value.empty() && value.front() == ' ') value.erase(value.begin());
        if (key == "Type") e.type = value;
        else if (key == "Exec") e.exec = value;
        else if (key == "TryExec") e.tryExec = value;
        else if (key == "Hidden") e.hidden = value == "true";
    }
    return e;
}

}  // namespace

// Accepts at least two dot-separated parts, each starting with an ASCII letter. "com.example"
// passes; "example" has one part, "com..x" has a dot where a letter is due, and "com.x." ends with
// `start` still true.
bool IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255) return false;
    int parts = 0;
    bool start = true;
    for (char c : id) {
        if (start) {
            if (!IsLetter(c)) return false;
            start = false;
            ++parts;
        } else if (c == '.') {
            start = true;
        } else if (!IsLetter(c) && !IsDigit(c) && c != '_') {
            return false;
        }
    }
    return !start && parts >= 2;
}

// The environment is read once, here; later changes to PATH or the XDG variables do not reach this
// object.
DesktopPackageManager::DesktopPackageManager(ProgramMap programs)
    : DesktopPackageManager(std::move(programs), DefaultApplicationFolders(), SplitPath(std::getenv("PATH"))) {}

DesktopPackageManager::DesktopPackageManager(ProgramMap programs, std::vector<fs::path> applicationFolders,
                                             std::vector<fs::path> searchPath)
    : programs_(std::move(programs)),
      applicationFolders_(std::move(applicationFolders)),
      searchPath_(std::move(searchPath)) {}

// A single pass with a small state machine. `"my app" -n %U 100%%` gives "my app", "-n" and
// "100%": the %U leaves its word empty and unquoted, so the word is dropped.
std::vector<std::string> DesktopPackageManager::SplitExec(std::string_view exec) {
    std::vector<std::string> args;
    std::string cur;
    bool inArg = false, quoted = false, wasQuoted = false;
    for (size_t i = 0; i < exec.size(); ++i) {
        const char c = exec[i];
        if (quoted) {
            if (c == '"') {
                quoted = false;
            } else if (c == '\\' && i + 1 < exec.size() && std::string_view("\"`$\\").find(exec[i + 1]) != std::string_view::npos) {
                // Inside quotes a backslash escapes only the four characters tested above; before
                // anything else it stays as text. A '%' inside quotes is copied too, since field
                // codes are handled only outside them.
                cur += exec[++i];
            } else {
                cur += c;
            }
            continue;
        }
        if (c == ' ' || c == '\t') {
            // A word that was only a field code is no argument; "" is an empty one.
            if (inArg && (!cur.empty() || wasQuoted)) args.push_back(std::move(cur));
            cur.clear();
            inArg = wasQuoted = false;
            continue;
        }
        inArg = true;
        if (c == '"') {
            quoted = wasQuoted = true;
        } else if (c == '%') {
            if (i + 1 >= exec.size()) return {};
            const char code = exec[++i];
            // The code letter has been consumed already, so a code within a word simply vanishes:
            // "--file=%f" becomes "--file=".
            if (code == '%') cur += '%';
            // Field codes stand for files, addresses and the entry's own names: a launch passes none.
        } else {
            cur += c;
        }
    }
    // An unclosed quote spoils the whole value: no partial command is returned, as it could run
    // with the wrong arguments.
    if (quoted) return {};
    if (inArg && (!cur.empty() || wasQuoted)) args.push_back(std::move(cur));
    return args;
}

fs::path DesktopPackageManager::FindExecutable(std::string_view name) const {
    if (name.empty()) return {};
    // A name with a slash is not searched for; it must be an absolute path, so that the result
    // does not depend on the current folder.
    if (name.find('/') != std::string_view::npos) {
        const fs::path p{std::string(name)};
        return p.is_absolute() && IsExecutableFile(p) ? p : fs::path{};
    }
    for (const fs::path& dir : searchPath_)
        if (fs::path p = dir / std::string(name); IsExecutableFile(p)) return p;
    return {};
}

std::vector<std::string> DesktopPackageManager::FromEntry(const std::string& entry, std::string& error) const {
    for (const fs::path& dir : applicationFolders_) {
        const fs::path file = dir / entry;
        std::error_code ec;
        // The error_code overload makes a missing or unreadable folder count as "not here" and
        // lets the search go on instead of throwing.
        if (!fs::is_regular_file(file, ec)) continue;
        std::ifstream in(file);
        if (!in) {
            error = "cannot read " + file.string();
            return {};
        }
        // The first entry of that name found is the one the desktop uses, even when it is hidden.
        const Entry e = ReadEntry(in);
        // Returning here, rather than trying the next folder, lets a hidden entry in the user's
        // folder mask the system's. A missing Type is accepted; one other than "Application" is
        // not.
        if (!e.sawGroup || e.hidden || (!e.type.empty() && e.type != "Application")) return {};
        if (!e.tryExec.empty() && FindExecutable(e.tryExec).empty()) return {};
        std::vector<std::string> args = SplitExec(e.exec);
        const fs::path program = args.empty() ? fs::path{} : FindExecutable(args[0]);
        if (program.empty()) return {};
        // The resolved path replaces the name, so the program started is the one just checked and
        // no second search is needed.
        args[0] = program.string();
        return args;
    }
    return {};
}

std::vector<std::string> DesktopPackageManager::Command(std::string_view packageId, std::string& error) const {
    // Cleared first because an empty error is itself an answer: Launch reads it as "no app".
    error.clear();
    if (!IsPackageId(packageId)) {
        error = "not a package id";
        return {};
    }
    auto it = programs_.find(packageId);
    const std::string name = it != programs_.end() ? it->second : std::string(packageId) + ".desktop";
    // This covers both the map's values and the built name. An unmapped id of more than 247
    // characters fails here, as ".desktop" adds 8 to the limit of 255.
    if (!IsProgramName(name)) {
        error = "the program named for " + std::string(packageId) + " is not a plain file name";
        return {};
    }
    if (EndsWith(name, ".desktop")) return FromEntry(name, error);
    const fs::path exe = FindExecutable(name);
    if (exe.empty()) return {};
    return {exe.string()};
}

bool DesktopPackageManager::HasLaunchIntent(std::string_view packageId, std::string& error) {
    return !Command(packageId, error).empty();
}

bool DesktopPackageManager::Launch(std::string_view packageId, std::string& error) {
    // The command is worked out again, so an app removed since HasLaunchIntent said yes is
    // reported here as missing.
    const std::vector<std::string> args = Command(packageId, error);
    if (args.empty()) {
        if (error.empty()) error = "no app for " + std::string(packageId);
        return false;
    }
    return Application::StartProgram(args, &error);
}

}  // namespace engine
