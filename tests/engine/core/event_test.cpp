// Static multicast events: order, and changes to the subscription list while raising.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Event.h"

using engine::Event;

namespace {
struct Listener {
    std::vector<int>* log;
    int id;
    void On(int v) { log->push_back(id * 100 + v); }
};
}  // namespace

TEST(Event, HandlersRunInSubscriptionOrderAndMembersUnsubscribe) {
    Event<void(int)> ev;
    std::vector<int> log;
    Listener a{&log, 1}, b{&log, 2};
    ev.Add(&a, &Listener::On);
    ev.Add(&b, &Listener::On);
    ev.Add([&](int v) { log.push_back(300 + v); });
    ev.Invoke(5);
    EXPECT_EQ(log, (std::vector<int>{105, 205, 305}));
    log.clear();
    ev.Remove(&a, &Listener::On);
    ev.Remove(&a, &Listener::On);  // removing twice is harmless
    ev.Invoke(1);
    EXPECT_EQ(log, (std::vector<int>{201, 301}));
}

TEST(Event, SubscribeAndUnsubscribeDuringRaise) {
    Event<void()> ev;
    std::vector<int> log;
    Event<void()>::Token second = 0, self = 0;
    ev.Add([&] {
        log.push_back(1);
        ev.Remove(second);                              // removed: not called in this raise
        ev.Add([&] { log.push_back(9); });              // added: called from the next raise
    });
    second = ev.Add([&] { log.push_back(2); });
    self = ev.Add([&] {
        log.push_back(3);
        ev.Remove(self);  // a handler removing itself
    });
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 3}));
    log.clear();
    ev.Invoke();
    EXPECT_EQ(log, (std::vector<int>{1, 9}));  // handler 1 adds another 9 for next time
    EXPECT_EQ(ev.count(), 3u);
}

TEST(Event, RaiseFromInsideARaise) {
    Event<void(int)> ev;
    std::vector<int> log;
    ev.Add([&](int depth) {
        log.push_back(depth);
        if (depth < 2) ev.Invoke(depth + 1);
    });
    ev.Invoke(0);
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2}));
}

// Clearing or removing an owner's handlers outside a raise empties them all in one pass.
TEST(Event, ClearAndRemoveAllTakeEveryHandler) {
    Event<void()> ev;
    int calls = 0;
    struct Counter {
        int* calls;
        void Hit() { ++*calls; }
    } a{&calls}, b{&calls};
    for (int i = 0; i < 3; ++i) {
        ev.Add(&a, &Counter::Hit);
        ev.Add(&b, &Counter::Hit);
    }
    ev.RemoveAll(&a);
    EXPECT_EQ(ev.count(), 3u);
    ev.Invoke();
    EXPECT_EQ(calls, 3);
    for (int i = 0; i < 4; ++i) ev.Add([&] { ++calls; });
    ev.Clear();
    EXPECT_TRUE(ev.empty());
    ev.Invoke();
    EXPECT_EQ(calls, 3);
}
