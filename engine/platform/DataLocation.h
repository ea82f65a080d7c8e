#pragma once
// Where a program finds the data it ships with (levels, figures, art, scene values, clips), as opposed
// to the player's own files (Application::persistentDataPath). In order:
//   1. beside the program: <exe>/../share/<name>, the layout `cmake --install` and the .deb make;
//   2. the folder in $KORVANE_DATA_DIR, when set;
//   3. the source and build trees, only when the program runs from its build tree.
// An installed copy therefore never reads a checkout's data/, and a build-tree copy never reads an
// installed one. An installed data folder holds the generated clips in its audio/ folder; in the
// build tree they are the build's own.
#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct DataFolders {
    std::filesystem::path data;   // levels/, skeletons/, art/, scene/, catalogue/, ...
    std::filesystem::path audio;  // the clips with their table "clips.json"
    std::string from;             // "beside the program", "KORVANE_DATA_DIR" or "build tree", for messages
};

struct DataSearch {
    std::string name;                   // "korvane": the folder below share/
    std::filesystem::path executable;   // the running program
    std::optional<std::string> envDir;  // $KORVANE_DATA_DIR
    std::filesystem::path buildTree;    // the build folder the program was compiled in
    std::filesystem::path sourceData;   // data/ of the source tree
    std::filesystem::path buildAudio;   // the clips the build made
};

// The folders, or nullopt with `error` saying where it looked. A $KORVANE_DATA_DIR that is set but
// is no folder is an error, not a reason to look further: the player asked for that one.
std::optional<DataFolders> FindDataFolders(const DataSearch& search, std::string& error);

// The search for the running program: its path from /proc/self/exe, $KORVANE_DATA_DIR from the
// environment.
DataSearch RunningProgramSearch(std::string name, std::filesystem::path buildTree, std::filesystem::path sourceData,
                                std::filesystem::path buildAudio);

}  // namespace engine
