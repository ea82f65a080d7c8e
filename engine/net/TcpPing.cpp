/*
 * Makes one TCP connection attempt on a worker thread and publishes the outcome through a single
 * atomic state. The constructor starts a non-blocking connect and hands the socket to Run(), which
 * waits on it and on a wake pipe together and closes it when done. The destructor writes to the
 * pipe to cut that wait short, and joins before it closes the pipe's ends.
 */
#include "engine/net/TcpPing.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstring>

#include "engine/core/Log.h"

namespace engine {
namespace {
// A non-blocking socket with a connection to `host`:`port` under way, or -1.
int StartConnect(const std::string& host, uint16_t port) {
    addrinfo hints{};
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    const std::string service = std::to_string(port);
    if (getaddrinfo(host.c_str(), service.c_str(), &hints, &found) != 0 || !found) {
        Log::Warning("TcpPing: not a numeric address: " + host);
        return -1;
    }
    int fd = socket(found->ai_family, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    // A non-blocking connect normally reports EINPROGRESS; its real outcome is read in Run() once
    // the socket becomes writable.
    if (fd >= 0 && connect(fd, found->ai_addr, found->ai_addrlen) != 0 && errno != EINPROGRESS) {
        close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    return fd;
}
}  // namespace

TcpPing::TcpPing(const std::string& host, uint16_t port, float limitSeconds) {
    const int fd = StartConnect(host, port);
    // The pipe is made only once there is a socket; if either is missing no worker starts, so the
    // destructor has nothing to join.
    if (fd < 0 || pipe2(wake_, O_CLOEXEC) != 0) {
        if (fd >= 0) close(fd);
        state_.store(State::Failed, std::memory_order_release);
        return;
    }
    worker_ = std::thread([this, fd, limitSeconds] { Run(fd, limitSeconds); });
}

TcpPing::~TcpPing() {
    if (worker_.joinable()) {
        const char byte = 0;
        [[maybe_unused]] ssize_t n = write(wake_[1], &byte, 1);
        worker_.join();
    }
    for (int fd : wake_)
        if (fd >= 0) close(fd);
}

void TcpPing::Run(int fd, float limitSeconds) {
    using Clock = std::chrono::steady_clock;
    const auto start = Clock::now();
    const auto limit = start + std::chrono::duration<float>(std::isfinite(limitSeconds) ? limitSeconds : 0.f);
    State result = State::Failed;
    for (;;) {
        // Worked out anew each round, so a wait restarted after EINTR keeps the same deadline. A
        // non-finite limit counts as 0 and fails at once.
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - Clock::now()).count();
        if (left <= 0) break;
        pollfd fds[2] = {{fd, POLLOUT, 0}, {wake_[0], POLLIN, 0}};
        const int n = poll(fds, 2, static_cast<int>(left));
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 || (fds[1].revents & POLLIN)) break;
        if (fds[0].revents != 0) {
            int error = 0;
            socklen_t size = sizeof error;
            // A refused connection wakes the poll too; only SO_ERROR being 0 means the host
            // accepted.
            if (getsockopt(fd, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0) {
                timeMs_ = static_cast<int>(
                    std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
                result = State::Answered;
            }
            break;
        }
    }
    close(fd);
    state_.store(result, std::memory_order_release);
}

}  // namespace engine
