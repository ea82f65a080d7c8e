#pragma once
// Whether the device has any network at all (the "airplane mode" question), read from the system's
// interfaces: some interface other than loopback is up, running and holds an address that is not
// link-local. Says nothing about the internet behind it; that is what a ping is for.
#include <optional>
#include <string>
#include <vector>

namespace engine {

class NetworkReachability {
public:
    struct Interface {
        std::string name;
        bool up = false;
        bool running = false;
        bool loopback = false;
        std::string address;  // numeric IPv4 or IPv6 address
    };

    // Reads the system's interfaces, or answers the value a test set.
    static bool IsNetworkAvailable();
    // The decision on a given list of interfaces.
    static bool AnyUsable(const std::vector<Interface>& interfaces);
    static std::vector<Interface> SystemInterfaces();

    // Tests: IsNetworkAvailable() answers `available` until ResetForTests().
    static void SetForTests(bool available) { testValue_ = available; }
    static void ResetForTests() { testValue_.reset(); }

private:
    static inline std::optional<bool> testValue_;
};

}  // namespace engine
