// The desktop package manager over a folder of application entries and executables made by the test:
// "installing" a game is writing its entry, as a package would.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/DesktopPackageManager.h"

namespace fs = std::filesystem;
using engine::DesktopPackageManager;

namespace {

class DesktopPackageManagerTest : public ::testing::Test {
protected:
    fs::path root = fs::temp_directory_path() / ("korvane-packages-" + std::to_string(::getpid()));
    // Both are built from root, so they must stay declared after it: members are initialized in
    // order of declaration.
    fs::path apps = root / "applications", bin = root / "bin";

    void SetUp() override {
        fs::remove_all(root);
        fs::create_directories(apps);
        fs::create_directories(bin);
    }
    void TearDown() override {
        // Recording is a static switch. Turning it off here covers a launch test that stops at a
        // failed assertion while it is on.
        engine::Application::RecordOpenedURLsForTests(false);
        fs::remove_all(root);
    }

    // The body follows a fixed header that already says Type=Application, so a body with its own
    // Type line, like the link entry's, adds a second one.
    void Entry(const std::string& name, const std::string& body) {
        std::ofstream(apps / name) << "[Desktop Entry]\nType=Application\nName=Game\n" << body;
    }
    void Executable(const std::string& name, const std::string& script = "#!/bin/sh\n") {
        std::ofstream(bin / name) << script;
        // A newly written file has no execute permission, and without it the script could not be
        // run as a program.
        fs::permissions(bin / name, fs::perms::owner_all);
    }
    // Hands over the test's own folders for entries and programs, so that what is installed on the
    // machine does not decide the results.
    DesktopPackageManager Make(DesktopPackageManager::ProgramMap map = {}) {
        return DesktopPackageManager(std::move(map), {apps}, {bin});
    }
};

}  // namespace

TEST_F(DesktopPackageManagerTest, InstalledWhenTheDesktopKnowsAnAppForThePackage) {
    Executable("skyraid");
    Executable("tanks-bin");
    Entry("com.maker.skyraid.desktop", "Exec=skyraid %U\n");
    Entry("com.maker.hidden.desktop", "Exec=skyraid\nHidden=true\n");
    Entry("com.maker.tryexec.desktop", "TryExec=not-there\nExec=skyraid\n");
    Entry("com.maker.noprogram.desktop", "Exec=not-there --go\n");
    Entry("com.maker.link.desktop", "Type=Link\nURL=https://example.invalid/\n");
    Entry("racer.desktop", "Exec=skyraid --racer\n");
    // Maps a package id to a program or to an entry file: "tanks-bin" is looked up among the
    // executables, "racer.desktop" among the entries.
    DesktopPackageManager pm = Make({{"com.maker.tanks", "tanks-bin"},
                                     {"com.maker.racer", "racer.desktop"},
                                     {"com.maker.gone", "gone-bin"},
                                     {"com.maker.sneaky", "../bin/skyraid"}});
    // Keeps two negative answers apart: a well-formed package that is not installed gives false
    // with no error, while a malformed id or map value gives false with an error text.
    struct Case {
        const char* package;
        bool installed;
        bool error;
    } cases[] = {
        {"com.maker.skyraid", true, false},      // entry named by the package id
        {"com.maker.racer", true, false},        // entry named by the map
        {"com.maker.tanks", true, false},        // executable named by the map
        {"com.maker.hidden", false, false},      // the entry is deleted for this user
        {"com.maker.tryexec", false, false},     // its program is not there
        {"com.maker.noprogram", false, false},
        {"com.maker.link", false, false},        // not an application
        {"com.maker.gone", false, false},
        {"com.maker.unknown", false, false},
        {"com.maker.sneaky", false, true},       // a path in the map is refused
        {"../../bin/skyraid", false, true},      // and a path for a package id
        {"com.maker;skyraid", false, true},
        {"", false, true},
    };
    for (const Case& c : cases) {
        // New for each case, so a text left by the case before cannot count as this one's error.
        std::string error;
        EXPECT_EQ(pm.HasLaunchIntent(c.package, error), c.installed) << c.package;
        EXPECT_EQ(!error.empty(), c.error) << c.package << ": " << error;
    }
}

TEST_F(DesktopPackageManagerTest, PackageIdsAreReverseDomainNames) {
    // "a.b" is the shortest form here: two parts with a dot between them. Underscores, digits and
    // capitals are accepted after a part's first character.
    for (const char* good : {"com.korvane.game", "a.b", "org.maker_2.Game3"}) EXPECT_TRUE(engine::IsPackageId(good)) << good;
    // Each id breaks one rule, such as no dot in "game", an empty part in "com..game" and a
    // leading digit in "com.2game". The trailing line break is there because a loose pattern match
    // could let it through.
    for (const char* bad : {"", "game", "com..game", ".com.game", "com.game.", "com.2game", "com.ga me", "com/game",
                            "com.game\n", "com.$(id)"})
        EXPECT_FALSE(engine::IsPackageId(bad)) << bad;
}

TEST_F(DesktopPackageManagerTest, ExecLinesBecomeArgumentListsWithoutFieldCodes) {
    // Field codes such as %U and %f vanish, and the double space left around %f makes no empty
    // argument. Quotes keep spaces inside one argument, a backslash there yields the character
    // after it, and %% becomes a single percent sign. An empty list means the line could not be
    // parsed, as with an open quote or a lone % at the end.
    struct Case {
        const char* exec;
        std::vector<std::string> args;
    } cases[] = {
        {"skyraid %U", {"skyraid"}},
        {"skyraid --full  %f --fps 60", {"skyraid", "--full", "--fps", "60"}},
        {"\"my game\" --title \"a \\\"b\\\" \\$c\"", {"my game", "--title", "a \"b\" $c"}},
        {"skyraid 100%%", {"skyraid", "100%"}},
        {"skyraid $(touch pwned);ls", {"skyraid", "$(touch", "pwned);ls"}},  // words, not a command line
        {"skyraid \"unterminated", {}},
        {"skyraid %", {}},
    };
    for (const Case& c : cases) EXPECT_EQ(DesktopPackageManager::SplitExec(c.exec), c.args) << c.exec;
}

TEST_F(DesktopPackageManagerTest, LaunchRunsTheEntryCommandWithoutAShell) {
    const fs::path marker = root / "launched";
    // The script writes its first two arguments to the marker file, so the test can see exactly
    // what the started program received.
    Executable("skyraid", "#!/bin/sh\necho \"$1|$2\" > " + marker.string() + "\n");
    Entry("com.maker.skyraid.desktop", "Exec=skyraid --from \"$(touch pwned)\" %U\n");
    DesktopPackageManager pm = Make();

    // The first launch is recorded and starts no process, which lets the argument list be compared
    // as it stands. The program has become its full path in bin, and %U is gone.
    engine::Application::RecordOpenedURLsForTests(true);
    std::string error;
    ASSERT_TRUE(pm.Launch("com.maker.skyraid", error)) << error;
    ASSERT_EQ(engine::Application::recordedOpenerCalls().size(), 1u);
    EXPECT_EQ(engine::Application::recordedOpenerCalls()[0],
              (std::vector<std::string>{(bin / "skyraid").string(), "--from", "$(touch pwned)"}));
    engine::Application::RecordOpenedURLsForTests(false);

    ASSERT_TRUE(pm.Launch("com.maker.skyraid", error)) << error;
    // The launched program runs on its own, so the marker may not be written yet; reading it
    // before this wait would be a race.
    engine::Application::WaitForOpeners();
    std::ifstream in(marker);
    std::string line;
    std::getline(in, line);
    // The dollar expression arrives as plain text. A shell would have run it, leaving the second
    // argument empty and a file named pwned in the working directory.
    EXPECT_EQ(line, "--from|$(touch pwned)");
    EXPECT_FALSE(fs::exists("pwned"));

    EXPECT_FALSE(pm.Launch("com.maker.absent", error));
    EXPECT_FALSE(error.empty());
}
