// korvane-save: looks into and writes save files ("GameData.bin").
//
//   korvane-save dump FILE         print the record in FILE as JSON (the file is only read)
//   korvane-save write JSON FILE   write the record in JSON to FILE the way the game saves
//                                  (atomically, the file it replaces kept as FILE.bak)
#include <cstdio>
#include <iostream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/core/GameDataFile.h"
#include "tools/save/GameDataJson.h"

namespace {

int Usage() {
    std::fprintf(stderr,
                 "usage: korvane-save dump FILE          print the save record in FILE as JSON\n"
                 "       korvane-save write JSON FILE    write the record in the JSON file to FILE\n");
    return 2;
}

int Fail(const std::string& message) {
    std::fprintf(stderr, "korvane-save: %s\n", message.c_str());
    return 1;
}

int Dump(const std::string& file) {
    auto bytes = engine::Files::ReadAll(file);
    if (!bytes) return Fail(file + ": cannot be read");
    auto read = GameDataFile::Read(*bytes);
    if (!read.data) return Fail(file + ": not a save file: " + read.error);
    std::cout << ToJson(*read.data).dump(2) << "\n";
    return 0;
}

int Write(const std::string& jsonFile, const std::string& file) {
    auto text = engine::Files::ReadAll(jsonFile);
    if (!text) return Fail(jsonFile + ": cannot be read");
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return Fail(jsonFile + ": not JSON");
    std::string error;
    auto data = FromJson(json, error);
    if (!data) return Fail(jsonFile + ": " + error);
    if (!GameDataFile::Save(file, *data)) return Fail(file + ": could not be written");
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() == 2 && args[0] == "dump") return Dump(args[1]);
    if (args.size() == 3 && args[0] == "write") return Write(args[1], args[2]);
    return Usage();
}
