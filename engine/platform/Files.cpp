#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <deque>
#include <fstream>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/em_asm.h>
#endif

namespace engine::Files {
namespace fs = std::filesystem;
namespace {
std::atomic<FailingStep> g_failing{FailingStep::None};

bool Failing(FailingStep step) { return g_failing.load(std::memory_order_relaxed) == step; }

// The whole file as it is on the disk now, without waiting for queued writes: the writer thread reads with
// it, and waiting there for its own write of the same file would never end.
std::optional<std::string> ReadNow(const fs::path& path, std::optional<uintmax_t> maxBytes) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    if (maxBytes) {
        std::string bytes(static_cast<size_t>(*maxBytes) + 1, '\0');
        in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (in.bad()) return std::nullopt;
        bytes.resize(static_cast<size_t>(in.gcount()));
        return bytes;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return ss.str();
}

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

// Writes `bytes` to `path` (created or truncated) and flushes them to the disk.
bool WriteFlushed(const fs::path& path, std::string_view bytes) {
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    bool ok = WriteAllFd(fd, bytes) && ::fsync(fd) == 0;
    return (::close(fd) == 0) && ok;
}

bool SyncDirectory(const fs::path& dir) {
    if (Failing(FailingStep::FolderSync)) return false;
    int fd = ::open(dir.empty() ? "." : dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool ok = ::fsync(fd) == 0;
    ::close(fd);
    return ok;
}

// "<path>.bak" becomes the file now at `path`, in one rename: until then the older backup stays, so there
// is a previous copy at every instant.
bool SwitchBackup(const fs::path& path) {
    if (Failing(FailingStep::Backup)) return false;
    std::error_code ec;
    fs::path bak = path, next = path;
    bak += ".bak";
    next += ".bak.tmp";
    fs::remove(next, ec);
    // A hard link shares the flushed bytes; without links (the browser's files, some removable disks) the
    // copy is flushed before it is used.
    if (Failing(FailingStep::HardLink) || ::link(path.c_str(), next.c_str()) != 0) {
        const std::optional<std::string> old = ReadNow(path, {});
        if (!old || !WriteFlushed(next, *old)) {
            fs::remove(next, ec);
            return false;
        }
    }
    if (::rename(next.c_str(), bak.c_str()) != 0) {
        fs::remove(next, ec);
        return false;
    }
    return true;  // the folder is flushed once, after the new file's rename
}

bool Write(const fs::path& path, std::string_view bytes, bool keepPrevious, std::string& why) {
    if (Failing(FailingStep::Write)) {
        why = "the disk is full";
        return false;
    }
    std::error_code ec;
    fs::path dir = path.parent_path();
    if (!dir.empty()) fs::create_directories(dir, ec);
    fs::path tmp = path;
    tmp += ".tmp";
    if (!WriteFlushed(tmp, bytes)) {
        fs::remove(tmp, ec);
        why = "cannot write " + tmp.string();
        return false;
    }
    if (keepPrevious && fs::is_regular_file(path, ec) && !SwitchBackup(path)) {
        fs::remove(tmp, ec);
        why = "cannot keep the previous copy";
        return false;
    }
    if (Failing(FailingStep::Rename) || ::rename(tmp.c_str(), path.c_str()) != 0) {
        fs::remove(tmp, ec);
        why = "cannot rename " + tmp.string();
        return false;
    }
    if (!SyncDirectory(dir)) {
        why = "written, but the folder " + dir.string() + " could not be flushed";
        return false;
    }
#ifdef __EMSCRIPTEN__
    // The browser's files live in memory: the page copies them to its persistent storage (app/web).
    MAIN_THREAD_ASYNC_EM_ASM(if (Module.korvanePersist) Module.korvanePersist(););
#endif
    return true;
}

// The one writer thread of WriteLater, started on first use; it finishes its queue when destroyed.
class Writer {
public:
    static Writer& Get() {
        static Writer w;
        return w;
    }
    ~Writer() {
        {
            std::lock_guard lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (thread_.joinable()) thread_.join();
    }

    void Queue(fs::path path, std::string bytes, bool keepPrevious, std::string failure) {
        Report();
        {
            std::lock_guard lock(mutex_);
            std::erase_if(queue_, [&](const Job& j) { return j.path == path; });
            queue_.push_back({std::move(path), std::move(bytes), keepPrevious, std::move(failure)});
            if (!thread_.joinable()) thread_ = std::thread([this] { Run(); });
        }
        wake_.notify_all();
    }

    bool Finish() {
        {
            std::unique_lock lock(mutex_);
            done_.wait(lock, [&] { return queue_.empty() && !busy_; });
        }
        Report();
        std::lock_guard lock(mutex_);
        return !std::exchange(failedSinceFinish_, false);
    }

    void WaitFor(const fs::path& path) {
        std::unique_lock lock(mutex_);
        done_.wait(lock, [&] {
            if (busy_ && busyPath_ == path) return false;
            return std::none_of(queue_.begin(), queue_.end(), [&](const Job& j) { return j.path == path; });
        });
    }

    bool LastFailed(const fs::path& path) {
        std::lock_guard lock(mutex_);
        return failedPaths_.contains(path);
    }

private:
    struct Job {
        fs::path path;
        std::string bytes;
        bool keepPrevious = false;
        std::string failure;
    };

    void Run() {
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stop_ || !queue_.empty(); });
            if (queue_.empty()) return;  // stopping, and nothing is left to write
            Job job = std::move(queue_.front());
            queue_.pop_front();
            busy_ = true;
            busyPath_ = job.path;
            lock.unlock();
            std::string why;
            const bool ok = Write(job.path, job.bytes, job.keepPrevious, why);
            lock.lock();
            busy_ = false;
            if (ok) {
                failedPaths_.erase(job.path);
            } else {
                failedSinceFinish_ = true;
                if (failedPaths_.insert(job.path).second) failures_.push_back(job.failure + " (" + why + ")");
            }
            done_.notify_all();
        }
    }

    // Logs the failures found so far, on the caller's thread (the log is not shared between threads).
    void Report() {
        std::vector<std::string> failures;
        {
            std::lock_guard lock(mutex_);
            if (failures_.empty()) return;
            failures.swap(failures_);
        }
        for (const std::string& f : failures) Log::Error(f);
    }

    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::deque<Job> queue_;
    bool busy_ = false, stop_ = false, failedSinceFinish_ = false;
    fs::path busyPath_;
    std::set<fs::path> failedPaths_;
    std::vector<std::string> failures_;
    std::thread thread_;
};
}  // namespace

std::optional<std::string> ReadAll(const fs::path& path, std::optional<uintmax_t> maxBytes) {
    Writer::Get().WaitFor(path);
    return ReadNow(path, maxBytes);
}

bool WriteAtomic(const fs::path& path, std::string_view bytes, bool keepPrevious) {
    std::string why;
    if (Write(path, bytes, keepPrevious, why)) return true;
    if (why.find("could not be flushed") != std::string::npos) Log::Error("Files: " + path.string() + " " + why);
    return false;
}

void WriteLater(const fs::path& path, std::string bytes, bool keepPrevious, std::string failure) {
    Writer::Get().Queue(path, std::move(bytes), keepPrevious, std::move(failure));
}

bool FinishWrites() { return Writer::Get().Finish(); }

bool LastWriteFailed(const fs::path& path) { return Writer::Get().LastFailed(path); }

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

void SimulateWriteFailure(bool fail) { SimulateFailure(fail ? FailingStep::Write : FailingStep::None); }
void SimulateFailure(FailingStep step) { g_failing = step; }

}  // namespace engine::Files
