/*
 * Keeps one process-wide map of keys to int, float or string values, backed by a JSON file.
 * Getters read the map; a change is made in the map first and then the whole file is queued for
 * writing, so success from a setter does not mean the data is on disk, which is what Save and
 * Close wait for. One mutex guards the store: functions ending in Locked expect it to be held, and
 * Ready takes it and opens the store on first use. A file that cannot be read is moved out of the
 * way before anything is written in its place.
 */
#include "engine/platform/PlayerPrefs.h"

#include <cmath>
#include <cstdint>
#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <variant>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
using Json = nlohmann::json;
using Value = std::variant<int32_t, float, std::string>;
using Values = std::map<std::string, Value, std::less<>>;

// Sections of the file, one per kind of value.
constexpr const char* kInts = "int";
// Parse skips sections it does not know, so renaming one would drop the values already saved under
// the old name.
constexpr const char* kFloats = "float";
constexpr const char* kStrings = "string";

struct Store {
    std::mutex mutex;
    bool open = false;
    fs::path file;
    Values values;
    bool blocked = false;  // an unreadable file could not be set aside: never write over it
};

Store& store() {
    static Store s;
    return s;
}

// Strict UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool IsUtf8(std::string_view s) {
    // Put relies on this check because Json::dump throws on text that is not UTF-8. At the top of
    // the loop, i stands on the first byte of a character.
    size_t i = 0;
    while (i < s.size()) {
        const auto c = static_cast<unsigned char>(s[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        int extra;
        uint32_t cp;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            cp = c & 0x07;
        } else {
            return false;
        }
        // The last byte needed is at i + extra: E2 82 alone has size 2 and needs index 2, so it is
        // refused.
        if (i + static_cast<size_t>(extra) >= s.size()) return false;
        for (int k = 1; k <= extra; ++k) {
            const auto cc = static_cast<unsigned char>(s[i + static_cast<size_t>(k)]);
            if ((cc & 0xC0) != 0x80) return false;
            cp = (cp << 6) | (cc & 0x3F);
        }
        // The first byte does not rule out everything: E0 80 80 decodes to 0, ED A0 80 to the
        // surrogate D800, and F4 90 80 80 to 0x110000.
        if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000) || cp > 0x10FFFF ||
            (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
        i += static_cast<size_t>(extra) + 1;
    }
    return true;
}

// JSON has no NaN or infinities; they are kept as these words.
Json FloatToJson(float f) {
    // The library would write these as null, which FloatFromJson refuses, and then the whole file
    // would be refused on the next start.
    if (std::isnan(f)) return "NaN";
    if (std::isinf(f)) return f > 0 ? "Infinity" : "-Infinity";
    return static_cast<double>(f);
}

std::optional<float> FloatFromJson(const Json& j) {
    if (j.is_number()) {
        const double d = j.get<double>();
        // Converting a double beyond the float range is undefined, so a number such as 1e39 is
        // refused before the cast.
        if (std::fabs(d) > std::numeric_limits<float>::max()) return std::nullopt;
        return static_cast<float>(d);
    }
    if (j.is_string()) {
        const auto& s = j.get_ref<const std::string&>();
        if (s == "NaN") return std::numeric_limits<float>::quiet_NaN();
        if (s == "Infinity") return std::numeric_limits<float>::infinity();
        if (s == "-Infinity") return -std::numeric_limits<float>::infinity();
    }
    return std::nullopt;
}

std::string Serialize(const Values& values) {
    Json root = {{kInts, Json::object()}, {kFloats, Json::object()}, {kStrings, Json::object()}};
    for (const auto& [key, value] : values) {
        if (const auto* i = std::get_if<int32_t>(&value)) root[kInts][key] = *i;
        else if (const auto* f = std::get_if<float>(&value)) root[kFloats][key] = FloatToJson(*f);
        else root[kStrings][key] = std::get<std::string>(value);
    }
    return root.dump(1) + "\n";
}

// Nothing when the text is not a preference file as Serialize writes it.
std::optional<Values> Parse(const std::string& text) {
    Json root = Json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (root.is_discarded() || !root.is_object()) return std::nullopt;
    Values values;
    for (const char* section : {kInts, kFloats, kStrings}) {
        auto it = root.find(section);
        if (it == root.end()) continue;
        if (!it->is_object()) return std::nullopt;
        // A string_view makes the comparisons below compare text and not pointers.
        const std::string_view kind = section;
        for (const auto& [key, j] : it->items()) {
            Value v;
            if (kind == kInts) {
                // Unsigned numbers are tested as such first: read as int64_t, 18446744073709551615
                // would become -1 and pass the range check below.
                if (j.is_number_unsigned()) {
                    if (j.get<uint64_t>() > static_cast<uint64_t>(std::numeric_limits<int32_t>::max()))
                        return std::nullopt;
                } else if (!j.is_number_integer() || j.get<int64_t>() < std::numeric_limits<int32_t>::min() ||
                           j.get<int64_t>() > std::numeric_limits<int32_t>::max()) {
                    return std::nullopt;
                }
                v = static_cast<int32_t>(j.get<int64_t>());
            } else if (kind == kFloats) {
                auto f = FloatFromJson(j);
                if (!f) return std::nullopt;
                v = *f;
            } else {
                if (!j.is_string()) return std::nullopt;
                v = j.get<std::string>();
            }
            // One key, one value: a key in two sections means the file is not ours.
            if (!values.emplace(key, std::move(v)).second) return std::nullopt;
        }
    }
    return values;
}

// Queues the store's file on the writer thread; the frame does not wait for the disk. False when the
// store would not fit the file's bound (nothing is written: the file would not be read back).
bool WriteLocked(Store& s) {
    if (s.blocked) return false;
    std::string bytes = Serialize(s.values);
    // OpenLocked refuses a file above the same bound.
    if (bytes.size() > PlayerPrefs::kMaxFileBytes) {
        Log::Error("PlayerPrefs: not written: the store would have " + std::to_string(bytes.size()) +
                   " bytes, more than " + s.file.string() + " may have");
        return false;
    }
    // The bytes are a snapshot, so later changes to the map do not touch a queued write. True
    // means queued; a failure on disk shows up later through LastWriteFailed.
    Files::WriteLater(s.file, std::move(bytes), false, "PlayerPrefs: cannot write " + s.file.string());
    return true;
}

// Waits for the store's writes; a write that failed is tried once more. True when the file holds the store.
bool FinishLocked(Store& s) {
    if (s.blocked) return false;
    Files::FinishWrites();
    if (!Files::LastWriteFailed(s.file)) return true;
    // The second try serializes the map as it is now. The mutex stays held throughout, so other
    // callers wait for the disk too.
    if (!WriteLocked(s)) return false;
    Files::FinishWrites();
    return !Files::LastWriteFailed(s.file);
}

void OpenLocked(Store& s, const fs::path& folder) {
    // Writes for the previous file are finished before its path and values are replaced.
    if (s.open) FinishLocked(s);
    s.open = true;
    s.file = folder / PlayerPrefs::kFileName;
    s.values.clear();
    s.blocked = false;

    std::error_code ec;
    if (!fs::exists(s.file, ec)) return;
    // Read no more than a store can hold: an oversized file is not ours to load into memory.
    const std::optional<std::string> text = Files::ReadAll(s.file, PlayerPrefs::kMaxFileBytes);
    const bool oversized = text && text->size() > PlayerPrefs::kMaxFileBytes;
    std::optional<Values> values = text && !oversized ? Parse(*text) : std::nullopt;
    if (values) {
        s.values = std::move(*values);
        return;
    }
    const std::string why = oversized ? "it has more than " + std::to_string(PlayerPrefs::kMaxFileBytes) + " bytes"
                                      : "it is not a preference file";
    // The unreadable file is kept under another name, because the next write would replace it.
    if (auto aside = Files::SetAside(s.file)) {
        Log::Error("PlayerPrefs: cannot read " + s.file.string() + " (" + why + "), set aside as " +
                   aside->string() + "; starting empty");
    } else {
        // The file is still in its place, so WriteLocked must refuse until the store is opened
        // again.
        s.blocked = true;
        Log::Error("PlayerPrefs: cannot read " + s.file.string() + " (" + why +
                   ") nor set it aside; starting empty, and nothing will be saved");
    }
}

// The store, opened from the data folder when nobody opened it yet.
Store& Ready(std::unique_lock<std::mutex>& lock) {
    Store& s = store();
    lock = std::unique_lock(s.mutex);
    if (!s.open) {
        // The mutex is released while the path is asked for, so that call cannot hold up other
        // users of the store.
        lock.unlock();
        const fs::path folder = Application::persistentDataPath();
        lock.lock();
        // Another thread may have opened the store in the meantime; opening again would override
        // the folder it chose.
        if (!s.open) OpenLocked(s, folder);
    }
    return s;
}

// Gives null for a missing key and also for a key of another kind, so GetInt on a stored float
// returns the default and converts nothing. The pointer leads into the map and is good while the
// lock is held.
template <class T>
const T* Find(const Store& s, std::string_view key) {
    auto it = s.values.find(key);
    return it == s.values.end() ? nullptr : std::get_if<T>(&it->second);
}

bool Put(std::string_view key, Value value) {
    if (!IsUtf8(key) || (std::holds_alternative<std::string>(value) && !IsUtf8(std::get<std::string>(value)))) {
        Log::Error("PlayerPrefs: a key or value that is not UTF-8 text was not stored");
        return false;
    }
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    auto it = s.values.find(key);
    std::optional<Value> old;
    if (it == s.values.end()) {
        it = s.values.emplace(std::string(key), std::move(value)).first;
    } else {
        // Setting the value a key already holds costs no write (NaN never equals itself: written).
        if (it->second == value && !s.blocked && !Files::LastWriteFailed(s.file)) return true;
        // Values of different kinds never compare equal, so replacing int 1 with float 1 gets here
        // and moves the key to another section.
        old = std::exchange(it->second, std::move(value));
    }
    // Three outcomes: a queued write returns true; a blocked store keeps the new value in memory
    // but returns false; a store grown too large goes on to the undo below, where an empty old
    // means the key was new.
    if (WriteLocked(s) || s.blocked) return !s.blocked;
    // Too large to be written: the store keeps what the file can hold.
    if (old) it->second = std::move(*old);
    else s.values.erase(it);
    return false;
}
}  // namespace

void PlayerPrefs::Open(const fs::path& folder) {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    OpenLocked(s, folder);
}

// Closing does not end the use of the store: the next getter or setter opens it again from the
// data folder, through Ready.
void PlayerPrefs::Close() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    if (s.open) FinishLocked(s);
    s.open = false;
    s.values.clear();
    s.file.clear();
}

// Does not go through Ready, so asking does not open the store.
bool PlayerPrefs::IsOpen() {
    Store& s = store();
    std::lock_guard lock(s.mutex);
    return s.open;
}

fs::path PlayerPrefs::filePath() {
    std::unique_lock<std::mutex> lock;
    return Ready(lock).file;
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    std::unique_lock<std::mutex> lock;
    const int32_t* v = Find<int32_t>(Ready(lock), key);
    return v ? *v : defaultValue;
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    std::unique_lock<std::mutex> lock;
    const float* v = Find<float>(Ready(lock), key);
    return v ? *v : defaultValue;
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    std::unique_lock<std::mutex> lock;
    const std::string* v = Find<std::string>(Ready(lock), key);
    return v ? *v : std::string(defaultValue);
}

// The kind does not matter here, so a key can exist while the getter of another kind returns its
// default.
bool PlayerPrefs::HasKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    return s.values.find(key) != s.values.end();
}

bool PlayerPrefs::SetInt(std::string_view key, int value) { return Put(key, static_cast<int32_t>(value)); }
bool PlayerPrefs::SetFloat(std::string_view key, float value) { return Put(key, value); }
bool PlayerPrefs::SetString(std::string_view key, std::string_view value) { return Put(key, std::string(value)); }

bool PlayerPrefs::DeleteKey(std::string_view key) {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    auto it = s.values.find(key);
    // With no such key there is nothing to remove, but after a failed write the file may still
    // hold it, so the store is written again.
    if (it == s.values.end()) return !Files::LastWriteFailed(s.file) || WriteLocked(s);
    s.values.erase(it);
    return WriteLocked(s);
}

bool PlayerPrefs::DeleteAll() {
    std::unique_lock<std::mutex> lock;
    Store& s = Ready(lock);
    s.values.clear();
    // The file stays and is rewritten with three empty sections.
    return WriteLocked(s);
}

bool PlayerPrefs::Save() {
    std::unique_lock<std::mutex> lock;
    // Blocks until queued writes are done, with one retry; false for a blocked store.
    return FinishLocked(Ready(lock));
}

}  // namespace engine
