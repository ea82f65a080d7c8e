// The preference store on real files: hostile keys and values across a restart, kinds kept apart,
// changes on disk at once, unreadable files set aside, a crash's leftovers, failed writes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
class Prefs : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(folder.path().empty());
        Application::SetPersistentDataPath(folder.path());  // nothing here may touch the real data folder
        PlayerPrefs::Open(folder.path());
    }
    void TearDown() override {
        Files::SimulateWriteFailure(false);
        PlayerPrefs::Close();
        Application::SetPersistentDataPath({});
    }
    // A restart: the store forgets everything and reads the file again.
    void Restart() {
        PlayerPrefs::Close();
        PlayerPrefs::Open(folder.path());
    }
    fs::path file() const { return folder / "prefs.json"; }
    void WriteRaw(const fs::path& path, const std::string& bytes) { ASSERT_TRUE(Files::WriteAtomic(path, bytes)); }

    TempFolder folder;
};

std::string Bytes(const char* s, size_t n) { return std::string(s, n); }
}  // namespace

TEST_F(Prefs, HostileKeysAndValuesSurviveARestart) {
    const std::vector<std::string> texts = {
        "",
        "plain",
        "quote\" and 'apostrophe'",
        "back\\slash \\u0041 not an escape",
        "new\nline\r\ttab",
        Bytes("nul\0byte\0", 9),
        "{\"looks\": [\"like\", \"json\"]}",
        "кириллица, 日本語, emoji \xF0\x9F\x99\x82",
        std::string(100'000, 'x') + "end",
        "\x01\x1f\x7f control bytes",
    };
    for (size_t i = 0; i < texts.size(); ++i) {
        // Each text serves as a key (holding its index) and as a value under a plain key.
        ASSERT_TRUE(PlayerPrefs::SetInt(texts[i], static_cast<int>(i))) << i;
        ASSERT_TRUE(PlayerPrefs::SetString("value" + std::to_string(i), texts[i])) << i;
    }
    const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
    for (int v : ints) PlayerPrefs::SetInt("int" + std::to_string(v), v);
    const float floats[] = {0.1f, -0.0f, 1e-45f, std::numeric_limits<float>::max(), -3.5f,
                            std::numeric_limits<float>::infinity(), -std::numeric_limits<float>::infinity()};
    for (size_t i = 0; i < std::size(floats); ++i) PlayerPrefs::SetFloat("float" + std::to_string(i), floats[i]);
    PlayerPrefs::SetFloat("nan", std::numeric_limits<float>::quiet_NaN());

    Restart();
    for (size_t i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(PlayerPrefs::GetInt(texts[i], -99), static_cast<int>(i)) << i;
        EXPECT_EQ(PlayerPrefs::GetString("value" + std::to_string(i), "missing"), texts[i]) << i;
    }
    for (int v : ints) EXPECT_EQ(PlayerPrefs::GetInt("int" + std::to_string(v), 7), v);
    for (size_t i = 0; i < std::size(floats); ++i) {
        const float f = PlayerPrefs::GetFloat("float" + std::to_string(i), 7);
        EXPECT_EQ(f, floats[i]) << i;
        EXPECT_EQ(std::signbit(f), std::signbit(floats[i])) << i;
    }
    EXPECT_TRUE(std::isnan(PlayerPrefs::GetFloat("nan", 0)));
}

TEST_F(Prefs, TextThatIsNotUtf8IsRefused) {
    LogCapture log;
    EXPECT_FALSE(PlayerPrefs::SetString("key", "\xff"));
    EXPECT_FALSE(PlayerPrefs::SetInt("\xc0\xaf", 1));              // overlong '/'
    EXPECT_FALSE(PlayerPrefs::SetString("key", "\xed\xa0\x80"));   // a lone surrogate
    EXPECT_FALSE(PlayerPrefs::SetString("key", "cut \xe2\x82"));   // half a character
    EXPECT_EQ(log.entries().size(), 4u);
    EXPECT_FALSE(PlayerPrefs::HasKey("key"));
    EXPECT_FALSE(PlayerPrefs::HasKey("\xc0\xaf"));
}

TEST_F(Prefs, EachKeyHoldsOneKindAndOtherKindsReadAsTheDefault) {
    PlayerPrefs::SetString("a", "5");
    PlayerPrefs::SetInt("b", 3);
    PlayerPrefs::SetFloat("c", 0.5f);
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 7);
    EXPECT_EQ(PlayerPrefs::GetFloat("a", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetFloat("b", 1.5f), 1.5f);
    EXPECT_EQ(PlayerPrefs::GetString("b", "x"), "x");
    EXPECT_EQ(PlayerPrefs::GetInt("c", 9), 9);
    EXPECT_EQ(PlayerPrefs::GetInt("missing"), 0);
    EXPECT_EQ(PlayerPrefs::GetString("missing"), "");
    EXPECT_TRUE(PlayerPrefs::HasKey("a"));

    PlayerPrefs::SetInt("a", 2);  // replaces the string
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("a", 7), 2);
    EXPECT_EQ(PlayerPrefs::GetString("a", "gone"), "gone");
}

TEST_F(Prefs, EveryChangeReachesTheDiskInOrder) {
    PlayerPrefs::SetInt("Music", 1);
    PlayerPrefs::SetString("OrderPistols", "0,3,1,");
    PlayerPrefs::SetString("drop", "me");
    PlayerPrefs::DeleteKey("drop");

    // The file as a crash would leave it once the writer thread is done, read by a second store without
    // a Close in between.
    ASSERT_TRUE(Files::FinishWrites());
    TempFolder copy;
    fs::copy_file(file(), copy / "prefs.json");
    PlayerPrefs::Open(copy.path());
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("OrderPistols"), "0,3,1,");
    EXPECT_FALSE(PlayerPrefs::HasKey("drop"));

    // The file is plain JSON, one section per kind.
    PlayerPrefs::SetFloat("volume", 0.5f);
    EXPECT_EQ(nlohmann::json::parse(*Files::ReadAll(copy / "prefs.json")),
              nlohmann::json::parse(R"({"int": {"Music": 1}, "float": {"volume": 0.5},
                                        "string": {"OrderPistols": "0,3,1,"}})"));

    PlayerPrefs::DeleteAll();
    Restart();  // back on the first folder, which still holds its own values
    EXPECT_EQ(PlayerPrefs::GetInt("Music"), 1);
    PlayerPrefs::Open(copy.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("Music"));
    EXPECT_FALSE(PlayerPrefs::HasKey("volume"));
}

TEST_F(Prefs, UnreadableFileIsSetAsideNeverOverwrittenAndTheStoreStartsEmpty) {
    const std::vector<std::string> broken = {
        "",                                           // left empty
        "{\"int\": {\"Music\": 1",                    // cut short
        "not json at all",
        "[1, 2, 3]",
        "{\"int\": {\"a\": \"text\"}}",               // a value of the wrong kind
        "{\"int\": {\"a\": 4294967296}}",             // beyond 32 bits
        "{\"int\": {\"a\": 1.5}}",
        "{\"float\": {\"a\": 1e300}}",
        "{\"int\": [1]}",
        "{\"int\": {\"a\": 1}, \"string\": {\"a\": \"b\"}}",  // one key in two kinds
        "{\"string\": {\"a\": \"\xff\"}}",            // not UTF-8
        std::string(100'000, '[') ,                   // deep nesting
    };
    for (size_t i = 0; i < broken.size(); ++i) {
        PlayerPrefs::Close();
        fs::remove_all(folder.path());
        fs::create_directories(folder.path());
        WriteRaw(file(), broken[i]);

        LogCapture log;
        PlayerPrefs::Open(folder.path());
        ASSERT_EQ(log.entries().size(), 1u) << i;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error) << i;
        EXPECT_NE(log.entries()[0].text.find("PlayerPrefs: cannot read"), std::string::npos) << i;
        EXPECT_FALSE(PlayerPrefs::HasKey("a")) << i;
        EXPECT_FALSE(PlayerPrefs::HasKey("Music")) << i;

        // The new store writes a new file; the set-aside one keeps its bytes.
        EXPECT_TRUE(PlayerPrefs::SetInt("fresh", 1)) << i;
        EXPECT_EQ(Files::ReadAll(folder / "prefs.json.bad-1"), broken[i]) << i;
        Restart();
        EXPECT_EQ(PlayerPrefs::GetInt("fresh"), 1) << i;
    }

    // A second broken file goes beside the first, which stays as it was.
    PlayerPrefs::Close();
    WriteRaw(file(), "garbage two");
    {
        LogCapture log;
        PlayerPrefs::Open(folder.path());
    }
    EXPECT_EQ(Files::ReadAll(folder / "prefs.json.bad-1"), broken.back());
    EXPECT_EQ(Files::ReadAll(folder / "prefs.json.bad-2"), "garbage two");
}

TEST_F(Prefs, HalfWrittenTemporaryFileFromACrashIsIgnored) {
    PlayerPrefs::SetInt("level", 12);
    PlayerPrefs::Close();
    // A crash during a write leaves the temporary file beside the good one.
    WriteRaw(folder / "prefs.json.tmp", "{\"int\": {\"level\": 9");

    LogCapture log;
    PlayerPrefs::Open(folder.path());
    EXPECT_TRUE(log.entries().empty());
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 12);
    EXPECT_TRUE(PlayerPrefs::SetInt("level", 13));
    ASSERT_TRUE(Files::FinishWrites());
    EXPECT_FALSE(fs::exists(folder / "prefs.json.tmp"));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("level"), 13);
}

TEST_F(Prefs, FailedWriteKeepsTheValueLogsOnceAndIsRetried) {
    PlayerPrefs::SetInt("kept", 1);
    Files::SimulateWriteFailure(true);
    {
        LogCapture log;
        // Stored and queued; the writer thread finds the full disk, which Save reports.
        EXPECT_TRUE(PlayerPrefs::SetInt("a", 1));
        EXPECT_TRUE(PlayerPrefs::SetString("b", "two"));
        EXPECT_FALSE(PlayerPrefs::Save());
        EXPECT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);  // still in the store
    }
    Files::SimulateWriteFailure(false);
    EXPECT_TRUE(PlayerPrefs::Save());
    Restart();
    EXPECT_EQ(PlayerPrefs::GetInt("kept"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("a"), 1);
    EXPECT_EQ(PlayerPrefs::GetString("b"), "two");
}

TEST_F(Prefs, OpensItselfFromTheDataFolder) {
    TempFolder other;
    Application::SetPersistentDataPath(other.path());
    EXPECT_FALSE(PlayerPrefs::IsOpen());
    PlayerPrefs::SetInt("here", 1);
    EXPECT_EQ(PlayerPrefs::filePath(), other / "prefs.json");
    ASSERT_TRUE(Files::FinishWrites());
    EXPECT_TRUE(fs::exists(other / "prefs.json"));

    Application::SetPersistentDataPath(folder.path());
    EXPECT_FALSE(PlayerPrefs::HasKey("here"));
    Application::SetPersistentDataPath(other.path());
    EXPECT_EQ(PlayerPrefs::GetInt("here"), 1);
}

TEST_F(Prefs, AnOversizedFileIsSetAsideUnreadAndAStoreThatWouldOutgrowItIsRefused) {
    PlayerPrefs::Close();
    // One byte past the bound, and valid JSON, so only its size sends it aside.
    const std::string huge = "{\"string\": {\"k\": \"" + std::string(PlayerPrefs::kMaxFileBytes, 'x') + "\"}}";
    WriteRaw(file(), huge);
    {
        LogCapture log;
        PlayerPrefs::Open(folder.path());
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_NE(log.entries()[0].text.find("more than"), std::string::npos) << log.entries()[0].text;
    }
    EXPECT_FALSE(PlayerPrefs::HasKey("k"));
    EXPECT_EQ(Files::ReadAll(folder / "prefs.json.bad-1"), huge);

    PlayerPrefs::SetString("small", "kept");
    {
        LogCapture log;
        EXPECT_FALSE(PlayerPrefs::SetString("small", std::string(PlayerPrefs::kMaxFileBytes, 'y')));
        EXPECT_FALSE(PlayerPrefs::SetString("new", std::string(PlayerPrefs::kMaxFileBytes, 'y')));
        EXPECT_EQ(log.entries().size(), 2u);
    }
    EXPECT_EQ(PlayerPrefs::GetString("small"), "kept");
    EXPECT_FALSE(PlayerPrefs::HasKey("new"));
    Restart();
    EXPECT_EQ(PlayerPrefs::GetString("small"), "kept");
}
