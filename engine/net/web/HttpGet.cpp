// The browser's HttpGet: the page's own fetch, as no raw sockets exist there. From the main thread the
// request runs while frames go on; a worker thread (the remote configuration's) waits for it, as the
// desktop's worker does.
#include "engine/net/HttpGet.h"

#include <emscripten/fetch.h>
#include <emscripten/threading.h>

#include <cstring>

namespace engine {
namespace {
constexpr int kLongestTimeout = 60;

bool IsHttp(const std::string& url) { return url.starts_with("http://") || url.starts_with("https://"); }
}  // namespace

HttpGet::HttpGet(std::string url, int timeoutSeconds, size_t maxBodyBytes) : maxBodyBytes_(maxBodyBytes) {
    if (!IsHttp(url)) {
        error_ = "only http and https addresses are fetched";
        done_.store(true, std::memory_order_release);
        return;
    }
    const int timeout = timeoutSeconds > 0 && timeoutSeconds < kLongestTimeout ? timeoutSeconds : kLongestTimeout;
    emscripten_fetch_attr_t attr;
    emscripten_fetch_attr_init(&attr);
    std::strcpy(attr.requestMethod, "GET");
    attr.attributes = EMSCRIPTEN_FETCH_LOAD_TO_MEMORY;
    const bool wait = !emscripten_is_main_browser_thread();
    if (wait) attr.attributes |= EMSCRIPTEN_FETCH_SYNCHRONOUS;
    attr.timeoutMSecs = static_cast<unsigned long>(timeout) * 1000;
    attr.userData = this;
    attr.onsuccess = [](emscripten_fetch_t* f) { static_cast<HttpGet*>(f->userData)->Finish(f, true); };
    attr.onerror = [](emscripten_fetch_t* f) { static_cast<HttpGet*>(f->userData)->Finish(f, false); };
    emscripten_fetch_t* f = emscripten_fetch(&attr, url.c_str());
    if (isDone()) return;  // a waited-for request has ended and been closed already
    fetch_ = f;
    if (!f) {
        error_ = "cannot start a request";
        done_.store(true, std::memory_order_release);
    }
}

HttpGet::~HttpGet() {
    // Closing a request still under way cancels it; its callbacks then no longer reach this object.
    if (fetch_) {
        fetch_->userData = nullptr;
        emscripten_fetch_close(fetch_);
    }
}

void HttpGet::Finish(emscripten_fetch_t* f, bool answered) {
    if (!f->userData) return;
    if (answered || f->status > 0) {
        status_ = f->status;
        const size_t headerBytes = emscripten_fetch_get_response_headers_length(f);
        std::string raw(headerBytes + 1, '\0');
        emscripten_fetch_get_response_headers(f, raw.data(), raw.size());
        raw.resize(headerBytes);
        for (size_t start = 0; start < raw.size();) {
            size_t end = raw.find('\n', start);
            end = end == std::string::npos ? raw.size() : end + 1;
            if (!AddHeaderLine(std::string_view(raw).substr(start, end - start), headers_)) overflow_ = true;
            start = end;
        }
        if (static_cast<size_t>(f->numBytes) > maxBodyBytes_) overflow_ = true;
        else body_.assign(f->data, static_cast<size_t>(f->numBytes));
    }
    if (overflow_) error_ = "response too large";
    else if (!answered && f->status == 0) error_ = f->statusText[0] ? f->statusText : "no answer";
    if (!error_.empty()) {
        headers_.clear();
        body_.clear();
        status_ = 0;
    }
    emscripten_fetch_close(f);
    fetch_ = nullptr;
    done_.store(true, std::memory_order_release);
}

}  // namespace engine
