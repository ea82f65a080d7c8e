/*
 * Tests the rule for when the network counts as available on made-up interface lists, so the
 * result does not depend on the machine. Two smaller tests read the real interface list and check
 * the override used by tests.
 */
#include <gtest/gtest.h>

#include "engine/net/NetworkReachability.h"

using engine::NetworkReachability;
using Interface = NetworkReachability::Interface;

TEST(NetworkReachability, OnlyAnInterfaceWithARealAddressCounts) {
    struct Case {
        const char* what;
        std::vector<Interface> interfaces;
        bool available;
    };
    // The three flags are up, carrier and loopback, in that order. One interface that passes every
    // check is enough, as the global IPv6 case shows: its link-local entry does not spoil the
    // result.
    const Case cases[] = {
        {"nothing", {}, false},
        {"loopback only", {{"lo", true, true, true, "127.0.0.1"}, {"lo", true, true, true, "::1"}}, false},
        {"wifi with an address", {{"lo", true, true, true, "127.0.0.1"}, {"wlan0", true, true, false, "192.168.1.20"}},
         true},
        {"interface down", {{"eth0", false, false, false, "10.0.0.2"}}, false},
        {"up but no carrier", {{"eth0", true, false, false, "10.0.0.2"}}, false},
        {"IPv4 link-local only", {{"eth0", true, true, false, "169.254.3.4"}}, false},
        {"IPv6 link-local only", {{"eth0", true, true, false, "fe80::1"}}, false},
        {"IPv6 global", {{"eth0", true, true, false, "fe80::1"}, {"eth0", true, true, false, "2001:db8::5"}}, true},
        {"garbage address", {{"eth0", true, true, false, "not an address"}}, false},
    };
    for (const Case& c : cases) EXPECT_EQ(NetworkReachability::AnyUsable(c.interfaces), c.available) << c.what;
}

TEST(NetworkReachability, TheSystemListIncludesLoopback) {
    bool loopback = false;
    for (const Interface& i : NetworkReachability::SystemInterfaces()) loopback |= i.loopback;
    EXPECT_TRUE(loopback);
}

TEST(NetworkReachability, ATestValueOverridesTheSystem) {
    // Both values are tried, so one of them must differ from what the system itself would answer.
    NetworkReachability::SetForTests(false);
    EXPECT_FALSE(NetworkReachability::IsNetworkAvailable());
    NetworkReachability::SetForTests(true);
    EXPECT_TRUE(NetworkReachability::IsNetworkAvailable());
    // The override is static and would otherwise still be in force for later tests in this
    // process.
    NetworkReachability::ResetForTests();
}
