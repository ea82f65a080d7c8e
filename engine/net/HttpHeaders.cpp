// The response headers of an HttpGet, shared by the desktop (libcurl) and browser (fetch) requests.
#include "engine/net/HttpGet.h"

namespace engine {
namespace {
// Changes ASCII letters alone and does not depend on the locale.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    // Raw header lines still carry their "\r\n", which must not end up in the value.
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}
}  // namespace

std::optional<std::string_view> HttpGet::GetResponseHeader(std::string_view name) const {
    if (!isDone()) return std::nullopt;
    // The returned view points into headers_, so it must not outlive the request.
    for (const auto& [key, value] : headers_)
        if (SameIgnoringCase(key, name)) return std::string_view(value);
    return std::nullopt;
}

bool HttpGet::AddHeaderLine(std::string_view line, std::vector<std::pair<std::string, std::string>>& headers) {
    if (line.size() > kMaxHeaderLine) return false;
    if (line.starts_with("HTTP/")) {
        // The header limit thus counts per response, and headers of a redirect do not mix with
        // those of the final answer.
        headers.clear();
        return true;
    }
    // The first colon splits the line, so "X-Time: 10:30" gives "X-Time" and "10:30".
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos || colon == 0) return true;  // the blank line, or no header at all
    // Tested after the blank line has passed, so exactly 100 headers are accepted and the 101st
    // fails.
    if (headers.size() >= kMaxHeaders) return false;
    headers.emplace_back(std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1))));
    return true;
}

}  // namespace engine
