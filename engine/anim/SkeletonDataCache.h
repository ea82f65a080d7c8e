#pragma once
// Skeleton files parsed once per process: the loading screen preloads them, and every figure built
// later shares the same data. Main thread only.
#include <filesystem>
#include <memory>

#include "engine/anim/SkeletonData.h"

namespace engine::SkeletonDataCache {

// The data of the file, parsed on first use. Null when the file is refused; the refusal is logged
// as an error (and asked again next time, so a mended file loads).
std::shared_ptr<const SkeletonData> Get(const std::filesystem::path& path);
// The same for a file of loose attachments (weapons).
std::shared_ptr<const AttachmentSet> GetAttachments(const std::filesystem::path& path);
// Parses now what Get would parse later; false when refused.
bool Preload(const std::filesystem::path& path);
// Forgets everything (tests). Figures keep the data they hold.
void Clear();

}  // namespace engine::SkeletonDataCache
