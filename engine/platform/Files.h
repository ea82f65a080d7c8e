#pragma once
// Files that hold the player's data: read whole, replaced atomically, set aside when unreadable.
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// The whole file, or nothing when it is missing or cannot be read.
std::optional<std::string> ReadAll(const std::filesystem::path& path);

// Writes to a temporary file beside `path`, flushes it to the disk and renames it over `path`, so a
// crash leaves either the old or the new file, never half of one. With `keepPrevious` the file being
// replaced is kept as "<name>.bak". False on failure, with `path` untouched.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, bool keepPrevious = false);

// Moves an unreadable file out of the way as "<name>.bad-<n>" with the first free n, never over
// another file. The new path, or nothing when the file is missing or could not be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

// Tests: makes every following WriteAtomic fail as a full disk would, until switched off.
void SimulateWriteFailure(bool fail);

}  // namespace engine::Files
