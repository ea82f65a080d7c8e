/*
 * Runs one libcurl transfer on a thread that the constructor starts. libcurl passes headers and
 * body to static callbacks, which get the object back through `self`, store the data within the
 * limits and stop the transfer when a limit is passed. Run() then settles on either a status or an
 * error text and sets done_ as its last step.
 */
#include "engine/net/HttpGet.h"

#include <curl/curl.h>

#include <mutex>

namespace engine {
namespace {
constexpr int kLongestTimeout = 60;

void InitCurlOnce() {
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}
}  // namespace

HttpGet::HttpGet(std::string url, int timeoutSeconds, size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
    InitCurlOnce();
    // Started in the body, when the members that the worker uses are already initialized.
    worker_ = std::thread([this, url = std::move(url), timeoutSeconds]() mutable { Run(std::move(url), timeoutSeconds); });
}

HttpGet::~HttpGet() {
    cancel_.store(true, std::memory_order_relaxed);
    // The worker holds `this`, so the members must outlive it; the wait lasts until OnProgress
    // sees cancel_ or the transfer ends.
    if (worker_.joinable()) worker_.join();
}

size_t HttpGet::OnHeader(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<HttpGet*>(self);
    const size_t n = size * count;
    if (!AddHeaderLine(std::string_view(data, n), request->headers_)) {
        request->overflow_ = true;
        return 0;  // ends the transfer
    }
    return n;
}

size_t HttpGet::OnBody(char* data, size_t size, size_t count, void* self) {
    auto* request = static_cast<HttpGet*>(self);
    const size_t n = size * count;
    // body_ never grows past the limit, so the subtraction cannot wrap. With a limit of 100 and 90
    // stored, 10 more bytes fit and 11 end the transfer.
    if (n > request->maxBodyBytes_ - request->body_.size()) {
        request->overflow_ = true;
        return 0;
    }
    request->body_.append(data, n);
    return n;
}

int HttpGet::OnProgress(void* self, long long, long long, long long, long long) {
    return static_cast<HttpGet*>(self)->cancel_.load(std::memory_order_relaxed) ? 1 : 0;
}

void HttpGet::Run(std::string url, int timeoutSeconds) {
    const int timeout = timeoutSeconds > 0 && timeoutSeconds < kLongestTimeout ? timeoutSeconds : kLongestTimeout;
    CURL* curl = curl_easy_init();
    if (!curl) {
        error_ = "cannot start a request";
        done_.store(true, std::memory_order_release);
        return;
    }
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    // Keeps libcurl from using signals for timeouts, which is unsuitable off the main thread.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, static_cast<long>(timeout));
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpGet::OnHeader);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpGet::OnBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
    // The progress callback is off by default, and it is how cancel_ reaches a running transfer.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpGet::OnProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
    const CURLcode code = curl_easy_perform(curl);
    // Asked first, because a callback that stops the transfer also yields a curl error, with a
    // less telling text. An HTTP status such as 404 is an answer, not an error.
    if (overflow_)
        error_ = "response too large";
    else if (code != CURLE_OK)
        error_ = curl_easy_strerror(code);
    else
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
    curl_easy_cleanup(curl);
    if (!error_.empty()) {
        headers_.clear();
        body_.clear();
    }
    // Release pairs with the acquire in isDone(): whoever sees true also sees the results written
    // above.
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
