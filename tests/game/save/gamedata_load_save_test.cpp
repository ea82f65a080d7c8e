// The save file on disk: first launch, unreadable files set aside (never over an earlier one),
// the backup taken when the file is lost, and a failed write that leaves the last good file.
#include <gtest/gtest.h>

#include <fstream>

#include "SaveTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "game/core/GameDataFile.h"

namespace fs = std::filesystem;
using GameDataFile::LoadOutcome;
using savetest::FullRecord;

namespace {

// The temporary stream is destroyed at the end of the statement, so the bytes are flushed and the
// file closed before the next line runs. Opening it replaces what the file held, and binary mode
// keeps the bytes as given.
void Put(const fs::path& p, const std::string& bytes) { std::ofstream(p, std::ios::binary) << bytes; }
std::string Get(const fs::path& p) { return engine::Files::ReadAll(p).value_or("<missing>"); }

// The level must match as well as the text: the same words logged as a warning do not count.
bool LoggedError(const engine::LogCapture& log, std::string_view part) {
    for (const auto& e : log.entries())
        if (e.level == engine::LogLevel::Error && e.text.find(part) != std::string::npos) return true;
    return false;
}

// GoogleTest builds a new fixture for each test, so no test sees another's files or log entries.
// `dir` must stay declared before `file` and `bak`, whose initializers use it. Both are just paths
// until a test writes them.
class SaveFile : public ::testing::Test {
protected:
    savetest::TempDir dir;
    fs::path file = dir / "GameData.bin";
    fs::path bak = dir / "GameData.bin.bak";
    engine::LogCapture log;
};

}  // namespace

TEST_F(SaveFile, NoFileIsAFirstLaunch) {
    auto r = GameDataFile::Load(file);
    EXPECT_EQ(r.outcome, LoadOutcome::Missing);
    EXPECT_TRUE(r.data == GameData{});
    // Looking for a save must leave nothing behind, neither an empty file nor a set-aside one.
    EXPECT_TRUE(fs::is_empty(dir.path()));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveFile, SavedRecordLoadsAndThePreviousIsKept) {
    GameData first = GameData::CreateNew("0.1.0", 638500000000000000, false);
    GameData second = FullRecord();
    ASSERT_TRUE(GameDataFile::Save(file, first));
    // The first save had no earlier file to keep, so a backup here would be a copy of nothing.
    EXPECT_FALSE(fs::exists(bak));
    ASSERT_TRUE(GameDataFile::Save(file, second));
    auto r = GameDataFile::Load(file);
    EXPECT_EQ(r.outcome, LoadOutcome::Loaded);
    EXPECT_TRUE(r.data == second);
    // Compared as bytes, so the backup has to be exactly the file that the first save wrote.
    EXPECT_EQ(Get(bak), GameDataFile::Write(first));
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SaveFile, AnUnreadableFileIsSetAsideAndTheGameStartsFresh) {
    std::string good = GameDataFile::Write(FullRecord());
    std::string otherRoot = good;
    // The new name is also 8 characters long, so the length in front of it and the position of all
    // that follows stay right. What differs is the name alone.
    otherRoot.replace(otherRoot.find("GameData"), 8, "GameDatb");
    using RT = engine::nrbf::RecordType;
    savetest::Bytes deep;  // an object holding an object holding ... a hundred thousand deep
    // The root has the expected class name and one member of type Object, so the nesting is what
    // gets this stream refused, not the name.
    deep.header(1).rec(RT::SystemClassWithMembersAndTypes).i32(1).str("GameData").i32(1).str("v").u8(2);
    // Each record reuses the class of object 1 and stands as the member `v` of the one before it,
    // with ids -1, -2, -3 and so on.
    for (int i = 0; i < 100000; ++i) deep.rec(RT::ClassWithId).i32(-1 - i).i32(1);
    savetest::Bytes dangling;  // a reference to an object the stream never defines
    dangling.header(1)
        .rec(RT::SystemClassWithMembersAndTypes)
        .i32(1)
        .str("GameData")
        .i32(1)
        .str("v")
        .u8(2)
        .rec(RT::MemberReference)
        .i32(2)
        .end();
    // The damaged variants are made from copies, so `good` stays whole for the next one. Replacing
    // the byte at offset 200 needs a record at least that long, since std::string::replace throws
    // when the position is past the end.
    const std::pair<const char*, std::string> cases[] = {
        {"empty", ""},
        {"nested too deep", deep.s},
        {"dangling reference", dangling.s},
        {"cut short", good.substr(0, good.size() / 2)},
        {"garbage",
         "\x7F"
         "ELF and then some"},
        {"one byte changed", std::string(good).replace(200, 1, "\xEE")},
        {"root not a GameData", otherRoot},
    };
    for (const auto& [name, bytes] : cases) {
        // A directory of its own gives each case the number 1 for its set-aside file, whatever the
        // cases before it left.
        savetest::TempDir d;
        fs::path f = d / "GameData.bin";
        Put(f, bytes);
        // A capture per case keeps an error logged for an earlier one from satisfying the check
        // below.
        engine::LogCapture caseLog;
        auto r = GameDataFile::Load(f);
        EXPECT_EQ(r.outcome, LoadOutcome::Unreadable) << name;
        EXPECT_TRUE(r.data == GameData{}) << name;
        EXPECT_FALSE(fs::exists(f)) << name;
        EXPECT_EQ(Get(d / "GameData.bin.bad-1"), bytes) << name;
        EXPECT_TRUE(LoggedError(caseLog, "set aside as " + (d / "GameData.bin.bad-1").string())) << name;
    }
}

TEST_F(SaveFile, SetAsideNeverOverwritesAnEarlierOne) {
    // Number 1 is taken before the first load, so the two bad files must go to 2 and 3.
    Put(dir / "GameData.bin.bad-1", "first bad");
    Put(file, "second bad");
    EXPECT_EQ(GameDataFile::Load(file).outcome, LoadOutcome::Unreadable);
    // The load above moved the file away, so this creates it anew.
    Put(file, "third bad");
    EXPECT_EQ(GameDataFile::Load(file).outcome, LoadOutcome::Unreadable);
    EXPECT_EQ(Get(dir / "GameData.bin.bad-1"), "first bad");
    EXPECT_EQ(Get(dir / "GameData.bin.bad-2"), "second bad");
    EXPECT_EQ(Get(dir / "GameData.bin.bad-3"), "third bad");
}

TEST_F(SaveFile, AnUnreadableFileFallsBackOnItsBackup) {
    GameData older = FullRecord();
    // The changed gold marks the older record, so the check below can tell which of the two came
    // back.
    older.gold = 42;
    ASSERT_TRUE(GameDataFile::Save(file, older));
    ASSERT_TRUE(GameDataFile::Save(file, FullRecord()));
    Put(file, "");  // lost in a way the atomic write cannot prevent (the disk, a person)
    auto r = GameDataFile::Load(file);
    EXPECT_EQ(r.outcome, LoadOutcome::Restored);
    EXPECT_TRUE(r.data == older);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Save file restored from " + bak.string()));
    // An empty result, not "<missing>", shows that even a file of no bytes was set aside.
    EXPECT_EQ(Get(dir / "GameData.bin.bad-1"), "");
    // Saving the restored record writes the file again and leaves the backup as it was.
    ASSERT_TRUE(GameDataFile::Save(file, r.data));
    EXPECT_EQ(GameDataFile::Load(file).outcome, LoadOutcome::Loaded);
    EXPECT_EQ(Get(bak), GameDataFile::Write(older));
}

TEST_F(SaveFile, ABackupWithoutItsFileIsRestored) {
    // Left by a run that set the file aside and could not save again.
    GameData older = FullRecord();
    // Written straight to the backup's path, so that the main file has never existed in this test.
    ASSERT_TRUE(engine::Files::WriteAtomic(bak, GameDataFile::Write(older)));
    auto r = GameDataFile::Load(file);
    EXPECT_EQ(r.outcome, LoadOutcome::Restored);
    EXPECT_TRUE(r.data == older);
}

TEST_F(SaveFile, WhenFileAndBackupAreUnreadableBothAreSetAside) {
    Put(file, "bad");
    Put(bak, "also bad");
    auto r = GameDataFile::Load(file);
    EXPECT_EQ(r.outcome, LoadOutcome::Unreadable);
    EXPECT_EQ(Get(dir / "GameData.bin.bad-1"), "bad");
    // The backup is set aside under its own name, with numbering apart from the main file's.
    EXPECT_EQ(Get(dir / "GameData.bin.bak.bad-1"), "also bad");
    EXPECT_FALSE(fs::exists(bak));
}

TEST_F(SaveFile, AFileTooLargeForASaveIsNotRead) {
    // One byte over the limit. Zeros would be unreadable at any size, so the logged message is
    // what proves that the size was the reason.
    Put(file, std::string(GameDataFile::kMaxFileBytes + 1, '\0'));
    EXPECT_EQ(GameDataFile::Load(file).outcome, LoadOutcome::Unreadable);
    EXPECT_TRUE(LoggedError(log, "more than a save can have"));
    EXPECT_TRUE(fs::exists(dir / "GameData.bin.bad-1"));
}

TEST_F(SaveFile, AFailedWriteKeepsTheLastGoodFile) {
    GameData good = FullRecord();
    ASSERT_TRUE(GameDataFile::Save(file, good));
    // The second save creates the backup. Without it, `backup` would be "<missing>" and the
    // comparison below would prove nothing.
    ASSERT_TRUE(GameDataFile::Save(file, good));
    std::string before = Get(file), backup = Get(bak);
    GameData changed = good;
    changed.gold = 1;
    engine::Files::SimulateWriteFailure(true);
    bool saved = GameDataFile::Save(file, changed);
    // Switched off before the first check, so that nothing after this point, the final load
    // included, runs with failing writes.
    engine::Files::SimulateWriteFailure(false);
    EXPECT_FALSE(saved);
    EXPECT_TRUE(LoggedError(log, "could not be written"));
    EXPECT_EQ(Get(file), before);
    EXPECT_EQ(Get(bak), backup);
    EXPECT_FALSE(fs::exists(dir / "GameData.bin.tmp"));
    EXPECT_TRUE(GameDataFile::Load(file).data == good);
}

TEST_F(SaveFile, ARecordThatWouldNotReadBackIsNotWritten) {
    ASSERT_TRUE(GameDataFile::Save(file, FullRecord()));
    std::string before = Get(file);
    GameData huge = FullRecord();
    // The refusal has to come before the file is touched: the earlier record's bytes are compared
    // below.
    huge.gameResults->resize(70000);  // past what a save may hold
    EXPECT_FALSE(GameDataFile::Save(file, huge));
    EXPECT_TRUE(LoggedError(log, "would not read back"));
    EXPECT_EQ(Get(file), before);
}
