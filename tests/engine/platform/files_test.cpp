// Replacing the player's files on real disk: every failing step of a replacement leaves a good copy, a
// folder that cannot be flushed is reported, and the writer thread writes in order and loses nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "TempFolder.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {
std::string Get(const fs::path& p) { return Files::ReadAll(p).value_or("<missing>"); }

class FilesTest : public ::testing::Test {
protected:
    void TearDown() override { Files::SimulateFailure(Files::FailingStep::None); }
    fs::path file() const { return folder / "GameData.bin"; }
    fs::path bak() const { return folder / "GameData.bin.bak"; }
    TempFolder folder;
};
}  // namespace

TEST_F(FilesTest, AReplacementThatFailsAtAnyStepLeavesTheFileAndAGoodBackup) {
    using Step = Files::FailingStep;
    const struct {
        Step step;
        const char* backupAfter;  // the previous copy: the older one, or the file being replaced
    } cases[] = {{Step::Write, "older"}, {Step::Backup, "older"}, {Step::Rename, "current"}};
    for (const auto& c : cases) {
        ASSERT_TRUE(Files::WriteAtomic(file(), "older"));
        ASSERT_TRUE(Files::WriteAtomic(file(), "current", true));
        ASSERT_EQ(Get(bak()), "older");
        Files::SimulateFailure(c.step);
        EXPECT_FALSE(Files::WriteAtomic(file(), "new", true)) << static_cast<int>(c.step);
        Files::SimulateFailure(Step::None);
        EXPECT_EQ(Get(file()), "current") << static_cast<int>(c.step);
        EXPECT_EQ(Get(bak()), c.backupAfter) << static_cast<int>(c.step);
        EXPECT_FALSE(fs::exists(folder / "GameData.bin.tmp"));
        EXPECT_FALSE(fs::exists(folder / "GameData.bin.bak.tmp"));
    }
    ASSERT_TRUE(Files::WriteAtomic(file(), "new", true));
    EXPECT_EQ(Get(file()), "new");
    EXPECT_EQ(Get(bak()), "current");
}

TEST_F(FilesTest, AFolderThatCannotBeFlushedIsReportedNotTakenForSuccess) {
    ASSERT_TRUE(Files::WriteAtomic(file(), "current"));
    Files::SimulateFailure(Files::FailingStep::FolderSync);
    LogCapture log;
    EXPECT_FALSE(Files::WriteAtomic(file(), "new", true));
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_NE(log.entries()[0].text.find("could not be flushed"), std::string::npos) << log.entries()[0].text;
    EXPECT_EQ(Get(file()), "new");  // in place, but not known to be durable
}

TEST_F(FilesTest, TheWriterThreadWritesInOrderAndAReadSeesTheLastWrite) {
    ASSERT_TRUE(Files::WriteAtomic(file(), "first"));
    for (int i = 0; i < 50; ++i) {
        Files::WriteLater(file(), "save " + std::to_string(i), true, "cannot write the save");
        Files::WriteLater(folder / "prefs.json", "prefs " + std::to_string(i), false, "cannot write the prefs");
    }
    // A read waits for the queued writes of its file.
    EXPECT_EQ(Get(file()), "save 49");
    EXPECT_EQ(Get(folder / "prefs.json"), "prefs 49");
    EXPECT_TRUE(Files::FinishWrites());
    EXPECT_NE(Get(bak()), "<missing>");  // the file each write replaced was kept
    EXPECT_FALSE(fs::exists(folder / "GameData.bin.tmp"));
}

TEST_F(FilesTest, TheWriterThreadReportsAFailureOnceOnTheCallersThreadAndRecovers) {
    ASSERT_TRUE(Files::WriteAtomic(file(), "good"));
    Files::SimulateFailure(Files::FailingStep::Write);
    {
        LogCapture log;
        Files::WriteLater(file(), "lost 1", true, "cannot write the save");
        EXPECT_FALSE(Files::FinishWrites());
        Files::WriteLater(file(), "lost 2", true, "cannot write the save");
        EXPECT_FALSE(Files::FinishWrites());
        EXPECT_TRUE(Files::LastWriteFailed(file()));
        ASSERT_EQ(log.entries().size(), 1u);
        EXPECT_EQ(log.entries()[0].text, "cannot write the save (the disk is full)");
    }
    EXPECT_EQ(Get(file()), "good");
    Files::SimulateFailure(Files::FailingStep::None);
    Files::WriteLater(file(), "saved", true, "cannot write the save");
    EXPECT_TRUE(Files::FinishWrites());
    EXPECT_FALSE(Files::LastWriteFailed(file()));
    EXPECT_EQ(Get(file()), "saved");
}

// Without hard links the writer copies the file it replaces into the backup; that copy must not wait for
// the writer's own queue (it did, and the writer hung on its second save of a file: the browser's case).
TEST_F(FilesTest, TheWriterThreadKeepsTheBackupInAFolderWithoutHardLinks) {
    Files::SimulateFailure(Files::FailingStep::HardLink);
    for (int i = 0; i < 3; ++i) Files::WriteAtomic(file(), "direct " + std::to_string(i), true);
    EXPECT_EQ(Get(file()), "direct 2");
    EXPECT_EQ(Get(bak()), "direct 1");
    Files::WriteLater(file(), "later 1", true, "cannot write the save");
    EXPECT_TRUE(Files::FinishWrites());
    Files::WriteLater(file(), "later 2", true, "cannot write the save");
    EXPECT_EQ(Get(file()), "later 2");
    EXPECT_EQ(Get(bak()), "later 1");
    EXPECT_TRUE(Files::FinishWrites());
    EXPECT_FALSE(fs::exists(folder / "GameData.bin.bak.tmp"));
}
