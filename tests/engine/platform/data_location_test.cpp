// Where a program finds its shipped data: beside an installed program, then $KORVANE_DATA_DIR, then the
// build tree only for a program that runs from it. Real folders laid out as an install prefix, a build
// folder and a source tree side by side.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "TempFolder.h"
#include "engine/platform/DataLocation.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

class DataLocationTest : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* dir : {"prefix/bin", "prefix/share/korvane/audio", "bare/bin", "build/app", "build/audio",
                                "build-other/app", "src/data", "mods"})
            fs::create_directories(tmp / dir);
        for (const char* exe : {"prefix/bin/korvane", "bare/bin/korvane", "build/app/korvane", "build-other/app/korvane"})
            std::ofstream(tmp / exe) << "#!\n";
        std::ofstream(tmp / "not-a-folder") << "x";
    }

    DataSearch Search(const std::string& exe, std::optional<std::string> env = std::nullopt) const {
        return {"korvane", tmp / exe, env, tmp / "build", tmp / "src/data", tmp / "build/audio"};
    }

    TempFolder tmp;
};

TEST_F(DataLocationTest, EachProgramFindsItsOwnDataFirst) {
    struct Case {
        const char* what;
        const char* exe;
        std::optional<std::string> env;
        const char* data;   // below the temporary folder
        const char* audio;
        const char* from;
    };
    const std::string mods = (tmp / "mods").string();
    const Case cases[] = {
        {"installed", "prefix/bin/korvane", std::nullopt, "prefix/share/korvane", "prefix/share/korvane/audio",
         "beside the program"},
        // An installed copy keeps to its own data even when the player points elsewhere.
        {"installed, variable set", "prefix/bin/korvane", mods, "prefix/share/korvane", "prefix/share/korvane/audio",
         "beside the program"},
        {"bare program, variable set", "bare/bin/korvane", mods, "mods", "mods/audio", "KORVANE_DATA_DIR"},
        {"build tree", "build/app/korvane", std::nullopt, "src/data", "build/audio", "build tree"},
        {"build tree, variable set", "build/app/korvane", mods, "mods", "mods/audio", "KORVANE_DATA_DIR"},
        {"build tree, variable empty", "build/app/korvane", std::string(), "src/data", "build/audio", "build tree"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        const std::optional<DataFolders> found = FindDataFolders(Search(c.exe, c.env), error);
        ASSERT_TRUE(found) << error;
        EXPECT_EQ(found->data, tmp / c.data);
        EXPECT_EQ(found->audio, tmp / c.audio);
        EXPECT_EQ(found->from, c.from);
    }
}

TEST_F(DataLocationTest, NoFallBackToAnotherCopysData) {
    struct Case {
        const char* what;
        const char* exe;
        std::optional<std::string> env;
        std::string message;  // part of the error
    };
    const std::string file = (tmp / "not-a-folder").string();
    const Case cases[] = {
        // The checkout's data/ exists, but this program was not built to run from there.
        {"installed without its data", "bare/bin/korvane", std::nullopt, "bare/share/korvane (beside the program)"},
        // A sibling folder whose name merely starts like the build folder's is not inside it.
        {"beside the build folder", "build-other/app/korvane", std::nullopt, "does not run from its build tree"},
        {"variable names a file", "build/app/korvane", file, "KORVANE_DATA_DIR is " + file + ", which is no folder"},
        {"variable names nothing", "bare/bin/korvane", (tmp / "gone").string(), "which is no folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_FALSE(FindDataFolders(Search(c.exe, c.env), error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST_F(DataLocationTest, TheRunningProgramIsThisOne) {
    setenv("KORVANE_DATA_DIR", (tmp / "mods").c_str(), 1);
    const DataSearch s = RunningProgramSearch("korvane", tmp / "build", tmp / "src/data", tmp / "build/audio");
    unsetenv("KORVANE_DATA_DIR");
    EXPECT_EQ(s.executable.filename(), "tests_engine_platform");
    EXPECT_TRUE(s.executable.is_absolute());
    EXPECT_EQ(s.envDir, (tmp / "mods").string());
}

}  // namespace
