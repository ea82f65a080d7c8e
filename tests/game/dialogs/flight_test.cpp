// The gold-collect flight: the coins share the amount, fly in real time, and the displayed gold ends
// on the wallet's balance.
#include <vector>

#include "game/presentation/EffectCollecting.h"
#include "game/presentation/EffectCollectingObject.h"
#include "tests/game/dialogs/DialogsFixture.h"

namespace {

// Needs no booted scene. The shares fit the differences between running totals rounded down: 10
// over 3 gives totals 3, 6, 10 and so coins 3, 3, 4. They add up to the amount, and with fewer
// gold than coins some carry 0.
TEST(CoinShares, TheLaterCoinsCarryTheRemainders) {
    struct Case {
        int amount, count;
        std::vector<int> coins;
    } cases[] = {
        {10, 3, {3, 3, 4}}, {2, 5, {0, 0, 1, 0, 1}}, {7, 1, {7}}, {130, 8, {16, 16, 16, 17, 16, 16, 16, 17}},
    };
    for (const Case& c : cases) {
        std::vector<int> got;
        for (int i = 0; i < c.count; ++i) got.push_back(EffectCollecting::CoinValue(c.amount, c.count, i));
        EXPECT_EQ(got, c.coins) << c.amount << " over " << c.count;
    }
}

class FlightTest : public DialogsFixture {
protected:
    EffectCollecting& Effect() { return *EffectCollecting::instance; }
    GoldManager& Gold() { return *GoldManager::instance; }
    // Coins are pooled, so an entry may be empty or resting; only those in flight count.
    int ActiveCoins() {
        int n = 0;
        for (const auto& c : Effect().effectCollectingObjects)
            if (c && c->Isactive()) ++n;
        return n;
    }
};

// The speed grows per frame: 23 frames at 60 a second, 16 at 30, paused or not.
TEST_F(FlightTest, ACoinFliesInRealTime) {
    Boot();
    // Scaled time stands still, so the coin can only move by real time.
    engine::Time::timeScale = 0;
    struct Case {
        double frame;
        int frames;
    } cases[] = {{1.0 / 60, 23}, {1.0 / 30, 16}};
    for (const Case& c : cases) {
        EffectCollectingObject* coin = Effect().GetEffectCollectingObject();
        ASSERT_NE(coin, nullptr);
        const int shown = Gold().goldTmp;
        // The coin carries 5 gold from p0 and ends on p2.
        coin->OnStart(Effect(), 5, Effect().p0->transform(), Effect().p1->transform(), Effect().p2->transform(), false);
        // Stops one frame short of landing: the coin must still fly and the display must not have
        // changed. The gold is added by the arrival itself, in the next frame.
        Frames(c.frames - 1, c.frame);
        EXPECT_TRUE(coin->Isactive());
        EXPECT_EQ(Gold().goldTmp, shown);
        Frame(c.frame);
        EXPECT_FALSE(coin->Isactive());
        EXPECT_EQ(Gold().goldTmp, shown + 5);
        EXPECT_FLOAT_EQ(coin->transform().position().x, Effect().p2->transform().position().x);
    }
}

TEST_F(FlightTest, GoldAddedWithTheEffectCountsUpCoinByCoinToTheBalance) {
    Boot();
    // Lets the opening frames settle, so that display and balance agree before the effect starts.
    Frames(60);
    const int start = Gold().GetGold();
    ASSERT_EQ(Gold().goldTmp, start);
    engine::Time::timeScale = 0;  // the shop and the end panels run it while the game may be paused
    Gold().AddGold(10, true);
    std::vector<int> shown{Gold().goldTmp};
    int mostInFlight = 0;
    for (int i = 0; i < 180; ++i) {
        Frame();
        mostInFlight = std::max(mostInFlight, ActiveCoins());
        // Keeps each new displayed value once, so the list holds the steps the player sees and
        // must rise strictly.
        if (Gold().goldTmp != shown.back()) shown.push_back(Gold().goldTmp);
    }
    EXPECT_EQ(Gold().goldTmp, start + 10);
    EXPECT_GT(shown.size(), 3u);  // several arrivals, not one jump
    for (size_t i = 1; i < shown.size(); ++i) EXPECT_GT(shown[i], shown[i - 1]);
    EXPECT_GT(mostInFlight, 1);
    // One effect never has more coins in the air than its count.
    EXPECT_LE(mostInFlight, Effect().count);
    EXPECT_EQ(ActiveCoins(), 0);
}

TEST_F(FlightTest, TwoEffectsCloseTogetherEndOnTheBalance) {
    Boot();
    Frames(60);
    const int start = Gold().GetGold();
    const size_t pool = Effect().effectCollectingObjects.size();
    Gold().AddGold(7, true);
    // The second effect starts shortly after the first, when gold from it may still be on its way.
    // That gold must not be paid twice: the display ends at 7 + 30 = 37 above the start.
    Frames(25);
    Gold().AddGold(30, true);
    Frames(200);
    EXPECT_EQ(Gold().goldTmp, start + 37);
    EXPECT_EQ(Gold().GetGold(), start + 37);
    // Two effects may enlarge the pool by at most one set of coins each.
    EXPECT_LE(Effect().effectCollectingObjects.size(), pool + 2u * Effect().count);
}

}  // namespace
