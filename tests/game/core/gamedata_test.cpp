// The save record's manager: first launch, loading, repair against the catalogues, the challenge
// results, unreadable saves and failed writes.
#include <functional>
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/DateTime.h"
#include "game/core/GameDataFile.h"
#include "game/core/WeaponPref.h"
#include "game/levelflow/GameplayController.h"

using engine::LogLevel;
using engine::PlayerPrefs;

namespace {
// Picks the record manager's lines out of the log in their order, so a test can compare the whole
// sequence and notice an extra save or a lacking one.
std::vector<std::string> SaveLines(const engine::LogCapture& log) {
    std::vector<std::string> lines;
    // Searching backwards from position 0 can match just at the start of the text, which makes
    // this a prefix test. The first login line lacks the prefix and is matched in full.
    for (const engine::LogEntry& e : log.entries())
        if (e.text.rfind("GameDataManager", 0) == 0 || e.text == "First login") lines.push_back(e.text);
    return lines;
}
}  // namespace

using GameDataTest = GameSceneFixture;

TEST_F(GameDataTest, FirstLaunchCreatesTheRecordWritesItAtOnceAndSetsUpThePreferences) {
    Boot();
    // The order matters: the record is created, then written to disk, and the first login follows
    // once both are done.
    EXPECT_EQ(SaveLines(*log), (std::vector<std::string>{"GameDataManager Creating", "GameDataManager Done",
                                                         "GameDataManager Saving", "GameDataManager Done",
                                                         "First login"}));
    EXPECT_TRUE(GameDataManager::instance->isFirstOpen);
    EXPECT_EQ(GameDataManager::gameDataDirectory, folder.string() + "/GameData.bin");

    const GameData& d = Data();
    EXPECT_EQ(d.version, engine::Application::version());
    // The moment of creation is kept in two parts, the calendar day and the time of day, here 20
    // hours. The expected values depend on the test clock standing at that moment.
    EXPECT_EQ(d.dateTicks, engine::DateTime(2026, 3, 14).Ticks());
    EXPECT_EQ(d.timeTicks, engine::TimeSpan(20, 0, 0).Ticks());
    EXPECT_EQ(d.gold, 500);
    EXPECT_EQ(d.levelIndex, 0);
    EXPECT_TRUE(d.musicOn);
    EXPECT_TRUE(d.sfxOn);
    EXPECT_FALSE(d.vibrationOn);
    EXPECT_TRUE(d.haveAds);
    EXPECT_TRUE(d.isFirstRewardNewSkin);
    EXPECT_EQ(d.currentCheckPointIndex, -1);
    // The missions are absent, which is not the same as an empty list. The result lists below do
    // exist and hold one zero for each level of their catalogue, 45 and 40.
    EXPECT_FALSE(d.dailyMissions.has_value());
    EXPECT_EQ(d.gameResults, std::vector<int32_t>(45, 0));
    EXPECT_EQ(d.gameResults_Ricolet, std::vector<int32_t>(40, 0));

    // Written at once, before any level.
    GameDataFile::LoadResult onDisk = GameDataFile::Load(SavePath());
    ASSERT_EQ(onDisk.outcome, GameDataFile::LoadOutcome::Loaded);
    EXPECT_EQ(onDisk.data.gold, 500);
    EXPECT_EQ(onDisk.data.version, d.version);

    EXPECT_EQ(PlayerPrefs::GetString("version"), engine::Application::version());
    // The fallback values in these checks differ from the expected ones, 0 where 1 is wanted and
    // -1 where 0 is wanted, so a key that was never written can't pass.
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLogin", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockPistols0", 0), 1);
    // The order lists put a comma after each id, the last one included; a single owned item reads
    // as "0,".
    EXPECT_EQ(PlayerPrefs::GetString("OrderPistols"), "0,");
    EXPECT_TRUE(PlayerPrefs::HasKey("CurrentLevelWeapon"));
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelWeapon", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWeaponPistols", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockSkin0", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetString("OrderSkin"), "0,");
    EXPECT_EQ(PlayerPrefs::GetInt("TotalSkinUnlock", 0), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentSkin", -1), 0);
}

TEST_F(GameDataTest, TheNextLaunchLoadsTheSaveAndRunsNoFirstLogin) {
    Boot();
    Data().levelIndex = 12;
    Data().highestLevelIndex = 14;
    ASSERT_TRUE(GameDataManager::instance->SaveGameData());
    Restart();
    // Cleared between the two restarts, so the lines compared next belong to the second launch
    // alone. The indices checked after it have come through both.
    log->Clear();
    Restart();
    EXPECT_EQ(SaveLines(*log), (std::vector<std::string>{"GameDataManager Loading", "GameDataManager Done"}));
    EXPECT_FALSE(GameDataManager::instance->isFirstOpen);
    EXPECT_EQ(Data().levelIndex, 12);
    // The current index 12 lies below the highest index 14, so the level counts as a replay.
    EXPECT_TRUE(GameDataManager::IsRestartLevel());
    EXPECT_EQ(PlayerPrefs::GetString("OrderPistols"), "0,");
}

TEST_F(GameDataTest, TestModeStartsRichWithEverythingUnlockedAndTheLastItemsEquipped) {
    Build();
    // Has to be set between building the scene and the first frame, because the launch in that
    // frame creates the record and reads the flag.
    GameManager::instance->isTestMode = true;
    Frame();
    EXPECT_EQ(Data().gold, 99999);
    EXPECT_EQ(GoldManager::instance->GetGold(), 99999);
    EXPECT_EQ(PlayerPrefs::GetString("OrderPistols"), "0,1,2,3,4,5,");
    EXPECT_EQ(PlayerPrefs::GetString("OrderSubmachineGuns"), "0,1,2,3,4,5,");
    EXPECT_EQ(PlayerPrefs::GetString("OrderSuperGuns"), "0,1,2,3,");
    EXPECT_EQ(PlayerPrefs::GetString("OrderAutoGuns"), "0,1,2,3,");
    EXPECT_EQ(WeaponPref::GetCurrentLevelWeapon(), static_cast<int>(LevelWeapon::AutoGuns));
    // Items are numbered from 0, so the last of the four auto guns is 3, and the last of the
    // twelve skins is 11.
    EXPECT_EQ(WeaponPref::GetCurrentWeapon(), 3);
    EXPECT_EQ(WeaponPref::CurrentSkin(), 11);
    EXPECT_EQ(WeaponPref::TotalSkinUnlock(), 12);
    EXPECT_EQ(WeaponPref::GetOrderUnlockSkin(), "0,1,2,3,4,5,6,7,8,9,10,11,");
    EXPECT_TRUE(WeaponPref::WasUnlockAllSkin());
}

TEST_F(GameDataTest, RepairsTheSaveAgainstTheLevelCatalogues) {
    // One damaged or outdated save: a function that spoils a new record, the sizes of the two
    // level catalogues the game then starts with, and the checks on the repaired record.
    struct Case {
        const char* name;
        std::function<void(GameData&)> saved;
        int levels, challengeLevels;
        std::function<void(const GameData&)> check;
    };
    const Case cases[] = {
        {"short results are padded with zeros", [](GameData& d) { d.gameResults = std::vector<int32_t>(40, 1); }, 45,
         40,
         [](const GameData& d) {
             // The 40 stored results keep their 1 and five zeros are added for the levels that
             // came later.
             std::vector<int32_t> want(40, 1);
             want.resize(45, 0);
             EXPECT_EQ(d.gameResults, want);
         }},
        {"a shrunken catalogue leaves the list", [](GameData& d) { d.gameResults = std::vector<int32_t>(50, 1); }, 45,
         40, [](const GameData& d) { EXPECT_EQ(d.gameResults, std::vector<int32_t>(50, 1)); }},
        {"absent lists are created", [](GameData& d) { d.gameResults.reset(); d.gameResults_Ricolet.reset(); }, 45, 40,
         [](const GameData& d) {
             EXPECT_EQ(d.gameResults, std::vector<int32_t>(45, 0));
             EXPECT_EQ(d.gameResults_Ricolet, std::vector<int32_t>(40, 0));
         }},
        {"new levels end the random levels",
         [](GameData& d) {
             // This player had finished all 45 levels and was on random ones. With 50 levels,
             // index 45 is the first new one, so the random mode ends and play goes on there
             // instead of at 33.
             d.isRandomLevel = true;
             d.highestLevelIndex = 45;
             d.levelIndex = 33;
         },
         50, 40,
         [](const GameData& d) {
             EXPECT_FALSE(d.isRandomLevel);
             EXPECT_EQ(d.levelIndex, 45);
         }},
        {"no new levels keep the random levels",
         [](GameData& d) {
             d.isRandomLevel = true;
             d.highestLevelIndex = 45;
             d.levelIndex = 33;
         },
         45, 40,
         [](const GameData& d) {
             // The same save against 45 levels: the highest index has nothing new to point at, so
             // the random mode and its index 33 are left alone.
             EXPECT_TRUE(d.isRandomLevel);
             EXPECT_EQ(d.levelIndex, 33);
         }},
        {"new challenge levels are announced again",
         [](GameData& d) {
             // The list grows from 20 to 40 entries, and that growth is what turns the flag back
             // to false. In the next row the list already has 40 and the flag stays true.
             d.gameResults_Ricolet = std::vector<int32_t>(20, 1);
             d.new_Ricolet = true;
         },
         45, 40,
         [](const GameData& d) {
             std::vector<int32_t> want(20, 1);
             want.resize(40, 0);
             EXPECT_EQ(d.gameResults_Ricolet, want);
             EXPECT_FALSE(d.new_Ricolet);
         }},
        {"no new challenge levels keep the notice",
         [](GameData& d) {
             d.gameResults_Ricolet = std::vector<int32_t>(40, 1);
             d.new_Ricolet = true;
         },
         45, 40, [](const GameData& d) { EXPECT_TRUE(d.new_Ricolet); }},
        {"a level index before the first level resumes at the highest reached",
         [](GameData& d) {
             // The repair goes to the highest index reached, 5, and not to the first level, so the
             // player's progress isn't lost.
             d.levelIndex = -1;
             d.highestLevelIndex = 5;
         },
         45, 40,
         [](const GameData& d) {
             EXPECT_EQ(d.levelIndex, 5);
             EXPECT_EQ(d.highestLevelIndex, 5);
             EXPECT_FALSE(d.isRandomLevel);
         }},
        {"a level index beyond the catalogue resumes at the highest reached",
         [](GameData& d) {
             d.levelIndex = 400;
             d.highestLevelIndex = 5;
         },
         45, 40, [](const GameData& d) { EXPECT_EQ(d.levelIndex, 5); }},
        {"just past the last level is where winning it leaves the player",
         [](GameData& d) { d.levelIndex = d.highestLevelIndex = 45; }, 45, 40,
         [](const GameData& d) {
             // The valid range includes the catalogue's size: winning the last level, index 44,
             // moves both indices to 45. Treating 45 as damage would spoil a regular save.
             EXPECT_EQ(d.levelIndex, 45);
             EXPECT_EQ(d.highestLevelIndex, 45);
         }},
        {"a save from a longer catalogue has finished this one",
         [](GameData& d) {
             // Both indices lie beyond the 45 levels. The current one is cut to 45, while the
             // highest keeps its 80 and with it the record of how far the player got.
             d.levelIndex = 70;
             d.highestLevelIndex = 80;
         },
         45, 40,
         [](const GameData& d) {
             EXPECT_EQ(d.levelIndex, 45);
             EXPECT_EQ(d.highestLevelIndex, 80);
         }},
        {"negative indices start at the first level",
         [](GameData& d) {
             // The highest index has to be raised to 0 before it is used for the current one;
             // taken as saved, it would replace -7 with -3.
             d.levelIndex = -7;
             d.highestLevelIndex = -3;
         },
         45, 40,
         [](const GameData& d) {
             EXPECT_EQ(d.levelIndex, 0);
             EXPECT_EQ(d.highestLevelIndex, 0);
         }},
        {"negative gold is none", [](GameData& d) { d.gold = -5; }, 45, 40,
         [](const GameData& d) { EXPECT_EQ(d.gold, 0); }},
        {"an unknown mission type takes a free known one and a target it can have",
         [](GameData& d) {
             // Boss and enemy missions are already taken by the neighbours, so the unknown type
             // becomes the free PassLevel. The target of 500 drops to 30, and the progress of 7 is
             // kept.
             DailyMission boss, odd, enemy;
             boss.missionType = DailyMissionType::KillBoss;
             odd.missionType = static_cast<DailyMissionType>(42);
             odd.requireAmount = 500;
             odd.currentAmount = 7;
             enemy.missionType = DailyMissionType::KillEnemy;
             d.dailyMissions = std::vector<DailyMission>{boss, odd, enemy};
         },
         45, 40,
         [](const GameData& d) {
             // A failing ASSERT in here leaves the lambda and not the test, so the loop still
             // shuts the game down and goes on to the next row.
             ASSERT_TRUE(d.dailyMissions);
             ASSERT_EQ(d.dailyMissions->size(), 3u);
             const DailyMission& m = (*d.dailyMissions)[1];
             EXPECT_EQ(m.missionType, DailyMissionType::PassLevel);
             EXPECT_EQ(m.requireAmount, 30);
             EXPECT_EQ(m.currentAmount, 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starts from a valid record, so whatever a row finds repaired comes from the fields that
        // row itself changed.
        GameData saved = GameData::CreateNew("0.1.0", engine::DateTime::UtcNow().Ticks(), false);
        c.saved(saved);
        ASSERT_TRUE(GameDataFile::Save(SavePath(), saved));
        // Only the data manager starts: the home screen would go on to act on the repaired record.
        Build(c.levels, c.challengeLevels);
        GameDataManager::instance->OnStart();
        c.check(Data());
        // The next row builds a new scene over the same save path, so this one has to be gone
        // first.
        Shutdown();
    }
}

// The player's view of a damaged save: what was repaired is logged, the home screen builds the level
// the player had reached, and no random level writes unearned progress.
TEST_F(GameDataTest, ARepairedSaveIsLoggedAndTheHomeScreenBuildsTheLevelReached) {
    GameData saved = GameData::CreateNew("0.1.0", engine::DateTime::UtcNow().Ticks(), false);
    saved.levelIndex = -1;
    saved.highestLevelIndex = 3;
    saved.gold = -40;
    ASSERT_TRUE(GameDataFile::Save(SavePath(), saved));
    Boot();
    // Both repairs are logged as warnings with the old and the new value, which is how a changed
    // save can be explained afterwards.
    for (const char* line : {"GameDataManager Repaired levelIndex: -1 -> 3", "GameDataManager Repaired gold: -40 -> 0"})
        EXPECT_TRUE(log->Contains(LogLevel::Warning, line)) << line;
    EXPECT_EQ(Data().levelIndex, 3);
    EXPECT_EQ(Data().highestLevelIndex, 3);
    EXPECT_FALSE(Data().isRandomLevel);
    ASSERT_TRUE(GameplayController::instance);
    // The repair must come before the home screen picks its level, or it would ask for index -1.
    EXPECT_EQ(GameplayController::instance->levelIndex, 3);
    EXPECT_EQ(GoldManager::instance->GetGold(), 0);
}

TEST_F(GameDataTest, ChallengeResultsAnswerLockedCurrentOrStored) {
    Boot();
    // Entry 3 holds a 1 although the highest index is 2. This shows that the lock is decided by
    // the highest index and not by the stored value.
    Data().gameResults_Ricolet = std::vector<int32_t>{1, 1, 0, 1, 0};
    Data().highestLevelIndex_Ricolet = 2;
    Data().levelIndex_Ricolet = 1;
    struct Case {
        int levelIndex, result;
    };
    // Level 1 is the current one and answers 2, whatever is stored for it. Levels 0 and 2 answer
    // their stored 1 and 0. Levels 3 and 4 lie above the highest index, and 5 and -1 lie outside
    // the list; they answer -1 for locked.
    for (Case c : {Case{0, 1}, Case{1, 2}, Case{2, 0}, Case{3, -1}, Case{4, -1}, Case{5, -1}, Case{-1, -1}}) {
        SCOPED_TRACE(c.levelIndex);
        EXPECT_EQ(GameDataManager::GetGameResult_Ricolet(c.levelIndex), c.result);
    }

    struct RestartCase {
        int levelIndex_Ricolet;
        bool restart;
    };
    // A stored 1 is a replay and a stored 0 isn't. An index without an entry counts as a replay
    // too, the cautious answer, since a replay win adds nothing to the free skin.
    for (RestartCase c : {RestartCase{0, true}, RestartCase{2, false}, RestartCase{5, true}, RestartCase{-1, true}}) {
        SCOPED_TRACE(c.levelIndex_Ricolet);
        Data().levelIndex_Ricolet = c.levelIndex_Ricolet;
        EXPECT_EQ(GameDataManager::IsRestartLevel_Ricolet(), c.restart);
    }

    // Just the first call has an entry to write to. The writes at 5 and -1 are ignored, and the
    // list of five doesn't grow to make room.
    GameDataManager::SetGameResult_Ricolet(2, 1);
    GameDataManager::SetGameResult_Ricolet(5, 1);
    GameDataManager::SetGameResult_Ricolet(-1, 1);
    EXPECT_EQ(Data().gameResults_Ricolet, (std::vector<int32_t>{1, 1, 1, 1, 0}));

    Data().gameResults_Ricolet.reset();
    Data().levelIndex_Ricolet = 0;
    // Level 0 is the current one and would answer 2 if there were a list, so the check for the
    // list has to come first.
    EXPECT_EQ(GameDataManager::GetGameResult_Ricolet(0), -1);
    EXPECT_TRUE(GameDataManager::IsRestartLevel_Ricolet());
    GameDataManager::SetGameResult_Ricolet(0, 1);
    // Storing a result doesn't create the list; that is left to the repair when a save is loaded.
    EXPECT_FALSE(Data().gameResults_Ricolet.has_value());
}

TEST_F(GameDataTest, WithoutAManagerTheRecordIsMissingAndEveryChallengeLevelLocked) {
    Boot();
    // Destroys the manager while its static functions stay callable. Each of them has to answer
    // without a record from here on.
    Shutdown();
    EXPECT_EQ(GameDataManager::GetGameData(), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "NULL Instance GameDataManager"));
    EXPECT_EQ(GameDataManager::GetGameResult_Ricolet(0), -1);
    EXPECT_TRUE(GameDataManager::IsRestartLevel_Ricolet());
    // Without a record the main mode answers no, while the challenge mode answers yes.
    EXPECT_FALSE(GameDataManager::IsRestartLevel());
    // Nothing is left to compare after this call; it passes by returning without a crash.
    GameDataManager::SetGameResult_Ricolet(0, 1);
}

TEST_F(GameDataTest, AnUnreadableSaveIsSetAsideAndTheGameStartsFromAFreshRecord) {
    GameData good = GameData::CreateNew("0.1.0", engine::DateTime::UtcNow().Ticks(), false);
    good.gold = 1234;
    // The bytes of a real save, so that the half of them used below begins like a proper file and
    // fails because it ends too soon.
    const std::string valid = GameDataFile::Write(good);
    struct Case {
        const char* name;
        std::string bytes;
    };
    const Case cases[] = {
        {"empty, as an interrupted save leaves it", ""},
        {"not a save", "this is not a save file"},
        {"cut short", valid.substr(0, valid.size() / 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Emptying the folder makes the file set aside in each row the first of its kind, so the
        // name ending in bad-1 holds for all three.
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(engine::Files::WriteAtomic(SavePath(), c.bytes));
        // A creation line from the row before would satisfy the check below.
        log->Clear();
        Boot();
        EXPECT_TRUE(GameManager::wasLoaded);
        EXPECT_TRUE(log->Contains("GameDataManager Creating"));
        EXPECT_EQ(Data().gold, 500);
        // The unreadable file is kept byte for byte under the new name, and a fresh readable
        // record takes its old place.
        EXPECT_EQ(engine::Files::ReadAll(folder / "GameData.bin.bad-1"), c.bytes);
        EXPECT_EQ(GameDataFile::Load(SavePath()).outcome, GameDataFile::LoadOutcome::Loaded);
        Shutdown();
    }
}

TEST_F(GameDataTest, AFailedWriteReportsFailureKeepsTheLastGoodFileAndLetsTheNextSaveRun) {
    Boot();
    const auto lastGood = engine::Files::ReadAll(SavePath());
    // Raises the gold from 500 to 600 in memory, so the old file and a successful save can be told
    // apart.
    GoldManager::instance->AddGold(100, false);

    engine::Files::SimulateWriteFailure(true);
    // The record is queued; the writer thread meets the full disk, and finishing the writes says so.
    GameDataManager::instance->SaveGameData();
    EXPECT_FALSE(engine::Files::FinishWrites());
    // A flag left standing after the failure would make the manager drop the saves that follow, as
    // the last test shows.
    EXPECT_FALSE(GameDataManager::isSaving);
    EXPECT_EQ(engine::Files::ReadAll(SavePath()), lastGood);

    engine::Files::SimulateWriteFailure(false);
    EXPECT_TRUE(GameDataManager::instance->SaveGameData());
    // The 600 proves that the change outlived the failed write and went out with the next save.
    EXPECT_EQ(GameDataFile::Load(SavePath()).data.gold, 600);
}

TEST_F(GameDataTest, ASaveWhileSavingIsDropped) {
    Boot();
    // Set by hand to put the manager in the middle of a save. A second one must report failure and
    // not even log that it started.
    GameDataManager::isSaving = true;
    log->Clear();
    EXPECT_FALSE(GameDataManager::instance->SaveGameData());
    EXPECT_FALSE(log->Contains("GameDataManager Saving"));
    // The flag is static and outlives this test's manager, so leaving it set could block saves in
    // tests that run later in the same process.
    GameDataManager::isSaving = false;
}
