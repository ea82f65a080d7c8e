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
    std::optional<int> level;    // main-mode level index to build and start at once, past the home screen
    std::optional<int> checkpoint;  // with `level`: start at this checkpoint, as a replay after a death past it
    std::optional<int> challenge;  // challenge level index to build and start at once, past the home screen
    bool autoplay = false;       // the bot plays the level; the exit code is its result (0 win, 1 loss)
                                 // without `level`: the bot plays every level started from the home screen
    bool autoplayPassive = false; // `--autoplay passive`: the hero never fires (a level must be lost so)
    std::string screenshotDir;   // window: F12 writes numbered PNGs here
    bool printScreens = false;   // print each panel that comes on top, with its buttons' window positions
    bool loopbackServices = false;  // every service reaches only this machine (what tests run with)
    bool listNotifications = false;  // print the scheduled reminders of the data folder and stop
    bool help = false;
};

struct ParseResult {
    AppOptions options;
    std::string error;  // empty when the line was understood
};

ParseResult ParseOptions(const std::vector<std::string>& args);
std::string UsageText();
