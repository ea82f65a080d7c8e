/*
 * Picks the folders for the game's shipped data. RunningProgramSearch gathers the facts from the
 * process and its environment, and FindDataFolders decides from those facts and the folders on
 * disk, so a search can also be filled in by hand. The first place that fits wins, and a failure
 * tells where it looked.
 */
#include "engine/platform/DataLocation.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>

namespace engine {
namespace fs = std::filesystem;

namespace {

// With the error_code overload an unreadable or missing path counts as no folder instead of
// throwing.
bool IsFolder(const fs::path& p) {
    std::error_code ec;
    return !p.empty() && fs::is_directory(p, ec);
}

// Whether `path` lies inside `folder`, both with links and dots resolved.
bool Inside(const fs::path& path, const fs::path& folder) {
    std::error_code ec;
    const fs::path p = fs::weakly_canonical(path, ec);
    if (ec) return false;
    const fs::path f = fs::weakly_canonical(folder, ec);
    if (ec || f.empty()) return false;
    // Compares whole path elements, not characters: "/a/build2/x" is not inside "/a/build".
    auto [fi, pi] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
    // A trailing separator leaves an empty last element in `f`.
    return fi == f.end() || (std::next(fi) == f.end() && fi->empty());
}

}  // namespace

std::optional<DataFolders> FindDataFolders(const DataSearch& s, std::string& error) {
    std::string looked;
    if (!s.executable.empty()) {
        // Two steps up from the file: "/usr/bin/game" gives "/usr", then "/usr/share/<name>".
        const fs::path beside = s.executable.parent_path().parent_path() / "share" / s.name;
        if (IsFolder(beside)) return DataFolders{beside, beside / "audio", "beside the program"};
        looked = beside.string() + " (beside the program)";
    }
    if (s.envDir && !s.envDir->empty()) {
        // From here the variable decides alone; the build tree is not tried.
        const fs::path dir = *s.envDir;
        if (IsFolder(dir)) return DataFolders{dir, dir / "audio", "KORVANE_DATA_DIR"};
        error = "KORVANE_DATA_DIR is " + *s.envDir + ", which is no folder";
        return std::nullopt;
    }
    if (!s.buildTree.empty() && Inside(s.executable, s.buildTree) && IsFolder(s.sourceData))
        return DataFolders{s.sourceData, s.buildAudio, "build tree"};
    error = "no game data found: looked in " + (looked.empty() ? std::string("no folder") : looked) +
            ", KORVANE_DATA_DIR is not set and the program does not run from its build tree";
    return std::nullopt;
}

DataSearch RunningProgramSearch(std::string name, fs::path buildTree, fs::path sourceData, fs::path buildAudio) {
    DataSearch s;
    s.name = std::move(name);
    std::error_code ec;
    s.executable = fs::read_symlink("/proc/self/exe", ec);
    // An empty path makes the search skip the place beside the program.
    if (ec) s.executable.clear();
    if (const char* env = std::getenv("KORVANE_DATA_DIR")) s.envDir = env;
    s.buildTree = std::move(buildTree);
    s.sourceData = std::move(sourceData);
    s.buildAudio = std::move(buildAudio);
    return s;
}

}  // namespace engine
