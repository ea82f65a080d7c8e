// The app's identity, data folder, focus and quit, and the URL opener: which addresses pass, and
// that one reaches the opener as exactly one argument, untouched by any shell.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <regex>
#include <string>

#include "TempFolder.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
// Sets (or with nullptr clears) an environment variable for one scope.
class EnvVar {
public:
    // Saves the old value before changing it, so that the destructor can put it back. The old text
    // is copied because the pointer from getenv may not survive the setenv that follows. The new
    // value is not kept: setenv makes its own copy, so a temporary string will do.
    EnvVar(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value, 1);
        else unsetenv(name);
    }
    // Restores a variable that was set and removes one that was not. Nested scopes unwind in
    // reverse order, so each puts back what it found.
    ~EnvVar() {
        if (old_) setenv(name_, old_->c_str(), 1);
        else unsetenv(name_);
    }

private:
    // Held as a bare pointer, so the name must outlive this object; the tests pass string
    // literals.
    const char* name_;
    // No value means the variable was not set at all, which differs from set but empty.
    std::optional<std::string> old_;
};

// Has OpenURL record its command instead of starting a program. The switch and the opener's name
// are static in Application, so TearDown resets both, even after a failed assertion, and the next
// test starts from the defaults.
class Opener : public ::testing::Test {
protected:
    void SetUp() override { Application::RecordOpenedURLsForTests(true); }
    void TearDown() override {
        Application::RecordOpenedURLsForTests(false);
        Application::SetURLOpener("");
    }
};
}  // namespace

TEST(Application, IdentityAndVersionFromTheProject) {
    EXPECT_EQ(Application::productName(), "Korvane");
    EXPECT_EQ(Application::identifier(), "com.korvane.game");
    EXPECT_EQ(Application::platform(), "Linux");
    // rfind with position 0 can match only at the start, so this is a prefix test; the rest of the
    // text depends on the machine.
    EXPECT_EQ(Application::operatingSystem().rfind("Linux ", 0), 0u);
    EXPECT_EQ(Application::targetFrameRate, 60);

    const std::string cmake = *Files::ReadAll(fs::path(KORVANE_SOURCE_DIR) / "CMakeLists.txt");
    std::smatch m;
    // Captures the digits and dots after VERSION in the project() line, so the version built into
    // the program must equal the one declared in CMakeLists.txt.
    ASSERT_TRUE(std::regex_search(cmake, m, std::regex(R"(project\(Korvane VERSION ([0-9.]+))")));
    EXPECT_EQ(Application::version(), m[1].str());
}

TEST(Application, DataFolderFollowsXdgThenHomeThenTheSwitch) {
    TempFolder temp;
    {
        EnvVar xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
        EXPECT_EQ(Application::persistentDataPath(), temp / "xdg" / "korvane");
        // Asking for the path also creates the folder; nothing else in this test made it.
        EXPECT_TRUE(fs::is_directory(temp / "xdg" / "korvane"));
    }
    {
        // A relative XDG_DATA_HOME is passed over, and the answer falls back to .local/share below
        // HOME.
        EnvVar xdg("XDG_DATA_HOME", "relative/ignored");
        EnvVar home("HOME", (temp / "home").c_str());
        EXPECT_EQ(Application::persistentDataPath(), temp / "home" / ".local" / "share" / "korvane");
        EXPECT_TRUE(fs::is_directory(temp / "home" / ".local" / "share" / "korvane"));
    }
    {
        EnvVar xdg("XDG_DATA_HOME", (temp / "xdg").c_str());
        // An explicitly set path wins over XDG_DATA_HOME, is used as it stands with no program
        // folder added, and has its missing parents created.
        Application::SetPersistentDataPath(temp / "switch" / "deep");
        EXPECT_EQ(Application::persistentDataPath(), temp / "switch" / "deep");
        EXPECT_TRUE(fs::is_directory(temp / "switch" / "deep"));
        // An empty path takes the switch off, so the environment decides again.
        Application::SetPersistentDataPath({});
        EXPECT_EQ(Application::persistentDataPath(), temp / "xdg" / "korvane");
    }
    {
        // A file where the folder should be: logged once, the path is still the answer.
        EnvVar xdg("XDG_DATA_HOME", (temp / "blocked").c_str());
        // With a plain file at "blocked", the folder "blocked/korvane" cannot be created.
        ASSERT_TRUE(Files::WriteAtomic(temp / "blocked", "a file"));
        LogCapture log;
        EXPECT_EQ(Application::persistentDataPath(), temp / "blocked" / "korvane");
        EXPECT_EQ(Application::persistentDataPath(), temp / "blocked" / "korvane");
        EXPECT_EQ(log.entries().size(), 1u);
    }
}

TEST(Application, FocusAndQuitGoThroughTheEngine) {
    EXPECT_TRUE(Application::isFocused());
    Application::Quit();  // no engine: nothing to stop, and no crash
    {
        Engine engine;
        // The event is only queued here; isFocused is checked after Frame has processed it.
        engine.PushEvent(PlatformEvent::Focus(false));
        engine.Frame(1.0 / 60);
        EXPECT_FALSE(Application::isFocused());
        engine.PushEvent(PlatformEvent::Focus(true));
        engine.Frame(1.0 / 60);
        EXPECT_TRUE(Application::isFocused());

        EXPECT_FALSE(engine.quitRequested());
        // The same static call as before, but now an engine is alive and its quitRequested turns
        // true. The engine's scope ends with the block.
        Application::Quit();
        EXPECT_TRUE(engine.quitRequested());
    }
}

TEST_F(Opener, WebMailAndStoreAddressesPassAsOneArgument) {
    const char* good[] = {
        "https://play.google.com/store/apps/details?id=com.korvane.game&hl=en",
        "http://example.com",
        "HTTPS://EXAMPLE.COM/a%20b#top",
        "https://en.wikipedia.org/wiki/Ricochet_(film)",
        "https://user@example.com:8080/p/*!+,=~",
        "mailto:support@example.com?subject=Hello%20there",
        "market://details?id=com.korvane.game",
        "itms-apps://itunes.apple.com/app/id123456789",
    };
    for (const char* url : good) {
        // A new capture for each address, so that a logged line is blamed on the right one.
        LogCapture log;
        EXPECT_TRUE(Application::OpenURL(url)) << url;
        EXPECT_TRUE(log.entries().empty()) << url;
    }
    const auto& calls = Application::recordedOpenerCalls();
    ASSERT_EQ(calls.size(), std::size(good));
    // The recorded command is the program's name and the address as a single element, byte for
    // byte: upper case stays, %20 is not decoded, and & or parentheses need no quoting.
    for (size_t i = 0; i < calls.size(); ++i) EXPECT_EQ(calls[i], (std::vector<std::string>{"xdg-open", good[i]}));
}

TEST_F(Opener, OtherSchemesAndShellCharactersAreRefused) {
    const std::string refused[] = {
        "file:///etc/passwd",
        "FILE:///etc/passwd",
        "javascript:alert(1)",
        "ftp://example.com/",
        "https://example.com/;reboot",
        "https://example.com/$(reboot)",
        "https://example.com/`id`",
        "https://example.com/a|b",
        "https://example.com/a>b",
        "https://example.com/'quoted'",
        "https://example.com/\"quoted\"",
        "https://example.com/back\\slash",
        "https://example.com/a b",
        "https://example.com/\nsecond line",
        std::string("https://example.com/\0tail", 25),
        "https://example.com/\xc3\xa9",
        "https://example.com/%zz",
        "https://example.com/%4",
        "-https://example.com",
        "--help",
        "https://",
        "https:///no-host",
        "http:example.com",
        "mailto:",
        "example.com",
        "",
        "https://example.com/" + std::string(9000, 'a'),
    };
    for (const std::string& url : refused) {
        LogCapture log;
        EXPECT_FALSE(Application::OpenURL(url)) << url;
        // Must stop the test on a mismatch, since the next lines read entry 0.
        ASSERT_EQ(log.entries().size(), 1u) << url;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_EQ(log.entries()[0].text.rfind("OpenURL: refused", 0), 0u) << url;
        EXPECT_EQ(log.entries()[0].text.find('\n'), std::string::npos) << url;  // the log line stays one line
    }
    // Recording was on throughout, so an empty list shows that no refused address got as far as
    // the opener.
    EXPECT_TRUE(Application::recordedOpenerCalls().empty());
}

TEST_F(Opener, TheRealOpenerReceivesTheAddressUntouched) {
    // Undoes SetUp's recording, so that OpenURL starts a real process.
    Application::RecordOpenedURLsForTests(false);
    TempFolder temp;
    // An opener that writes down how many arguments it got and what they were.
    const fs::path script = temp / "opener.sh";
    const fs::path out = temp / "args.txt";
    // The script writes its argument count, then each argument on its own line. An address split
    // in two would show as a count of 2, and one altered on the way as different text.
    ASSERT_TRUE(Files::WriteAtomic(script, "#!/bin/sh\n{ echo \"$#\"; printf '%s\\n' \"$@\"; } > '" + out.string() + "'\n"));
    ::chmod(script.c_str(), 0755);
    Application::SetURLOpener(script.string());

    // Holds ?, &, parentheses, * and #, which a shell would expand, split at or choke on if one
    // handled the line.
    const std::string url = "https://example.com/?a=1&b=(2)*#x";
    ASSERT_TRUE(Application::OpenURL(url));
    // The opener runs as a separate process, so its output file can be read only after this wait.
    Application::WaitForOpeners();
    EXPECT_EQ(Files::ReadAll(out), "1\n" + url + "\n");

    LogCapture log;
    // A program that does not exist makes OpenURL itself return false, with one log entry, rather
    // than fail unseen in the background.
    Application::SetURLOpener((temp / "no-such-opener").string());
    EXPECT_FALSE(Application::OpenURL(url));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].text.rfind("OpenURL: cannot start", 0), 0u);
}
