#pragma once
// A scratch data folder for level files, one per test process and name (ctest runs tests side by side).
// The figures' skeletons and the props art are the game's own.
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

class LevelFiles {
public:
    explicit LevelFiles(const std::string& name)
        : folder(std::filesystem::temp_directory_path() /
                 ("korvane-levels-" + std::to_string(::getpid()) + "-" + name)) {
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "levels");
        std::filesystem::create_directory_symlink(std::filesystem::path(KORVANE_DATA_DIR) / "skeletons",
                                                  folder / "skeletons");
        std::filesystem::create_directory_symlink(std::filesystem::path(KORVANE_DATA_DIR) / "art", folder / "art");
    }
    ~LevelFiles() { std::filesystem::remove_all(folder); }

    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(folder / "levels" / name) << text;
    }
    void Write(const std::string& name, const nlohmann::json& level) const { Write(name, level.dump(2)); }

    // The smallest level the loader accepts: a run with one action, one checkpoint, shop and end.
    static nlohmann::json Minimal(int levelIndex = 0) {
        nlohmann::json level = nlohmann::json::parse(R"({
          "StartPosition": { "position": [0, 0.5] },
          "Grounds": [ { "name": "Ground0", "position": [10, -0.5], "size": [40, 1] } ],
          "ActionTriggers": [ { "name": "Action0", "position": [6, 1.5],
                                "Enemies": [ { "name": "Enemy0", "position": [5, 0] } ] } ],
          "CheckpointTriggers": [ { "name": "Checkpoint0", "position": [12, 1.5] } ],
          "ShopPosition": { "position": [20, 1.5] },
          "EndPosition": { "position": [26, 1.5] }
        })");
        level["levelIndex"] = levelIndex;
        return level;
    }

    std::filesystem::path folder;
};
