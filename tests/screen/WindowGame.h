#pragma once
// The real game in a window on Xvfb, driven from outside as a player would: the app in the
// background with its output in a file, the buttons it reports (--print-screens), real clicks and
// drags through xdotool, and F12 screenshots.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "Screen.h"

namespace window_game {

namespace fs = std::filesystem;

// How long any one step may take before the run counts as stuck (the app runs under the sanitizers).
constexpr auto kStepLimit = std::chrono::seconds(90);

inline std::string ReadAll(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// The app running in the background, its standard output going to a file.
class RunningGame {
public:
    RunningGame(const std::vector<std::string>& args, const fs::path& log) : log_(log) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        if (posix_spawn(&pid_, argv[0], &files, nullptr, argv.data(), environ) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&files);
    }
    ~RunningGame() {
        if (pid_ > 0) Stop();
    }
    bool started() const { return pid_ > 0; }

    // A fatal failure unless the game started and its window is on the X server.
    void AwaitWindow() const {
        ASSERT_TRUE(started());
        ASSERT_EQ(screen::RunProgram({"/usr/bin/xdotool", "search", "--sync", "--name", "^Korvane$"}), 0);
    }

    std::string Output() const { return ReadAll(log_); }

    // Ends the game as closing its window does (SDL turns SIGTERM into a quit); its exit status.
    int Stop() {
        kill(pid_, SIGTERM);
        int status = 0;
        const pid_t done = waitpid(pid_, &status, 0);
        pid_ = -1;
        return done > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Waits until `count` lines of the output start with the words `line`; the output then, or "" when
    // they never came or the game ended first.
    std::string WaitFor(const std::string& line, int count = 1) const {
        const auto limit = std::chrono::steady_clock::now() + kStepLimit;
        while (std::chrono::steady_clock::now() < limit) {
            const std::string out = ReadAll(log_);
            int seen = 0;
            for (size_t at = out.find(line); at != std::string::npos; at = out.find(line, at + 1)) {
                const char next = at + line.size() < out.size() ? out[at + line.size()] : '\0';
                if ((at == 0 || out[at - 1] == '\n') && (next == '\n' || next == ' ')) ++seen;
            }
            if (seen >= count) return out;
            if (waitpid(pid_, nullptr, WNOHANG) == pid_) return "";
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        return "";
    }

private:
    fs::path log_;
    pid_t pid_ = -1;
};

struct Point {
    std::string x, y;
};

// The buttons of the last report of `screen` in `out`, by their path below the panel.
inline std::map<std::string, Point> ButtonsOf(const std::string& out, const std::string& screen) {
    std::map<std::string, Point> buttons;
    const size_t at = out.rfind("Screen " + screen + "\n");
    if (at == std::string::npos) return buttons;
    std::istringstream lines(out.substr(at));
    std::string line;
    std::getline(lines, line);
    while (std::getline(lines, line) && line != "Screen end") {
        std::istringstream words(line);
        std::string kind, path;
        Point p;
        if (words >> kind >> path >> p.x >> p.y && kind == "Button") buttons[path] = p;
    }
    return buttons;
}

// What the game printed up to the `count`-th report of a screen, and that report's buttons.
struct Report {
    std::string log;
    std::map<std::string, Point> buttons;
};

// Waits for the `count`-th report of `screen`, which must show every button of `needed`: a fatal failure
// saying `why` (and the output) when the screen never came, and one with the output when a button is missing.
inline void AwaitScreen(const RunningGame& game, const std::string& screen, int count,
                        const std::vector<std::string>& needed, const std::string& why, Report& out) {
    out.log = game.WaitFor("Screen " + screen, count);
    ASSERT_NE(out.log, "") << why << "\n" << game.Output();
    out.buttons = ButtonsOf(out.log, screen);
    for (const std::string& button : needed) ASSERT_TRUE(out.buttons.count(button)) << button << "\n" << out.log;
}

// A real click of the pointer at window pixel `p`, through the X server.
inline void Click(const Point& p) {
    ASSERT_EQ(screen::RunProgram({"/usr/bin/xdotool", "search", "--name", "^Korvane$", "mousemove", "--window", "%1",
                                  p.x, p.y, "click", "1"}),
              0);
}

// F12 in the window; waits for the numbered screenshot it writes. The key goes to the window under
// the pointer, which is moved to the top edge unless a held finger must stay put.
inline fs::path Shoot(const fs::path& dir, int number, bool movePointer = true) {
    char name[32];
    std::snprintf(name, sizeof name, "screen-%03d.png", number);
    const fs::path shot = dir / name;
    // Without a window manager the keyboard goes to the window under the pointer; a move is no touch.
    if (movePointer)
        screen::RunProgram({"/usr/bin/xdotool", "search", "--name", "^Korvane$", "mousemove", "--window", "%1", "270",
                            "4", "key", "F12"});
    else
        screen::RunProgram({"/usr/bin/xdotool", "key", "F12"});  // a finger held down stays where it is
    const auto limit = std::chrono::steady_clock::now() + kStepLimit;
    while (!fs::exists(shot) && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    return shot;
}

// From the home screen: a click of its play button, the level's start shot as screenshot `number`, and
// the bot's play to the win.
inline void PlayToWin(const RunningGame& game, const Point& play, const fs::path& shots, int number,
                      fs::path& playing) {
    Click(play);
    ASSERT_NE(game.WaitFor("Screen UIPlayPanel"), "") << "the play button did not start the level";
    playing = Shoot(shots, number);
    ASSERT_NE(game.WaitFor("Autoplay: win"), "") << game.Output();
}

inline screen::Picture Look(const fs::path& shot) {
    std::string error;
    screen::Picture pic = screen::Load(shot, error);
    EXPECT_EQ(pic.width, 540) << shot << ": " << error;
    EXPECT_EQ(pic.height, 960) << shot;
    return pic;
}

// The save record in `data` as JSON, through the save tool; null when it cannot be read.
inline nlohmann::json DumpSave(const std::string& saveTool, const fs::path& data, const fs::path& out) {
    const std::string command =
        saveTool + " dump '" + (data / "GameData.bin").string() + "' > '" + out.string() + "'";
    if (std::system(command.c_str()) != 0) return {};
    return nlohmann::json::parse(ReadAll(out), nullptr, false);
}

#ifdef KORVANE_SAVE_TOOL
inline nlohmann::json DumpSave(const fs::path& data, const fs::path& out) { return DumpSave(KORVANE_SAVE_TOOL, data, out); }

// The save in `data` rewritten through the save tool with `edit` applied; its JSON stays in `scratch`.
inline void EditSave(const fs::path& data, const fs::path& scratch, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json save = DumpSave(data, scratch);
    ASSERT_TRUE(save.is_object()) << "the save tool could not read the save";
    edit(save);
    std::ofstream(scratch) << save.dump();
    ASSERT_EQ(screen::RunProgram({KORVANE_SAVE_TOOL, "write", scratch.string(), (data / "GameData.bin").string()}), 0);
}
#endif

#ifdef KORVANE_APP
// The game in a window as the window tests start it: fixed frame time and seed, services on this
// machine, its screens reported, F12 shots into `shots`; `options` go first.
inline std::vector<std::string> WindowArgs(std::vector<std::string> options, const fs::path& data,
                                           const fs::path& shots) {
    options.insert(options.begin(), KORVANE_APP);
    options.insert(options.end(), {"--print-screens", "--fixed-dt", "0.05", "--seed", "1", "--loopback-services",
                                   "--data-dir", data.string(), "--screenshot-dir", shots.string()});
    return options;
}
#endif

// The colours the screen tests look for.
using Pixel = screen::Picture::Pixel;
inline bool Gold(Pixel p) { return p.r > 200 && p.g > 160 && p.b < 120; }          // titles, coins
inline bool Orange(Pixel p) { return p.r > 200 && p.g > 90 && p.g < 190 && p.b < 80; }  // the play button
inline bool Brass(Pixel p) { return p.r > 180 && p.g > 120 && p.b < 120; }          // cartridges of the HUD
inline bool White(Pixel p) { return p.r > 220 && p.g > 220 && p.b > 220; }
inline bool Green(Pixel p) { return p.g > 150 && p.r < 120 && p.b < 120; }
inline bool Dark(Pixel p) { return p.r < 60 && p.g < 70 && p.b < 110; }

}  // namespace window_game
