#pragma once
// The key-value preference store: 32-bit integers, floats and strings under text keys, each read with
// a default for a missing key (or a key that holds another kind of value).
//
// The store lives in "prefs.json" in the data folder and is written through: every change that
// alters the store replaces the file at once, atomically (Files::WriteAtomic), so a crash leaves
// the old or the new file and a restart reads back what was last set. A file that cannot be read is
// set aside as "prefs.json.bad-<n>" (never overwritten), an error is logged and the store starts
// empty. When a write fails the change stays in memory, the error is logged once, and the next
// change or Save() tries again.
//
// Keys and string values are any UTF-8 text, of any length, NUL bytes included; text that is not
// valid UTF-8 is refused with an error. The store opens itself on first use from
// Application::persistentDataPath(); tests and tools open a folder of their own with Open().
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";

    // Reads the store kept in `folder` (after writing out anything pending for the one open before).
    static void Open(const std::filesystem::path& folder);
    // Writes out anything pending and forgets the store; the next use opens it again.
    static void Close();
    static bool IsOpen();
    // The file of the open store (opening it if needed).
    static std::filesystem::path filePath();

    static int GetInt(std::string_view key, int defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    static std::string GetString(std::string_view key, std::string_view defaultValue = "");
    static bool HasKey(std::string_view key);

    // Each replaces whatever the key held, of any kind. True when the value is stored and on disk;
    // false when refused (not UTF-8) or when the write failed (the value is kept and written later).
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Writes anything still pending from a failed write. True when the file holds the store.
    static bool Save();
};

}  // namespace engine
