#pragma once
// The key-value preference store: 32-bit integers, floats and strings under text keys, each read with
// a default for a missing key (or a key that holds another kind of value).
//
// The store lives in "prefs.json" in the data folder and is written through: every change that
// alters the store queues the whole file on the writer thread (Files::WriteLater), which replaces it
// atomically, in order, so a crash leaves the old or the new file; a read of the store after a restart
// sees what was last set (the writer finishes its queue on quit, Close() and Save() wait for it). A file
// that cannot be read, or has more than kMaxFileBytes, is set aside as "prefs.json.bad-<n>" (never
// overwritten), an error is logged and the store starts empty; a change that would make the file larger
// than that is refused. When a write fails the change stays in memory, the error is logged once, and the
// next change or Save() tries again.
//
// Keys and string values are any UTF-8 text, of any length, NUL bytes included; text that is not
// valid UTF-8 is refused with an error. The store opens itself on first use from
// Application::persistentDataPath(); tests and tools open a folder of their own with Open().
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class PlayerPrefs {
public:
    static constexpr std::string_view kFileName = "prefs.json";
    // Larger files are not stores of ours and are not read into memory (the save file's bound).
    static constexpr uintmax_t kMaxFileBytes = 1u << 20;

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

    // Each replaces whatever the key held, of any kind. True when the value is stored and its write is
    // queued; false when refused (not UTF-8, or the file would outgrow kMaxFileBytes).
    static bool SetInt(std::string_view key, int value);
    static bool SetFloat(std::string_view key, float value);
    static bool SetString(std::string_view key, std::string_view value);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    // Waits for the store's queued writes and writes again after a failed one. True when the file holds the store.
    static bool Save();
};

}  // namespace engine
