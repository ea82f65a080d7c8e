#pragma once
// A reachability probe: one TCP connection attempt to an IP address and port, made on a worker
// thread so the main thread only polls. Done once the connection was accepted; failed once it was
// refused or could not be made. The caller decides how long to wait; destroying the probe abandons it.
#include <atomic>
#include <cstdint>
#include <string>
#include <thread>

#include "engine/net/Ping.h"

namespace engine {

class TcpPing : public Ping {
public:
    // `host` is a numeric IPv4 or IPv6 address (no name lookup, so starting never blocks). The worker
    // gives up by itself after `limitSeconds`.
    TcpPing(const std::string& host, uint16_t port, float limitSeconds = 10.f);
    ~TcpPing() override;
    TcpPing(const TcpPing&) = delete;
    TcpPing& operator=(const TcpPing&) = delete;

    bool isDone() const override { return state_.load(std::memory_order_acquire) == State::Answered; }
    bool failed() const override { return state_.load(std::memory_order_acquire) == State::Failed; }
    // Milliseconds the host took to accept, -1 until it has.
    int time() const override { return isDone() ? timeMs_ : -1; }

private:
    enum class State { Pending, Answered, Failed };
    void Run(int fd, float limitSeconds);

    std::atomic<State> state_{State::Pending};
    int timeMs_ = -1;           // written before state_ turns Answered
    int wake_[2] = {-1, -1};    // a pipe; writing to it ends the worker's wait
    std::thread worker_;
};

}  // namespace engine
