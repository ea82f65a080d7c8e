/*
 * Checks the life of a daily mission set: drawing, saving, counting, claiming and expiry. Most
 * tests boot once, overwrite the live list with a known set, save it and restart, so the manager
 * meets the set through the real load path. From there they move the pinned clock, report events
 * or claim rewards, and read the result from the manager and the saved data. A set lives 24 hours
 * from its draw, and its three missions must all be claimed before the extra gift is tested.
 */
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/core/DateTime.h"
#include "engine/core/Random.h"
#include "game/core/WeaponPref.h"
#include "game/economy/DailyMissionManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/services/AnalyticsManager.h"
#include "tests/game/core/GameSceneFixture.h"

using engine::DateTime;
using engine::TimeSpan;
using T = DailyMissionType;

namespace {
// Sets only the type and the two amounts. The gold reward and the completed flag are left for the
// manager to work out at the next start, which the tests rely on.
DailyMission Mission(T type, int require, int current = 0) {
    DailyMission m;
    m.missionType = type;
    m.requireAmount = require;
    m.currentAmount = current;
    return m;
}
}  // namespace

class DailyMissionTest : public GameSceneFixture {
protected:
    DailyMissionManager& Missions() { return *DailyMissionManager::instance; }
    // Looked up through the instance on every call, so a test can go on using it after a restart.
    std::vector<DailyMission>& List() { return *Missions().GetDailyMissions(); }

    // A saved set drawn now, as a previous run would have left it; the next boot reads it.
    void BootWith(std::vector<DailyMission> missions) {
        // The first boot only provides a manager and game data to write into. The draw time is
        // stamped after the list is replaced, so the restart sees a set of age zero and keeps it.
        Boot();
        List() = std::move(missions);
        Data().ticks_DailyMission = DateTime::Now().Ticks();
        ASSERT_TRUE(GameDataManager::instance->SaveGameData());
        Restart();
    }
    void Save() { ASSERT_TRUE(GameDataManager::instance->SaveGameData()); }
    void SetClock(DateTime utc) { DateTime::SetClockForTests(utc); }
    void ClaimGift(bool allOwned);
    // Gold after the three mission rewards and just before the gift, so the gift tests measure the
    // gift alone.
    int goldBefore = 0;
};

// Draws are random, so the rules are checked over 200 of them; the first is the one the boot made
// itself.
TEST_F(DailyMissionTest, EveryDrawHoldsThreeDifferentTypesWithTargetsInRangeAndProportionalGold) {
    Boot();
    ASSERT_TRUE(Missions().wasInit);
    for (int draw = 0; draw < 200; ++draw) {
        if (draw > 0) Missions().OnRefreshMission();
        ASSERT_EQ(List().size(), 3u);
        std::set<T> types;
        for (const DailyMission& m : List()) {
            types.insert(m.missionType);
            const int t = static_cast<int>(m.missionType);
            ASSERT_GE(t, 0);
            ASSERT_LT(t, 6);
            EXPECT_GE(m.requireAmount, DailyMissionManager::requireRange[t].min);
            EXPECT_LE(m.requireAmount, DailyMissionManager::requireRange[t].max);
            // The reward is the target times a per-type rate: a boss target of 2 at 300 each gives
            // 600.
            EXPECT_EQ(static_cast<int>(m.goldReward), m.requireAmount * DailyMissionManager::goldRewardParam[t]);
            EXPECT_EQ(m.currentAmount, 0);
            EXPECT_FALSE(m.wasCompleted || m.wasReward);
        }
        // A set drops duplicates, so three entries mean three different types.
        ASSERT_EQ(types.size(), 3u) << "draw " << draw;
    }
    const DateTime now = DateTime::Now();
    // The draw moment is saved three ways: whole, as the date at midnight, and as the time within
    // the day. The test clock stands still, so exact equality holds.
    EXPECT_EQ(Data().ticks_DailyMission, now.Ticks());
    EXPECT_EQ(Data().dateTicks_DailyMission, now.Date().Ticks());
    EXPECT_EQ(Data().timeTicks_DailyMission, now.TimeOfDay().Ticks());
    EXPECT_EQ(Missions().endDailyMissionTime, now + TimeSpan(24, 0, 0));
}

TEST_F(DailyMissionTest, ASetIsReplacedExactlyADayLaterWhileTheAppRuns) {
    const DateTime drawn(2026, 3, 14, 20, 0, 0);  // the fixture's clock
    BootWith({Mission(T::KillEnemy, 30, 5), Mission(T::KillBoss, 2), Mission(T::PassLevel, 15)});
    ASSERT_EQ(List()[0].currentAmount, 5);

    // One second short of the 24 hours: the set stays and the countdown reads 24:00:00 minus
    // 23:59:59, one second.
    SetClock(drawn + TimeSpan(23, 59, 59));
    Frame();
    EXPECT_EQ(List()[0].currentAmount, 5) << "kept one second before the day is over";
    EXPECT_EQ(Missions().cooldownMissionTime, TimeSpan(0, 0, 1));

    // Set by hand to show that a new set also makes the gift available again.
    Data().wasRewardCompletedMissionGift = true;
    // Exactly 24 hours after the draw already counts as expired; the limit belongs to the next
    // set.
    SetClock(drawn + TimeSpan(1, 0, 0, 0));
    Frame();
    EXPECT_EQ(Data().ticks_DailyMission, DateTime::Now().Ticks());
    EXPECT_FALSE(Data().wasRewardCompletedMissionGift);
    for (const DailyMission& m : List()) EXPECT_EQ(m.currentAmount, 0);
    EXPECT_EQ(Missions().endDailyMissionTime, DateTime::Now() + TimeSpan(24, 0, 0));
}

TEST_F(DailyMissionTest, ASetIsKeptAcrossARestartWithinTheDayAndReplacedAfterIt) {
    const DateTime drawn(2026, 3, 14, 20, 0, 0);
    BootWith({Mission(T::KillEnemy, 30, 5), Mission(T::KillBoss, 2, 1), Mission(T::PassLevel, 15)});

    // Takes the saved progress from 5 to 6, so the value read after the restart must come from
    // this save and not from the first one.
    Missions().OnIncreaseCurrentAmountDailyMission(T::KillEnemy, 1);
    Save();
    SetClock(drawn + TimeSpan(23, 0, 0));
    Restart();
    ASSERT_EQ(List().size(), 3u);
    EXPECT_EQ(List()[0].currentAmount, 6);
    EXPECT_EQ(List()[1].currentAmount, 1);
    // The start is rebuilt from the saved draw time, 23 hours back. A restart must not begin a new
    // day for the set.
    EXPECT_EQ(Missions().startDailyMissionTime, DateTime::Now() - TimeSpan(23, 0, 0));

    // Saved again so the second restart loads the same set with its old draw time, now a full day
    // old.
    Save();
    SetClock(drawn + TimeSpan(1, 0, 0, 0));
    Restart();
    EXPECT_EQ(Data().ticks_DailyMission, DateTime::Now().Ticks());
    for (const DailyMission& m : List()) EXPECT_EQ(m.currentAmount, 0);
}

TEST_F(DailyMissionTest, ASavedListOfFewerThanThreeIsReplacedByAFreshSet) {
    // The set is fresh by its time stamp, so its length alone causes the replacement, and the
    // progress of 29 is lost with it.
    BootWith({Mission(T::KillEnemy, 30, 29)});
    ASSERT_EQ(List().size(), 3u);
    for (const DailyMission& m : List()) EXPECT_EQ(m.currentAmount, 0);
}

TEST_F(DailyMissionTest, EventsCountOnlyTowardsTheirOwnType) {
    BootWith({Mission(T::KillEnemy, 30), Mission(T::Headshot, 20), Mission(T::DestroyGas, 5)});
    Missions().OnIncreaseCurrentAmountDailyMission(T::KillEnemy, 1);
    Missions().OnIncreaseCurrentAmountDailyMission(T::Headshot, 1);
    Missions().OnIncreaseCurrentAmountDailyMission(T::Headshot, 1);
    // An event without a matching mission is dropped; the totals of 1, 2 and 0 below show that it
    // did not land on another one.
    Missions().OnIncreaseCurrentAmountDailyMission(T::KillBoss, 1);   // no such mission today
    Missions().OnIncreaseCurrentAmountDailyMission(T::PassLevel, 1);  // nor this
    EXPECT_EQ(List()[0].currentAmount, 1);
    EXPECT_EQ(List()[1].currentAmount, 2);
    EXPECT_EQ(List()[2].currentAmount, 0);
}

TEST_F(DailyMissionTest, ABossMissionOfTwoPaysSixHundredAndThirtyOnlineMinutesPayFourHundredFifty) {
    BootWith({Mission(T::KillBoss, 2), Mission(T::OnlineTime, 30), Mission(T::KillEnemy, 30)});
    // 2 bosses at 300 gold and 30 minutes at 15 gold.
    EXPECT_EQ(static_cast<int>(List()[0].goldReward), 600);
    EXPECT_EQ(static_cast<int>(List()[1].goldReward), 450);

    int minutes = 0;
    DailyMissionManager::onUpdateOnlineTime.Add([&minutes] { ++minutes; });
    // 1799 frames of one second make 29 minutes 59 seconds, so 29 whole minutes are counted. The
    // next frame completes the thirtieth minute and the mission.
    Frames(30 * 60 - 1, 1.0);
    EXPECT_EQ(List()[1].currentAmount, 29);
    EXPECT_FALSE(List()[1].wasCompleted);
    Frame(1.0);
    EXPECT_EQ(List()[1].currentAmount, 30);
    EXPECT_TRUE(List()[1].wasCompleted);
    EXPECT_EQ(minutes, 30);
    // The handler refers to a local variable and the event is static, so it has to go before the
    // test returns.
    DailyMissionManager::onUpdateOnlineTime.Clear();

    const int gold = GoldManager::instance->GetGold();
    Missions().OnClaim_DailyMission(1, *Missions().p0);
    EXPECT_TRUE(List()[1].wasReward);
    EXPECT_EQ(GoldManager::instance->GetGold(), gold + 450);
    Missions().OnClaim_DailyMission(1, *Missions().p0);
    EXPECT_EQ(GoldManager::instance->GetGold(), gold + 450) << "a second claim pays nothing";
    // Mission 0 stands at 0 of 2 bosses, so the claim must be refused.
    Missions().OnClaim_DailyMission(0, *Missions().p0);
    EXPECT_EQ(GoldManager::instance->GetGold(), gold + 450) << "an unfinished mission pays nothing";
}

TEST_F(DailyMissionTest, FinishingAMissionRaisesTheHomePromptOnceAndCountingGoesOn) {
    BootWith({Mission(T::KillBoss, 2), Mission(T::PassLevel, 15), Mission(T::KillEnemy, 30)});
    Missions().OnIncreaseCurrentAmountDailyMission(T::KillBoss, 1);
    EXPECT_FALSE(Missions().openDailyMission);
    Missions().OnIncreaseCurrentAmountDailyMission(T::KillBoss, 1);
    EXPECT_TRUE(Missions().openDailyMission);
    EXPECT_TRUE(Missions().HaveDailyMissionCanReward());

    Missions().openDailyMission = false;  // the home panel has shown it
    // Third and fourth kills, one before the claim and one after it: both are counted, giving 4,
    // but neither raises the prompt again.
    Missions().OnIncreaseCurrentAmountDailyMission(T::KillBoss, 1);
    Missions().OnClaim_DailyMission(0, *Missions().p0);
    Missions().OnIncreaseCurrentAmountDailyMission(T::KillBoss, 1);
    EXPECT_FALSE(Missions().openDailyMission);
    EXPECT_EQ(List()[0].currentAmount, 4);
    EXPECT_FALSE(Missions().HaveDailyMissionCanReward());
}

// Finishes and claims all three missions with every skin but the last owned, or every skin.
void DailyMissionTest::ClaimGift(bool allOwned) {
    // All three are saved with their target reached, the last one beyond it at 31 of 30. No
    // completed flag is set here, so the amounts alone must make them complete.
    BootWith({Mission(T::KillBoss, 1, 1), Mission(T::PassLevel, 15, 15), Mission(T::KillEnemy, 30, 31)});
    ASSERT_TRUE(Missions().WasCompletedAllDailyMission());
    const std::vector<SkinInfo>& skins = SkinDataHolder::Instance->iconSkinList;
    ASSERT_GE(skins.size(), 2u);
    // With five skins this unlocks indices 0 to 3, or 0 to 4 when all are to be owned. Adding on
    // the left avoids subtracting from an unsigned size.
    for (size_t i = 0; i + (allOwned ? 0 : 1) < skins.size(); ++i) WeaponPref::SetUnlockSkin(skins[i].idSkin);
    // The gift depends on all three rewards having been taken, so these claims come first.
    for (int i = 0; i < 3; ++i) Missions().OnClaim_DailyMission(i, *Missions().p0);
    EXPECT_TRUE(Missions().WasRewardAllDailyMission());
    EXPECT_TRUE(Missions().HaveDailyMissionCanReward()) << "the gift is still waiting";

    goldBefore = GoldManager::instance->GetGold();
    Missions().OnClaim_CompletedMissionGift();
    EXPECT_TRUE(Data().wasRewardCompletedMissionGift);
    EXPECT_FALSE(Missions().HaveDailyMissionCanReward());
}

TEST_F(DailyMissionTest, TheGiftIsASkinNotYetOwnedAndIsGivenOnce) {
    ClaimGift(false);
    const std::vector<SkinInfo>& skins = SkinDataHolder::Instance->iconSkinList;
    EXPECT_EQ(GoldManager::instance->GetGold(), goldBefore);
    // The pick is random among skins not owned; with one left, the result is certain. The value is
    // an index into the skin list, not a skin id.
    EXPECT_EQ(Missions().randomSkin, static_cast<int>(skins.size()) - 1) << "the one skin not owned";
    EXPECT_TRUE(WeaponPref::WasUnlockAllSkin());
    // The gift is also put on, not just unlocked.
    EXPECT_EQ(WeaponPref::CurrentSkin(), skins.back().idSkin);
    Missions().OnClaim_CompletedMissionGift();
    EXPECT_EQ(GoldManager::instance->GetGold(), goldBefore) << "a second claim pays nothing";
}

TEST_F(DailyMissionTest, WithEverySkinOwnedTheGiftIsAThousandGoldOnce) {
    ClaimGift(true);
    EXPECT_EQ(GoldManager::instance->GetGold(), goldBefore + 1000);
    Missions().OnClaim_CompletedMissionGift();
    EXPECT_EQ(GoldManager::instance->GetGold(), goldBefore + 1000);
}

// A saved type the game does not know is repaired on load (the first known type the others leave free,
// with a target it can have); one that reaches the missions unrepaired still pays 250 and is reported.
TEST_F(DailyMissionTest, AnUnknownSavedTypeIsRepairedOnLoadAndOneMetUnrepairedPaysTwoHundredFifty) {
    BootWith({Mission(static_cast<T>(9), 10), Mission(T::PassLevel, 15), Mission(T::KillEnemy, 30)});
    // Type 0 is held by one of the other two missions, so the first free type is 1, and the target
    // of 10 drops to 3 to suit it.
    EXPECT_EQ(List()[0].missionType, T::KillBoss);
    EXPECT_EQ(List()[0].requireAmount, 3);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "GameDataManager Repaired missionType: 9 -> 1"));

    // Written into the live list after loading, which bypasses the repair. Starting the manager
    // again makes it work out the rewards, and the unknown type gets the flat 250 whatever its
    // target.
    List()[0].missionType = static_cast<T>(9);
    Missions().OnStart();
    EXPECT_EQ(static_cast<int>(List()[0].goldReward), 250);
    EXPECT_TRUE(log->Contains(engine::LogLevel::Error, "(int)dailyMission.missionType < goldRewardParam.Length"));
    Missions().OnRefreshMission();
    for (const DailyMission& m : List()) EXPECT_LT(static_cast<int>(m.missionType), 6);
}

TEST_F(DailyMissionTest, ARefreshDrawsANewSetAndForgetsTheOldProgress) {
    BootWith({Mission(T::KillBoss, 2, 1), Mission(T::PassLevel, 15, 3), Mission(T::KillEnemy, 30, 7)});
    // Only 13 hours after the draw, so the set has not expired and the explicit refresh is what
    // replaces it. The moved clock also tells the new start time from the old one.
    SetClock(DateTime(2026, 3, 15, 9, 0, 0));
    Missions().OnRefreshMission();
    for (const DailyMission& m : List()) EXPECT_EQ(m.currentAmount, 0);
    EXPECT_EQ(Missions().startDailyMissionTime, DateTime::Now());
    EXPECT_EQ(Missions().endDailyMissionTime, DateTime::Now() + TimeSpan(24, 0, 0));
}
