/*
 * Decides whether the device has a usable network. A set testValue_ overrides everything;
 * otherwise the browser build asks the page, and other builds list the system's interfaces and
 * look for one usable address. A true result means that a network is attached, not that a server
 * can be reached.
 */
#include "engine/net/NetworkReachability.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

#include <cstring>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
// A page sees no interfaces of the device; the browser tells whether it is online.
EM_JS(int, korvane_page_online, (), { return navigator.onLine ? 1 : 0; });
#endif

namespace engine {
namespace {
// 169.254.0.0/16 and fe80::/10 are what an interface gives itself without any network behind it.
bool IsLinkLocal(const std::string& address) {
    in_addr v4{};
    if (inet_pton(AF_INET, address.c_str(), &v4) == 1) {
        const uint32_t a = ntohl(v4.s_addr);
        return (a >> 16) == 0xA9FE;
    }
    in6_addr v6{};
    // A /10 prefix covers the first byte and two bits of the second, hence the mask: fe80 to febf
    // match, fec0 does not.
    if (inet_pton(AF_INET6, address.c_str(), &v6) == 1) return v6.s6_addr[0] == 0xFE && (v6.s6_addr[1] & 0xC0) == 0x80;
    return true;  // not an address at all: no use either
}
}  // namespace

bool NetworkReachability::IsNetworkAvailable() {
    if (testValue_) return *testValue_;
#ifdef __EMSCRIPTEN__
    return korvane_page_online() != 0;
#else
    return AnyUsable(SystemInterfaces());
#endif
}

bool NetworkReachability::AnyUsable(const std::vector<Interface>& interfaces) {
    for (const Interface& i : interfaces)
        if (i.up && i.running && !i.loopback && !IsLinkLocal(i.address)) return true;
    return false;
}

std::vector<NetworkReachability::Interface> NetworkReachability::SystemInterfaces() {
    std::vector<Interface> result;
    ifaddrs* list = nullptr;
    // A failed query gives an empty list, which AnyUsable reads as no network.
    if (getifaddrs(&list) != 0) return result;
    for (const ifaddrs* a = list; a; a = a->ifa_next) {
        // Entries come one per address, so an interface can appear several times, and some have no
        // address.
        if (!a->ifa_addr || (a->ifa_addr->sa_family != AF_INET && a->ifa_addr->sa_family != AF_INET6)) continue;
        char text[INET6_ADDRSTRLEN] = {};
        // inet_ntop wants the bare address, which sits in a different field for each family.
        const void* raw = a->ifa_addr->sa_family == AF_INET
                              ? static_cast<const void*>(&reinterpret_cast<const sockaddr_in*>(a->ifa_addr)->sin_addr)
                              : static_cast<const void*>(&reinterpret_cast<const sockaddr_in6*>(a->ifa_addr)->sin6_addr);
        if (!inet_ntop(a->ifa_addr->sa_family, raw, text, sizeof text)) continue;
        Interface i;
        i.name = a->ifa_name ? a->ifa_name : "";
        i.up = (a->ifa_flags & IFF_UP) != 0;
        i.running = (a->ifa_flags & IFF_RUNNING) != 0;
        i.loopback = (a->ifa_flags & IFF_LOOPBACK) != 0;
        i.address = text;
        result.push_back(std::move(i));
    }
    // Name and address were copied into strings above, so nothing in the result points into the
    // freed list.
    freeifaddrs(list);
    return result;
}

}  // namespace engine
