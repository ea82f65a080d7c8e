#pragma once
// One HTTP GET made by libcurl on a worker thread; the main thread polls isDone() and then reads
// the status, the response headers and the body. Everything that comes back is bounded: at most
// kMaxHeaders headers of the final response, at most `maxBodyBytes` of body (more fails the request).
// Destroying the request cancels it.
#include <atomic>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

#ifdef __EMSCRIPTEN__
struct emscripten_fetch_t;
#endif

namespace engine {

class HttpGet {
public:
    static constexpr size_t kMaxHeaders = 100;
    static constexpr size_t kMaxHeaderLine = 8 * 1024;

    // `timeoutSeconds` bounds the whole request; 0 or less means the longest wait allowed, 60 seconds.
    HttpGet(std::string url, int timeoutSeconds, size_t maxBodyBytes = 1 << 20);
    ~HttpGet();
    HttpGet(const HttpGet&) = delete;
    HttpGet& operator=(const HttpGet&) = delete;

    // The request ended, with an answer or an error. The accessors below are valid once it has.
    bool isDone() const { return done_.load(std::memory_order_acquire); }
    bool succeeded() const { return isDone() && error_.empty(); }
    const std::string& error() const { return error_; }  // empty when an answer came
    long status() const { return status_; }              // 0 without an answer
    // The first header of that name in the final response (names compare ignoring case).
    std::optional<std::string_view> GetResponseHeader(std::string_view name) const;
    const std::vector<std::pair<std::string, std::string>>& headers() const { return headers_; }
    const std::string& body() const { return body_; }

    // One raw header line ("Name: value\r\n") into `headers`; a status line starts a new response
    // (redirects) and clears them. False when the line breaks the bounds.
    static bool AddHeaderLine(std::string_view line, std::vector<std::pair<std::string, std::string>>& headers);

private:
    void Run(std::string url, int timeoutSeconds);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, long long, long long, long long, long long);

    const size_t maxBodyBytes_;
    std::atomic<bool> cancel_{false};
    std::atomic<bool> done_{false};
    // Written by the worker before done_ turns true, read by the main thread after.
    std::string error_;
    long status_ = 0;
    std::vector<std::pair<std::string, std::string>> headers_;
    std::string body_;
    bool overflow_ = false;
    std::thread worker_;
#ifdef __EMSCRIPTEN__
    // The browser build's request (engine/net/web/HttpGet.cpp) instead of a worker.
    void Finish(emscripten_fetch_t* fetch, bool answered);
    emscripten_fetch_t* fetch_ = nullptr;
#endif
};

}  // namespace engine
