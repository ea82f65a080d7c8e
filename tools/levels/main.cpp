// korvane-levels check [FILES...]: reads level files as the game does and prints every problem as
// "file: path.to.field: message". Without files it checks every file of data/levels and of
// data/challenge; a file given in a folder named "challenge" is read as a challenge level.
// Exits 1 on any problem, 2 on a wrong command line.
// korvane-levels draw FILE OUT.png: one picture of the whole level (LevelPicture.h); exits 1 when the
// file is refused or the picture cannot be written.
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/DataLocation.h"
#include "game/challenge/LevelFile.h"
#include "game/levelflow/LevelFile.h"
#include "tools/levels/LevelPicture.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: korvane-levels check [FILES...]\n       korvane-levels draw FILE OUT.png\n");
    return 2;
}

// Checks one file; the file is named in messages as `name` under `folder`.
template <class Record>
bool Report(const std::optional<Record>& level, const engine::LogCapture& capture, const std::string& name,
            int expectedIndex) {
    for (const engine::LogEntry& e : capture.entries()) std::printf("%s\n", e.text.c_str());
    if (level && expectedIndex >= 0 && level->levelIndex != expectedIndex) {
        std::printf("%s: levelIndex: expected %d, the index of its file name\n", name.c_str(), expectedIndex);
        return false;
    }
    return level.has_value();
}

bool Check(const std::filesystem::path& folder, const std::string& name, int expectedIndex, bool challenge) {
    engine::LogCapture capture;
    if (challenge) return Report(Ricolet::LevelFile::Load(folder, name), capture, name, expectedIndex);
    return Report(LevelFile::Load(folder, name), capture, name, expectedIndex);
}

bool IsChallengeFile(const std::string& path) {
    return std::filesystem::path(path).parent_path().filename() == "challenge";
}

// Every NNN.json of `folder`/`kind`, which the catalogue reads from 000 on up to the first gap.
bool CheckFolder(const std::filesystem::path& folder, const std::string& kind, int& checked) {
    std::vector<std::string> names;
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(folder / kind, ec))
        if (entry.is_regular_file()) names.push_back(entry.path().filename().string());
    if (ec) {
        std::printf("%s: cannot be listed\n", kind.c_str());
        return false;
    }
    std::sort(names.begin(), names.end());
    const std::regex levelName("[0-9]{3}\\.json");
    bool ok = true;
    int next = 0;
    for (const std::string& name : names) {
        if (!std::regex_match(name, levelName)) {
            std::printf("%s/%s: not a level file name (expected NNN.json)\n", kind.c_str(), name.c_str());
            ok = false;
            continue;
        }
        const int index = std::stoi(name.substr(0, 3));
        if (index != next) {
            std::printf("%s/%s: the catalogue stops before it: %s is missing\n", kind.c_str(), name.c_str(),
                        LevelFile::FileName(next).c_str());
            ok = false;
        }
        next = index + 1;
        ok = Check(folder, kind + "/" + name, index, kind == "challenge") && ok;
        ++checked;
    }
    return ok;
}

int Draw(const std::string& file, const std::string& out) {
    engine::LogCapture capture;
    const std::optional<LevelRecord> level = LevelFile::Load("", file);
    for (const engine::LogEntry& e : capture.entries()) std::printf("%s\n", e.text.c_str());
    if (!level) return 1;
    const levelpicture::Canvas picture = levelpicture::Draw(*level);
    if (!picture.SavePng(out)) {
        std::printf("%s: cannot be written\n", out.c_str());
        return 1;
    }
    std::printf("%s: %dx%d\n", out.c_str(), picture.width(), picture.height());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) return Usage();
    const std::string command = argv[1];
    if (command == "draw") {
        if (argc != 4) return Usage();
        engine::Log::SetEcho(false);
        return Draw(argv[2], argv[3]);
    }
    if (command != "check") return Usage();
    engine::Log::SetEcho(false);
    bool ok = true;
    int checked = 0;
    if (argc > 2) {
        for (int i = 2; i < argc; ++i, ++checked) ok = Check("", argv[i], -1, IsChallengeFile(argv[i])) && ok;
    } else {
        // The installed game's levels beside an installed tool, the checkout's from the build tree.
        std::string error;
        const auto folders = engine::FindDataFolders(
            engine::RunningProgramSearch("korvane", KORVANE_BUILD_DIR, KORVANE_DATA_DIR, KORVANE_AUDIO_DIR), error);
        if (!folders) {
            std::printf("%s\n", error.c_str());
            return 1;
        }
        const std::filesystem::path folder = folders->data;
        ok = CheckFolder(folder, "levels", checked) && ok;
        ok = CheckFolder(folder, "challenge", checked) && ok;
    }
    std::printf("%d level file(s) checked: %s\n", checked, ok ? "ok" : "problems found");
    return ok ? 0 : 1;
}
