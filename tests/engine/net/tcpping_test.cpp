#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackListener.h"
#include "engine/net/TcpPing.h"

using engine::TcpPing;

namespace {
// Polls as the main thread would, with a generous bound; true when the probe came to an end.
bool Settle(const TcpPing& ping) {
    for (int i = 0; i < 10000 && !ping.isDone() && !ping.failed(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return ping.isDone() || ping.failed();
}
}  // namespace

TEST(TcpPing, AListeningPortAnswersWithATime) {
    LoopbackListener listener(true);
    TcpPing ping("127.0.0.1", listener.port());
    ASSERT_TRUE(Settle(ping));
    EXPECT_TRUE(ping.isDone());
    EXPECT_FALSE(ping.failed());
    EXPECT_GE(ping.time(), 0);
}

TEST(TcpPing, AClosedPortFailsWithoutATime) {
    LoopbackListener closed(false);
    TcpPing ping("127.0.0.1", closed.port());
    ASSERT_TRUE(Settle(ping));
    EXPECT_FALSE(ping.isDone());
    EXPECT_TRUE(ping.failed());
    EXPECT_EQ(ping.time(), -1);
}

TEST(TcpPing, AHostThatIsNoNumericAddressFailsAtOnce) {
    for (const char* host : {"", "localhost", "127.0.0.1:80", "300.1.1.1", "a.example"}) {
        TcpPing ping(host, 80);
        EXPECT_TRUE(ping.failed()) << host;  // before any polling: no lookup, no wait
    }
}

TEST(TcpPing, AbandoningAProbeThatGetsNoAnswerReturnsPromptly) {
    // With backlog 0 the one waiting connection fills the queue; Linux then drops further SYNs, so
    // the second probe is left without any answer until it is abandoned.
    LoopbackListener full(true, 0);
    TcpPing first("127.0.0.1", full.port());
    ASSERT_TRUE(Settle(first));
    auto second = std::make_unique<TcpPing>("127.0.0.1", full.port(), 3600.f);
    EXPECT_FALSE(second->isDone());
    second.reset();  // must not wait out the hour
}
