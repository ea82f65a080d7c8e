#pragma once
// Where the scene's services reach out to. The shipped settings (data/services.json) name public
// hosts; a test points them at its own loopback peers, or at nothing, before it builds the scene.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct ServicesEndpoints {
    std::optional<std::vector<std::string>> pingHosts;
    std::optional<uint16_t> pingPort;
    std::optional<std::string> timeUrl;
    std::optional<std::string> remoteConfigUrl;
};

// Replaces what the settings say; unset members keep the settings.
inline std::optional<ServicesEndpoints> servicesEndpointsOverride;

// Nothing beyond this machine: pings go to 127.0.0.1, the time comes from the device clock and there is
// no remote configuration. What tests and `--loopback-services` run with.
inline ServicesEndpoints LoopbackServicesEndpoints() {
    return ServicesEndpoints{std::vector<std::string>{"127.0.0.1"}, std::nullopt, "", ""};
}
