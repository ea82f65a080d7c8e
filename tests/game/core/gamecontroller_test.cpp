// The game state controller: level creation and the shop rule, play, pause, results and the bonus.
#include <string>
#include <vector>

#include "GameSceneFixture.h"
#include "engine/core/Time.h"
#include "game/challenge/GameplayController.h"
#include "game/core/GameDataFile.h"
#include "game/economy/DailyMissionManager.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/SlowMotion.h"
#include "game/presentation/AudioManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UIManager.h"

using engine::Time;

namespace {
// Builds the result a main-mode level would report. The level number is the index plus one, so
// index 6 reads as level 7; tests that don't care about kills leave them at 0.
EndGameResult Korvane(int levelIndex, bool win, int kills = 0) {
    EndGameResult r;
    r.gameMode = GameMode::Korvane;
    r.levelMode = LevelMode::Normal;
    r.levelIndex = levelIndex;
    r.level = levelIndex + 1;
    r.isWinGame = win;
    r.totalEnemyKilleds = kills;
    return r;
}

// The challenge counterpart of Korvane. It sets no kill count, so that field keeps the default of
// EndGameResult.
EndGameResult Challenge(int levelIndex, bool win) {
    EndGameResult r;
    r.gameMode = GameMode::Ricolet;
    r.levelMode = LevelMode::Challenge;
    r.levelIndex = levelIndex;
    r.level = levelIndex + 1;
    r.isWinGame = win;
    return r;
}

// Reads the record back from disk, which is what shows that a value was saved and not just changed
// in memory. A failed load is reported by EXPECT, which doesn't stop the test, so the caller's own
// checks still run on whatever data came back.
GameData ReadSave(const std::filesystem::path& path) {
    GameDataFile::LoadResult r = GameDataFile::Load(path);
    EXPECT_EQ(r.outcome, GameDataFile::LoadOutcome::Loaded);
    return r.data;
}
}  // namespace

using GameControllerTest = GameSceneFixture;

// The rule works on the zero-based index: a last digit of 2 gives the lucky shop, 4, 6 and 8 the
// weapon shop, and the other digits none. Index 12 is therefore a lucky shop and 19 has no shop.
TEST_F(GameControllerTest, ShopFollowsTheLastDigitOfTheLevelIndex) {
    Boot();
    struct Case {
        int levelIndex;
        ShopType shop;
    };
    // The first ten rows cover the digits 0 to 9. The rows above 9 prove that the digit decides
    // and not the whole index: 22 is lucky like 2, and 14 sells weapons like 4.
    const Case cases[] = {{0, ShopType::None},   {1, ShopType::None},    {2, ShopType::Lucky},  {3, ShopType::None},
                          {4, ShopType::Weapon}, {5, ShopType::None},    {6, ShopType::Weapon}, {7, ShopType::None},
                          {8, ShopType::Weapon}, {9, ShopType::None},    {12, ShopType::Lucky}, {22, ShopType::Lucky},
                          {14, ShopType::Weapon}, {19, ShopType::None}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.levelIndex);
        // Stops at the first level that isn't built, since the checks below would otherwise read
        // the state left by the previous row.
        ASSERT_TRUE(Controller().CreateLevel_Korvane(c.levelIndex, true));
        EXPECT_EQ(Controller().shopType, c.shop);
        // Creation has to hand the shop type on to the gameplay controller as well, so both copies
        // are compared.
        EXPECT_EQ(GameplayController::instance->shopType, c.shop);
        EXPECT_EQ(GameplayController::instance->levelIndex, c.levelIndex);
    }
}

TEST_F(GameControllerTest, CreatingALevelRecordsProgressButDoesNotSave) {
    Boot();
    // Taken after Boot, because the first launch writes a save of its own. The final check
    // compares the whole file with these bytes.
    const auto saved = engine::Files::ReadAll(SavePath());
    const int countGame = RemoteConfigController::instance->countGame;  // the home screen built one behind it
    Data().levelIndex = 6;
    ASSERT_TRUE(Controller().CreateLevel_Korvane(-1, true));  // the saved current level
    EXPECT_EQ(GameplayController::instance->levelIndex, 6);
    EXPECT_EQ(Data().levelIndex, 6);
    // The new record started at 0, so creating level 6 raises the highest index from 0 to 6. The
    // replay of level 3 further down must leave that 6 in place.
    EXPECT_EQ(Data().highestLevelIndex, 6);
    EXPECT_EQ(RemoteConfigController::instance->countGame, countGame + 1);
    EXPECT_EQ(Controller().gameMode, GameMode::Korvane);
    EXPECT_EQ(Controller().levelMode, LevelMode::Normal);
    EXPECT_FALSE(Controller().isBusy());

    ASSERT_TRUE(Controller().CreateLevel_Korvane(3, true));  // a replay lowers the current level only
    EXPECT_EQ(Data().levelIndex, 3);
    EXPECT_EQ(Data().highestLevelIndex, 6);
    // Both creations changed the record in memory, yet the file is byte for byte the one from the
    // launch. Saving belongs to the end of a level.
    EXPECT_EQ(engine::Files::ReadAll(SavePath()), saved);
}

TEST_F(GameControllerTest, ALevelThatCannotBeBuiltChangesNothing) {
    Boot();
    // Puts the controller into the challenge mode first, so a refused main level that switched the
    // modes before checking its index would be caught below.
    ASSERT_TRUE(Controller().CreateLevel_Ricolet(2));
    const int countGame = RemoteConfigController::instance->countGame;

    EXPECT_FALSE(Controller().CreateLevel_Korvane(45, true));  // one past the 45 levels
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "levelManager.IsLevelable(45) == false"));
    EXPECT_EQ(Data().levelIndex, 0);
    EXPECT_EQ(Data().highestLevelIndex, 0);
    EXPECT_EQ(Controller().gameMode, GameMode::Ricolet);
    EXPECT_EQ(Controller().levelMode, LevelMode::Challenge);
    EXPECT_EQ(RemoteConfigController::instance->countGame, countGame);
    // The refusal has to reset this flag too, or the controller would go on looking as if a
    // creation were under way.
    EXPECT_FALSE(Controller().isCreating);

    // The challenge catalogue has 40 levels, so 39 is its last index and 40 is refused. The
    // current challenge index stays at the 2 of the creation that succeeded.
    EXPECT_FALSE(Controller().CreateLevel_Ricolet(40));
    EXPECT_EQ(Data().levelIndex_Ricolet, 2);
    EXPECT_EQ(RemoteConfigController::instance->countGame, countGame);
}

// The logged stage is the checkpoint index plus two: no checkpoint is -1 and gives stage 1,
// checkpoint 1 gives stage 3. The level number is written in three digits, so index 6 becomes 007.
TEST_F(GameControllerTest, ACheckpointRestartStartsAtTheCheckpointAndNamesItsStage) {
    Boot();
    ASSERT_TRUE(Controller().CreateLevel_Korvane(6, true));
    Controller().StartPlay();
    EXPECT_TRUE(log->Contains("LogEvent: Level_007_1"));
    EXPECT_TRUE(Controller().isPlaying);

    Controller().checkPointIndex = 1;  // the gameplay controller reached checkpoint 1
    // The index -1 stands for the saved current level, here 6. Passing false keeps the
    // controller's checkpoint and hands it to the gameplay controller.
    ASSERT_TRUE(Controller().CreateLevel_Korvane(-1, false));
    EXPECT_EQ(GameplayController::instance->checkPointIndex, 1);
    Controller().StartPlay();
    EXPECT_TRUE(log->Contains("LogEvent: Level_007_3"));
    EXPECT_TRUE(GameplayController::instance->isPlaying);

    ASSERT_TRUE(Controller().CreateLevel_Korvane(-1, true));  // a new start forgets the checkpoint
    EXPECT_EQ(GameplayController::instance->checkPointIndex, -1);

    // Set after the level was created, so the event name must be put together when play starts.
    // The log still holds the earlier names, but none of them contains Random and so can't satisfy
    // the next check.
    Data().isRandomLevel = true;
    Controller().StartPlay();
    EXPECT_TRUE(log->Contains("LogEvent: Level_Random_007_1"));
}

TEST_F(GameControllerTest, AChallengeLevelIsCreatedAndStartedThroughItsOwnController) {
    Boot();
    const int countGame = RemoteConfigController::instance->countGame;
    const int clears = Ricolet::GameplayController::instance->clearCount;
    // A main level is built first so that creating the challenge level has something to clear; its
    // map must be gone afterwards.
    ASSERT_TRUE(Controller().CreateLevel_Korvane(0, true));
    Data().levelIndex_Ricolet = 3;
    ASSERT_TRUE(Controller().CreateLevel_Ricolet(-1));
    // The challenge event is logged by the creation, before play starts, while the main mode's
    // stage event comes with StartPlay. Index 3 is written as 004.
    EXPECT_TRUE(log->Contains("LogEvent: Challenge_Level_004"));
    EXPECT_EQ(Ricolet::GameplayController::instance->levelIndex, 3);
    EXPECT_EQ(Data().highestLevelIndex_Ricolet, 3);
    EXPECT_EQ(RemoteConfigController::instance->countGame, countGame + 2);
    // Creating either mode clears both.
    EXPECT_EQ(GameplayController::instance->GetLevelMap(), nullptr);
    EXPECT_EQ(Ricolet::GameplayController::instance->clearCount, clears + 2);

    // Drops the lines of the two creations, so the absence check below speaks for StartPlay alone.
    log->Clear();
    Controller().StartPlay();
    EXPECT_EQ(Ricolet::GameplayController::instance->startPlayCount, 1);
    // StartPlay goes to the controller of the mode created last. The main one must stay idle
    // although it was used a moment ago.
    EXPECT_FALSE(GameplayController::instance->isPlaying);
    EXPECT_FALSE(log->Contains("LogEvent: Level_001_1"));
}

// The first pause remembers the running time scale. If the second one stored the current scale
// again it would remember 0, and resuming would leave the game frozen.
TEST_F(GameControllerTest, PausingTwiceThenResumingRestoresTheTimeScaleOfTheFirstPause) {
    Boot();
    Time::timeScale = 0.25f;  // in slow motion
    // The physics step shrinks with the time scale: 0.02 times 0.25 is 0.005. Resuming must bring
    // back both values together.
    Time::fixedDeltaTime = 0.005f;
    Controller().PauseGame();
    EXPECT_TRUE(SlowMotion::instance->isPause);
    Controller().PauseGame();
    EXPECT_EQ(Time::timeScale, 0);
    EXPECT_EQ(Time::fixedDeltaTime, 0);
    EXPECT_EQ(log->Count("Pause Game"), 2);

    Controller().ResumeGame();
    EXPECT_TRUE(log->Contains("Resume Game: 0.25"));
    EXPECT_EQ(Time::timeScale, 0.25f);
    EXPECT_FLOAT_EQ(Time::fixedDeltaTime, 0.005f);
    EXPECT_FALSE(Controller().isPause);
    EXPECT_FALSE(SlowMotion::instance->isPause);

    // The game runs at 0.25 again here, so this pause remembers 0.25. Resetting must ignore that
    // value and return to normal speed, with the remembered scale set to 1 as well.
    Controller().PauseGame();
    Controller().ResetGame();
    EXPECT_EQ(Time::timeScale, 1);
    EXPECT_EQ(Time::fixedDeltaTime, 0.02f);
    EXPECT_EQ(Controller().lastTimeScale, 1);
    EXPECT_FALSE(Controller().isPause);
    EXPECT_FALSE(SlowMotion::instance->isPause);
}

TEST_F(GameControllerTest, AFirstWinAdvancesProgressAndTheFreeSkinAndIsSaved) {
    Boot();
    ASSERT_TRUE(Controller().CreateLevel_Korvane(0, true));
    // Gives the win a checkpoint to forget; from -1 the reset checked below couldn't be seen.
    Controller().checkPointIndex = 0;
    Controller().OnCompleted(Korvane(0, true));
    EXPECT_EQ(Data().levelIndex, 1);
    EXPECT_EQ(Data().highestLevelIndex, 1);
    // A first win fills a tenth of the free skin's bar.
    EXPECT_FLOAT_EQ(Data().newSkinPercent, 0.1f);
    EXPECT_EQ(Controller().checkPointIndex, -1);
    ASSERT_EQ(DailyMissionManager::instance->counts.size(), 1u);
    EXPECT_EQ(DailyMissionManager::instance->counts[0].type, DailyMissionType::PassLevel);
    EXPECT_EQ(DailyMissionManager::instance->counts[0].amount, 1);

    const GameData saved = ReadSave(SavePath());
    EXPECT_EQ(saved.levelIndex, 1);
    EXPECT_FLOAT_EQ(saved.newSkinPercent, 0.1f);
}

// The current index 4 lies below the highest index 9, which makes the level a replay. The win
// still moves the current index to 5, but the highest index and the skin bar stay as they are.
TEST_F(GameControllerTest, AReplayWinIsARestartAndLeavesTheFreeSkinAlone) {
    Boot();
    Data().levelIndex = 4;
    Data().highestLevelIndex = 9;
    Data().newSkinPercent = 0.5f;
    ASSERT_TRUE(Controller().CreateLevel_Korvane(-1, true));
    Controller().OnCompleted(Korvane(4, true));
    EXPECT_EQ(Data().levelIndex, 5);
    EXPECT_EQ(Data().highestLevelIndex, 9);
    EXPECT_FLOAT_EQ(Data().newSkinPercent, 0.5f);
    // The end panel opens after a wait of one second, and 61 frames are enough to pass it.
    Frames(61);
    ASSERT_EQ(UIManager::instance->openedEndGames.size(), 1u);
    EXPECT_TRUE(UIManager::instance->openedEndGames[0].isRestartLevel);
}

// Read at once after each win: a second later the win panel hands a full bar over to the new skin.
TEST_F(GameControllerTest, TheFreeSkinProgressStopsAtOne) {
    Boot();
    // The first win gives 0.95, the second would give 1.05 and is cut to 1, and the third must not
    // move it. The exact comparison below tells a cap from a sum that merely comes close.
    Data().newSkinPercent = 0.85f;
    for (int level = 0; level < 3; ++level) {
        // The previous level's end is still waiting when this runs, and creating the next level
        // must succeed regardless. Every level in the loop is a first win, as the highest index
        // moves up with each.
        ASSERT_TRUE(Controller().CreateLevel_Korvane(level, true));
        Controller().OnCompleted(Korvane(level, true));
    }
    EXPECT_EQ(Data().newSkinPercent, 1.0f);
    EXPECT_EQ(Data().levelIndex, 3);
}

TEST_F(GameControllerTest, ALostLevelIsSavedAndTheLosePanelOpensOneRealSecondLater) {
    Boot();
    ASSERT_TRUE(Controller().CreateLevel_Korvane(0, true));
    Controller().StartPlay();
    Controller().checkPointIndex = 1;
    // The new record holds 500 gold, so the saved file must show 540: a loss keeps what was picked
    // up in the level.
    GoldManager::instance->AddGold(40, false);
    // The first launch has already logged a save, and that line would satisfy the next check by
    // itself.
    log->Clear();
    Controller().OnCompleted(Korvane(0, false));
    EXPECT_TRUE(log->Contains("GameDataManager Saving"));
    EXPECT_EQ(ReadSave(SavePath()).gold, 540);
    EXPECT_EQ(Data().levelIndex, 0);
    EXPECT_EQ(Controller().checkPointIndex, 1);  // a loss keeps the checkpoint for the replay
    EXPECT_TRUE(Controller().isBusy());

    // Paused, even: the wait runs in real time.
    Controller().PauseGame();
    AudioManager::instance->playedClips.clear();
    // Nine steps of 0.1 add up to 0.9 seconds, just short of the wait. The step of 0.15 that
    // follows brings the total to 1.05, so rounding in the sum can't decide the outcome.
    Frames(9, 0.1);
    EXPECT_TRUE(UIManager::instance->openedEndGames.empty());
    EXPECT_TRUE(Controller().isEnding);
    Frame(0.15);
    ASSERT_EQ(UIManager::instance->openedEndGames.size(), 1u);
    EXPECT_FALSE(UIManager::instance->openedEndGames[0].isWinGame);
    ASSERT_EQ(AudioManager::instance->playedClips.size(), 1u);
    EXPECT_EQ(AudioManager::instance->playedClips[0].clipName, ClipName::LoseGame);
    EXPECT_EQ(AudioManager::instance->playedClips[0].volume, 1.0f);
    EXPECT_FALSE(Controller().isEnding);
    EXPECT_FALSE(Controller().isPlaying);
    EXPECT_EQ(Time::timeScale, 0);  // resetting slow motion kept the pause
}

TEST_F(GameControllerTest, AWinPlaysTheWinClipAndALevelEndsOnce) {
    Boot();
    ASSERT_TRUE(Controller().CreateLevel_Korvane(0, true));
    Controller().OnCompleted(Korvane(0, true, 7));
    // The second result arrives while the first is still ending and must be dropped whole: no
    // second panel, no change to the win or to its seven kills.
    Controller().OnCompleted(Korvane(0, false));  // the hero was shot after the win
    EXPECT_EQ(Data().levelIndex, 1);
    Frames(61);
    ASSERT_EQ(UIManager::instance->openedEndGames.size(), 1u);
    EXPECT_TRUE(UIManager::instance->openedEndGames[0].isWinGame);
    EXPECT_EQ(UIManager::instance->openedEndGames[0].totalEnemyKilleds, 7);
    // The clips weren't cleared beforehand, so the test looks at the last one played and doesn't
    // count them.
    ASSERT_FALSE(AudioManager::instance->playedClips.empty());
    EXPECT_EQ(AudioManager::instance->playedClips.back().clipName, ClipName::WinGame);
    EXPECT_EQ(AudioManager::instance->playedClips.back().volume, 0.8f);
}

TEST_F(GameControllerTest, ClearingTheLevelWhileItEndsDropsItsEndPanel) {
    Boot();
    ASSERT_TRUE(Controller().CreateLevel_Korvane(0, true));
    Controller().OnCompleted(Korvane(0, true));
    // Clearing has to cancel the pending wait as well as the level, or a panel would later open
    // for a level that no longer exists. The 120 frames run well past the moment it would have
    // opened.
    Controller().ClearLevel_Korvane();
    EXPECT_FALSE(Controller().isBusy());
    Frames(120);
    EXPECT_TRUE(UIManager::instance->openedEndGames.empty());
}

// The end panel leads to the saved current level (next, replay, home): it is built in the wait and the
// creation only wakes it; the save, the flags and the progress are the creation's as before.
TEST_F(GameControllerTest, TheEndOfALevelBuildsTheSavedLevelAheadForItsCreation) {
    Boot();
    LevelManager& levels = *LevelManager::instance;
    ASSERT_TRUE(Controller().CreateLevel_Korvane(2, true));
    Controller().OnCompleted(Korvane(2, true));
    EXPECT_EQ(levels.preparedIndex(), -1);  // not in the frame that ended the level
    // Taken after the win's own save, so any write made while the next level is being built ahead
    // would show up as a difference.
    const auto saved = engine::Files::ReadAll(SavePath());
    Frames(3);
    // Winning index 2 moved the current index to 3, and that is the level built ahead.
    EXPECT_EQ(levels.preparedIndex(), 3);
    EXPECT_TRUE(Controller().isBusy());  // still the end's wait
    EXPECT_EQ(engine::Files::ReadAll(SavePath()), saved);
    Frames(60);
    ASSERT_EQ(UIManager::instance->openedEndGames.size(), 1u);
    ASSERT_TRUE(Controller().CreateLevel_Korvane(-1, true));
    // The creation took the prepared level over, so nothing is left waiting. A leftover would be a
    // second copy of level 3.
    EXPECT_EQ(levels.preparedIndex(), -1);
    EXPECT_FALSE(Controller().isCreating);
    EXPECT_EQ(GameplayController::instance->levelIndex, 3);
    EXPECT_TRUE(GameplayController::instance->levelClone->activeInHierarchy());
    EXPECT_EQ(Data().levelIndex, 3);

    // A loss readies the same level for the replay; a tap that creates it first cancels the build.
    Controller().OnCompleted(Korvane(3, false));
    Frames(3);
    EXPECT_EQ(levels.preparedIndex(), 3);
    // Created while the end's wait is still running, which uses up the prepared level. The next
    // loss is then cleared before a frame has passed, so its build is cancelled before it can
    // start.
    ASSERT_TRUE(Controller().CreateLevel_Korvane(3, false));
    Controller().OnCompleted(Korvane(3, false));
    Controller().ClearLevel_Korvane();
    ASSERT_TRUE(Controller().CreateLevel_Korvane(3, false));
    // Gives a build that wasn't cancelled the frames it would need to appear; three were enough
    // above.
    Frames(5);
    EXPECT_EQ(levels.preparedIndex(), -1);

    // A random level is drawn when it is created: nothing to build ahead.
    Data().isRandomLevel = true;
    Controller().OnCompleted(Korvane(3, true));
    Frames(5);
    EXPECT_EQ(levels.preparedIndex(), -1);

    // The challenge mode the same way, through its own catalogue.
    Controller().ClearLevel_Korvane();
    ASSERT_TRUE(Controller().CreateLevel_Ricolet(0));
    Controller().OnCompleted(Challenge(0, true));
    Frames(3);
    // Winning challenge 0 makes 1 the current index, and the challenge mode's own level manager
    // prepares it.
    EXPECT_EQ(Ricolet::LevelManager::instance->preparedIndex(), 1);
    Frames(60);
    ASSERT_TRUE(Controller().CreateLevel_Ricolet(-1));
    EXPECT_EQ(Ricolet::LevelManager::instance->preparedIndex(), -1);
    EXPECT_EQ(Data().levelIndex_Ricolet, 1);
}

TEST_F(GameControllerTest, ChallengeResultsMarkPassedLevelsButCountNoMission) {
    Boot();
    ASSERT_TRUE(Controller().CreateLevel_Ricolet(0));
    Controller().OnCompleted(Challenge(0, true));
    EXPECT_EQ(Data().levelIndex_Ricolet, 1);
    EXPECT_EQ(Data().highestLevelIndex_Ricolet, 1);
    EXPECT_EQ((*Data().gameResults_Ricolet)[0], 1);
    EXPECT_FLOAT_EQ(Data().newSkinPercent, 0.1f);
    // The same win in the main mode counts one passed level for the daily missions.
    EXPECT_TRUE(DailyMissionManager::instance->counts.empty());
    Frames(61);
    ASSERT_EQ(UIManager::instance->openedEndGames.size(), 1u);
    EXPECT_FALSE(UIManager::instance->openedEndGames[0].isRestartLevel);

    // Replaying the passed level is a restart: progress moves on, the free skin does not.
    ASSERT_TRUE(Controller().CreateLevel_Ricolet(0));
    Controller().OnCompleted(Challenge(0, true));
    // Creating the level set the current index back to 0, so this 1 comes from the new win and
    // isn't left over from the first.
    EXPECT_EQ(Data().levelIndex_Ricolet, 1);
    EXPECT_FLOAT_EQ(Data().newSkinPercent, 0.1f);
    Frames(61);
    EXPECT_TRUE(UIManager::instance->openedEndGames.back().isRestartLevel);

    // A lost challenge changes nothing but is saved.
    ASSERT_TRUE(Controller().CreateLevel_Ricolet(1));
    Controller().OnCompleted(Challenge(1, false));
    EXPECT_EQ(Data().levelIndex_Ricolet, 1);
    EXPECT_EQ((*Data().gameResults_Ricolet)[1], 0);
    EXPECT_EQ(ReadSave(SavePath()).levelIndex_Ricolet, 1);
}

// In the main mode each fourth call pays more: 3, then 4, then 5, where it stays, as the sixteenth
// call shows. The calls between pay 2. Thirteen calls in the challenge mode pass three of those
// places and still give 2.
TEST_F(GameControllerTest, TheBonusSequenceRunsInTheMainModeOnly) {
    struct Case {
        bool challenge;
        std::vector<int> bonuses;
    };
    const Case cases[] = {
        {false, {2, 2, 2, 3, 2, 2, 2, 4, 2, 2, 2, 5, 2, 2, 2, 5, 2}},
        {true, std::vector<int>(13, 2)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.challenge ? "challenge" : "main");
        Boot();
        ASSERT_TRUE(c.challenge ? Controller().CreateLevel_Ricolet(0) : Controller().CreateLevel_Korvane(0, true));
        std::vector<int> got;
        for (size_t i = 0; i < c.bonuses.size(); ++i) {
            got.push_back(Controller().SetBonus());
            // Reading the bonus must not advance the sequence; if it did, the list collected here
            // would skip entries.
            EXPECT_EQ(Controller().GetBonus(), got.back());
        }
        EXPECT_EQ(got, c.bonuses);
        Shutdown();
    }
}
