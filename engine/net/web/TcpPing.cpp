#include "engine/net/TcpPing.h"

#include "engine/net/NetworkReachability.h"

// A page cannot open a TCP connection: the browser's own answer to "is there a network" stands in for
// the probe, decided at once (no worker, nothing to wait for).
namespace engine {

TcpPing::TcpPing(const std::string&, uint16_t, float) {
    if (NetworkReachability::IsNetworkAvailable()) {
        timeMs_ = 0;
        state_.store(State::Answered, std::memory_order_release);
    } else {
        state_.store(State::Failed, std::memory_order_release);
    }
}

TcpPing::~TcpPing() = default;

void TcpPing::Run(int, float) {}

}  // namespace engine
