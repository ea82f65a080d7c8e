#pragma once
// The command line of `korvane`.
#include <optional>
#include <string>
#include <vector>

struct AppOptions {
    bool headless = false;
    std::optional<int> frames;   // stop after this many frames
    double fixedDt = 1.0 / 60;   // frame time of headless runs, seconds
    bool fixedDtGiven = false;   // the window build uses the real clock unless this is given
    uint64_t seed = 0;
    bool seedGiven = false;
    std::string dataDir;         // empty: the default persistent data folder
    std::string screenshot;      // PNG of the last frame
    std::string audioDump;       // WAV of everything mixed
    bool showcase = false;
    bool sandbox = false;
    bool quickLoad = false;      // developer switch: the loading screen does not wait its minimum time
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
