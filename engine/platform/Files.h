#pragma once
// Files that hold the player's data: read whole, replaced atomically, set aside when unreadable.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::Files {

// The whole file, or nothing when it is missing or cannot be read. With `maxBytes` it reads no more than
// maxBytes + 1 bytes, so a caller sees a file that is too large without holding all of it. A write of
// `path` queued with WriteLater is finished first, so the bytes read are the last ones written.
std::optional<std::string> ReadAll(const std::filesystem::path& path, std::optional<uintmax_t> maxBytes = {});

// Writes to a temporary file beside `path`, flushes it to the disk and renames it over `path`, so a
// crash leaves either the old or the new file, never half of one. With `keepPrevious` the file being
// replaced is kept as "<name>.bak": the backup is switched to the file being replaced before that file is,
// so a good previous copy exists at every instant. False on failure, with `path` untouched; also false
// (the error logged) when the new file is in place but the folder could not be flushed, so the rename may
// not survive a power cut.
bool WriteAtomic(const std::filesystem::path& path, std::string_view bytes, bool keepPrevious = false);

// WriteAtomic on the one writer thread, so the caller's frame does not wait for the disk. Writes run one
// at a time in the order queued; a queued write of a path not yet started is replaced by a newer one of
// the same path (the newer bytes supersede it). A failure is logged as `failure` on the next WriteLater
// or FinishWrites (on the caller's thread), once until a write of that path succeeds again.
void WriteLater(const std::filesystem::path& path, std::string bytes, bool keepPrevious, std::string failure);
// Waits until every queued write is done and logs the failures. False when a write has failed since the
// last call. The writer also finishes its queue when the program ends, so nothing queued is lost on quit.
bool FinishWrites();
// Whether the last finished write of `path` failed (after FinishWrites, whether the file holds its last bytes).
bool LastWriteFailed(const std::filesystem::path& path);

// Moves an unreadable file out of the way as "<name>.bad-<n>" with the first free n, never over
// another file. The new path, or nothing when the file is missing or could not be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

// Tests: makes every following WriteAtomic fail as a full disk would, until switched off.
void SimulateWriteFailure(bool fail);
// Tests: the step of WriteAtomic that fails from now on, until None. HardLink is a folder that has no hard
// links (the backup is then a flushed copy).
enum class FailingStep { None, Write, Backup, Rename, FolderSync, HardLink };
void SimulateFailure(FailingStep step);

}  // namespace engine::Files
