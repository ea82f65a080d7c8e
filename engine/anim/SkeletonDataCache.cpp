/*
 * Keeps one map per kind of file, from normalised path to shared data, and sends both kinds
 * through Lookup, which parses with the reader it is given when the path has no entry yet.
 */
#include "engine/anim/SkeletonDataCache.h"

#include <map>
#include <string>

#include "engine/anim/SkeletonJson.h"
#include "engine/core/Log.h"

namespace engine::SkeletonDataCache {

namespace {
std::map<std::filesystem::path, std::shared_ptr<const SkeletonData>>& Skeletons() {
    static std::map<std::filesystem::path, std::shared_ptr<const SkeletonData>> cache;
    return cache;
}
std::map<std::filesystem::path, std::shared_ptr<const AttachmentSet>>& AttachmentSets() {
    static std::map<std::filesystem::path, std::shared_ptr<const AttachmentSet>> cache;
    return cache;
}

template <class T, class Read>
std::shared_ptr<const T> Lookup(std::map<std::filesystem::path, std::shared_ptr<const T>>& cache,
                                const std::filesystem::path& path, Read read) {
    // Works on the text of the path alone: "a/../b.json" and "b.json" share an entry, but a
    // relative and an absolute path to one file are parsed and kept apart.
    std::filesystem::path key = path.lexically_normal();
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    std::string error;
    std::shared_ptr<const T> data = read(key, error);
    if (!data) {
        Log::Error(error);
        return nullptr;
    }
    // Reached only after a successful read, so the map never holds a null.
    cache.emplace(key, data);
    return data;
}
}  // namespace

std::shared_ptr<const SkeletonData> Get(const std::filesystem::path& path) {
    return Lookup(Skeletons(), path, [](const std::filesystem::path& p, std::string& e) { return SkeletonJson::ReadFile(p, e); });
}

std::shared_ptr<const AttachmentSet> GetAttachments(const std::filesystem::path& path) {
    return Lookup(AttachmentSets(), path,
                  [](const std::filesystem::path& p, std::string& e) { return SkeletonJson::ReadAttachmentsFile(p, e); });
}

bool Preload(const std::filesystem::path& path) { return Get(path) != nullptr; }

void Clear() {
    Skeletons().clear();
    AttachmentSets().clear();
}

}  // namespace engine::SkeletonDataCache
