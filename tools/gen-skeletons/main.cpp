// korvane-gen-skeletons: writes the game's figures and weapons as skeleton files.
//   korvane-gen-skeletons DIR          writes hero.json, enemy.json, boss.json, hostage.json, weapons.json
//   korvane-gen-skeletons --check DIR  fails when the files in DIR differ from what the recipes make
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "Gen.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/platform/Files.h"

namespace {

// One generated file: its name inside DIR and its full text, kept in memory so that main can test
// the text before anything reaches the disk.
struct Output {
    std::string file;
    std::string text;
};

// BuildFigure fills the data before AddMoves adds to it. Both get the same build, so the moves are
// made for the proportions of that figure.
std::string Figure(const char* name, const gen::Build& build, const std::vector<gen::Look>& looks) {
    engine::SkeletonData data;
    data.name = name;
    gen::BuildFigure(data, build, looks);
    gen::AddMoves(data, build);
    return engine::SkeletonJson::Write(data);
}

std::vector<Output> Everything() {
    return {
        {"hero.json", Figure("hero", {1.0f, 1.0f}, gen::HeroLooks())},
        {"enemy.json", Figure("enemy", {1.0f, 1.05f}, gen::EnemyLooks())},
        {"boss.json", Figure("boss", {1.25f, 1.45f}, gen::BossLooks())},
        {"hostage.json", Figure("hostage", {0.96f, 0.95f}, gen::HostageLooks())},
        {"weapons.json", engine::SkeletonJson::WriteAttachments(gen::Weapons())},
    };
}

}  // namespace

int main(int argc, char** argv) {
    // DIR is the last argument in both forms. The exit code is 2 for wrong usage and 1 for any
    // failure.
    bool check = argc == 3 && std::strcmp(argv[1], "--check") == 0;
    if (argc != 2 && !check) {
        std::fprintf(stderr, "usage: korvane-gen-skeletons [--check] DIR\n");
        return 2;
    }
    std::filesystem::path dir = argv[argc - 1];
    int failures = 0;
    for (const Output& out : Everything()) {
        std::filesystem::path path = dir / out.file;
        // Every file must read back: the generator never ships what the game would refuse.
        std::string error;
        // The weapons file holds attachments without a skeleton and needs its own reader. It is
        // picked by file name, so a rename in Everything must be repeated here.
        bool readable = out.file == "weapons.json" ? engine::SkeletonJson::ReadAttachments(out.text, out.file, error) != nullptr
                                                   : engine::SkeletonJson::Read(out.text, out.file, error) != nullptr;
        if (!readable) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        // A file that can't be read counts as different, and the comparison is exact, byte for
        // byte. Checking carries on after a mismatch to report every stale file, while writing
        // stops at the first error.
        if (check) {
            auto old = engine::Files::ReadAll(path);
            if (!old || *old != out.text) {
                std::fprintf(stderr, "%s is not what the recipes make: run korvane-gen-skeletons %s\n", path.string().c_str(), dir.string().c_str());
                ++failures;
            }
            continue;
        }
        // The error code only keeps create_directories from throwing; if the directory is really
        // missing, the write below fails and reports it.
        std::error_code ec;
        std::filesystem::create_directories(dir, ec);
        if (!engine::Files::WriteAtomic(path, out.text)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.string().c_str(), out.text.size());
    }
    return failures ? 1 : 0;
}
