/*
 * Sends each line either to the innermost live LogCapture or to stderr, never to both. Captures
 * form a stack linked through outer_ with g_capture as its top, so they must be destroyed in
 * reverse order of creation, as scoped locals are.
 */
#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {
LogCapture* g_capture = nullptr;
bool g_echo = true;
}  // namespace

void Log::Write(LogLevel level, std::string_view text) {
    if (g_capture) {
        g_capture->entries_.push_back({level, std::string(text)});
        return;
    }
    if (!g_echo) return;
    const char* prefix = level == LogLevel::Error ? "error: " : level == LogLevel::Warning ? "warning: " : "";
    // A string_view need not end in NUL, so its length goes in as the precision.
    std::fprintf(stderr, "%s%.*s\n", prefix, static_cast<int>(text.size()), text.data());
}
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }
void Log::SetEcho(bool echo) { g_echo = echo; }

LogCapture::LogCapture() : outer_(g_capture) { g_capture = this; }
LogCapture::~LogCapture() { g_capture = outer_; }

bool LogCapture::Contains(std::string_view text) const { return Count(text) > 0; }
bool LogCapture::Contains(LogLevel level, std::string_view text) const {
    for (const auto& e : entries_)
        if (e.level == level && e.text == text) return true;
    return false;
}
int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // Only a whole-text match adds 1; a substring does not count.
    for (const auto& e : entries_) n += e.text == text;
    return n;
}

}  // namespace engine
