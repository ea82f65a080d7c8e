#pragma once
// The save file "GameData.bin": the record as the MS-NRBF stream that .NET's BinaryFormatter writes
// for the C# classes of docs/save-format.md, read back with every count checked, replaced whole and
// atomically. GameDataManager owns the record; these are the file operations it calls.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/GameData.h"

namespace GameDataFile {

// The library the classes are written under; any library name is accepted when reading.
inline constexpr std::string_view kLibrary = "Korvane, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
// Larger files are not saves of ours and are not read into memory.
inline constexpr uintmax_t kMaxFileBytes = 1u << 20;

struct ReadResult {
    std::optional<GameData> data;  // set on success
    std::string error;             // why not, otherwise
};
ReadResult Read(std::string_view bytes);
std::string Write(const GameData& data);

enum class LoadOutcome {
    Loaded,      // the file was read
    Missing,     // there is no save (first launch)
    Restored,    // the file could not be read and was set aside; its backup was read instead
    Unreadable,  // a save existed but neither it nor its backup could be read; both were set aside
};
struct LoadResult {
    GameData data;  // the default record unless Loaded or Restored
    LoadOutcome outcome = LoadOutcome::Missing;
};

// Reads the save at `path`, or else its backup "<name>.bak". A file that cannot be read (empty, cut
// short, corrupt, not a GameData) is moved aside as "<name>.bad-<n>", never written over, and an
// error is logged. After Missing or Unreadable the caller starts from GameData::CreateNew and saves.
LoadResult Load(const std::filesystem::path& path);

// Replaces the file at `path` atomically, keeping the one it replaces as "<name>.bak". Never leaves
// an empty or partial file. False, with an error logged and the last good file untouched, when the
// file could not be written.
bool Save(const std::filesystem::path& path, const GameData& data);
// Save for a running game: the record is serialised and checked now, on the caller's thread, and written
// on the writer thread (engine::Files::WriteLater), in order, so the frame does not wait for the disk.
// False when the record would not read back; a failed write is logged as Save logs it, on the next
// write or engine::Files::FinishWrites.
bool SaveLater(const std::filesystem::path& path, const GameData& data);

}  // namespace GameDataFile
