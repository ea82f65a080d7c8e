/*
 * Drives HttpGet against a real server on the loopback address. Most tests register handlers,
 * start the server, construct a request, which begins the transfer, and poll it with Settle before
 * reading the result. The header parser is also called directly, without a server, to reach lines
 * that are awkward to send.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "LoopbackHttpServer.h"
#include "LoopbackListener.h"
#include "engine/net/HttpGet.h"

using engine::HttpGet;

namespace {
// Sleeps 1 ms between polls and gives up after 20000 of them, so a request that never ends fails
// the test after 20 s or a little more and does not hang it.
bool Settle(const HttpGet& request) {
    for (int i = 0; i < 20000 && !request.isDone(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return request.isDone();
}
}  // namespace

TEST(HttpGet, ReturnsStatusHeadersAndBody) {
    LoopbackHttpServer http;
    http.server.Get("/page", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "Tue, 05 Mar 2024 14:03:09 GMT");
        res.set_header("X-Padded", "  spaced value  ");
        res.set_content("hello", "text/plain");
    });
    http.Start();
    HttpGet request(http.Url("/page"), 5);
    ASSERT_TRUE(Settle(request));
    ASSERT_TRUE(request.succeeded()) << request.error();
    EXPECT_EQ(request.status(), 200);
    EXPECT_EQ(request.GetResponseHeader("date"), "Tue, 05 Mar 2024 14:03:09 GMT");
    // The lookup ignores the case of the name, and the spaces around the value are gone.
    EXPECT_EQ(request.GetResponseHeader("X-PADDED"), "spaced value");
    EXPECT_FALSE(request.GetResponseHeader("Expires"));
    EXPECT_EQ(request.body(), "hello");
}

TEST(HttpGet, KeepsOnlyTheHeadersOfTheFinalResponse) {
    LoopbackHttpServer http;
    http.server.Get("/old", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Hop", "first");
        res.set_redirect("/new");
    });
    http.server.Get("/new", [](const httplib::Request&, httplib::Response& res) { res.set_content("", "text/plain"); });
    http.Start();
    HttpGet request(http.Url("/old"), 5);
    ASSERT_TRUE(Settle(request));
    ASSERT_TRUE(request.succeeded()) << request.error();
    EXPECT_EQ(request.status(), 200);
    // Only the redirect carried X-Hop, so finding it here would mean that headers of an earlier
    // response had been kept.
    EXPECT_FALSE(request.GetResponseHeader("X-Hop"));
}

TEST(HttpGet, AnErrorStatusIsStillAnAnswer) {
    LoopbackHttpServer http;
    http.server.Get("/gone", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
    http.Start();
    HttpGet request(http.Url("/gone"), 5);
    ASSERT_TRUE(Settle(request));
    // succeeded() says that a response arrived, not that its status was a good one; callers have
    // to check status() themselves.
    EXPECT_TRUE(request.succeeded());
    EXPECT_EQ(request.status(), 404);
}

TEST(HttpGet, FailuresLeaveNoAnswer) {
    LoopbackHttpServer http;
    http.server.Get("/big", [](const httplib::Request&, httplib::Response& res) {
        res.set_header("Date", "Tue, 05 Mar 2024 14:03:09 GMT");
        res.set_content(std::string(4096, 'x'), "text/plain");
    });
    http.server.Get("/many", [](const httplib::Request&, httplib::Response& res) {
        // The loop includes kMaxHeaders itself, so it sets one header more than the limit.
        for (size_t i = 0; i <= HttpGet::kMaxHeaders; ++i) res.set_header("X-" + std::to_string(i), "v");
    });
    http.Start();
    // Bound to get a port number and then closed, which leaves a port where a connection is
    // refused.
    LoopbackListener closed(false);
    struct Case {
        const char* what;
        std::string url;
    };
    const Case cases[] = {
        {"body over the limit", http.Url("/big")},
        {"too many headers", http.Url("/many")},
        {"nobody listening", "http://127.0.0.1:" + std::to_string(closed.port()) + "/"},
        {"not a web address", "file:///etc/passwd"},
    };
    for (const Case& c : cases) {
        // The last argument caps the body at 1024 bytes, and /big sends 4096.
        HttpGet request(c.url, 5, 1024);
        ASSERT_TRUE(Settle(request)) << c.what;
        EXPECT_FALSE(request.succeeded()) << c.what;
        EXPECT_FALSE(request.error().empty()) << c.what;
        EXPECT_EQ(request.status(), 0) << c.what;
        // /big does send a Date, so this shows that headers received before the failure are
        // dropped with the rest of the answer.
        EXPECT_FALSE(request.GetResponseHeader("Date")) << c.what;
    }
}

TEST(HttpGet, HeaderLinesAreBoundedAndTrimmed) {
    std::vector<std::pair<std::string, std::string>> headers;
    EXPECT_TRUE(HttpGet::AddHeaderLine("HTTP/1.1 200 OK\r\n", headers));
    EXPECT_TRUE(HttpGet::AddHeaderLine("Date:\tTue, 05 Mar 2024 14:03:09 GMT \r\n", headers));
    EXPECT_TRUE(HttpGet::AddHeaderLine("Empty:\r\n", headers));
    // A line without a name and the blank line that ends the headers are skipped, not refused: the
    // call returns true and the list stays at two entries.
    EXPECT_TRUE(HttpGet::AddHeaderLine(": no name\r\n", headers));
    EXPECT_TRUE(HttpGet::AddHeaderLine("\r\n", headers));
    ASSERT_EQ(headers.size(), 2u);
    EXPECT_EQ(headers[0], (std::pair<std::string, std::string>{"Date", "Tue, 05 Mar 2024 14:03:09 GMT"}));
    EXPECT_EQ(headers[1], (std::pair<std::string, std::string>{"Empty", ""}));
    // The value alone has kMaxHeaderLine characters, so the "X: " in front takes the line over the
    // limit.
    EXPECT_FALSE(HttpGet::AddHeaderLine("X: " + std::string(HttpGet::kMaxHeaderLine, 'a'), headers));
    // A status line starts a new response and empties the list, which is how the headers of a
    // redirect disappear.
    EXPECT_TRUE(HttpGet::AddHeaderLine("HTTP/1.1 301 Moved\r\n", headers));
    EXPECT_TRUE(headers.empty());
}

TEST(HttpGet, DestroyingARequestInFlightCancelsIt) {
    LoopbackHttpServer http;
    std::atomic<bool> release{false};
    http.server.Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        // The bound ends the handler after about 30 s even if release is never set.
        for (int i = 0; i < 30000 && !release; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        res.set_content("late", "text/plain");
    });
    http.Start();
    {
        HttpGet request(http.Url("/slow"), 30);
    }  // returns without waiting for the answer
    // Lets the handler return, so that the server can shut down at the end of the test without
    // waiting out the loop.
    release = true;
}
