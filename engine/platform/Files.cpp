#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

namespace engine::Files {
namespace fs = std::filesystem;
namespace {
bool g_failWrites = false;

bool WriteAllFd(int fd, std::string_view bytes) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
    return true;
}

void SyncDirectory(const fs::path& dir) {
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}
}  // namespace

std::optional<std::string> ReadAll(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

bool WriteAtomic(const fs::path& path, std::string_view bytes, bool keepPrevious) {
    if (g_failWrites) return false;
    std::error_code ec;
    fs::path dir = path.parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    fs::path tmp = path;
    tmp += ".tmp";
    int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAllFd(fd, bytes) && ::fsync(fd) == 0;
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        fs::remove(tmp, ec);
        return false;
    }
    if (keepPrevious && fs::exists(path, ec)) {
        fs::path bak = path;
        bak += ".bak";
        // A hard link keeps the old copy without a moment in which `path` is missing.
        fs::remove(bak, ec);
        fs::create_hard_link(path, bak, ec);
        if (ec) fs::copy_file(path, bak, fs::copy_options::overwrite_existing, ec);
    }
    if (::rename(tmp.c_str(), path.c_str()) != 0) {
        fs::remove(tmp, ec);
        return false;
    }
    SyncDirectory(dir);
#ifdef __EMSCRIPTEN__
    // The browser's files live in memory: the page copies them to its persistent storage (app/web).
    MAIN_THREAD_ASYNC_EM_ASM(if (Module.korvanePersist) Module.korvanePersist(););
#endif
    return true;
}

std::optional<fs::path> SetAside(const fs::path& path) {
    std::error_code ec;
    if (!fs::exists(path, ec)) return std::nullopt;
    for (int n = 1; n < 10000; ++n) {
        fs::path target = path;
        target += ".bad-" + std::to_string(n);
        if (fs::exists(target, ec)) continue;
        // link + unlink never replaces an existing target, unlike rename.
        if (::link(path.c_str(), target.c_str()) == 0) {
            ::unlink(path.c_str());
            return target;
        }
        if (errno != EEXIST) {
            fs::rename(path, target, ec);
            if (!ec) return target;
            return std::nullopt;
        }
    }
    return std::nullopt;
}

void SimulateWriteFailure(bool fail) { g_failWrites = fail; }

}  // namespace engine::Files
