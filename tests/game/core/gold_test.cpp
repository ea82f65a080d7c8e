// The gold wallet and the gold a finished level pays.
#include <limits>
#include <vector>

#include "GameSceneFixture.h"
#include "game/levelflow/GameplayController.h"
#include "game/ui/UIManager.h"

namespace {
// The level mode follows from the game mode: Korvane counts as a Normal level, anything else as
// Challenge. Bosses and rescues default to 0, so most calls below name only the kills.
EndGameResult Result(GameMode mode, bool win, bool restart, int kills, int bosses = 0, int rescues = 0) {
    EndGameResult r;
    r.gameMode = mode;
    r.levelMode = mode == GameMode::Korvane ? LevelMode::Normal : LevelMode::Challenge;
    r.isWinGame = win;
    r.isRestartLevel = restart;
    r.totalEnemyKilleds = kills;
    r.totalBossKilleds = bosses;
    r.totalHostageRescues = rescues;
    return r;
}
}  // namespace

class GoldTest : public GameSceneFixture {
protected:
    // Plays a main-mode level whose map holds a boss of `maxHealth`.
    void PlayBossLevel(int maxHealth) {
        engine::GameObject* map = engine->scene().CreateGameObject("LevelClone");
        auto* levelMap = map->AddComponent<LevelMap>();
        // The boss flag is set on the map and again on the enemy, so the level reads as a boss
        // level from either side. Needs a booted scene, because the map is handed to
        // GameplayController::instance.
        levelMap->isBoss = true;
        engine::GameObject* boss = engine->scene().CreateGameObject("Boss", &map->transform());
        levelMap->boss = boss->AddComponent<EnemyController>();
        levelMap->boss->isBoss = true;
        levelMap->boss->maxHealth = maxHealth;
        GameplayController::instance->levelMap = levelMap;
    }
    // The fresh LevelMap keeps its default fields and has no boss assigned. It replaces whatever
    // level map the controller held before.
    void PlayLevelWithoutBoss() {
        engine::GameObject* map = engine->scene().CreateGameObject("LevelClone");
        GameplayController::instance->levelMap = map->AddComponent<LevelMap>();
    }
};

TEST_F(GoldTest, ALevelPaysByTheFormula) {
    Boot();
    GoldManager& gold = *GoldManager::instance;
    PlayLevelWithoutBoss();
    // A first win pays 100 plus 10 a kill: 100 + 7 * 10 = 170. The same win as a replay drops the
    // 100 and pays 70, and a lost level pays 0 whatever was killed.
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, true, false, 7)), 170);
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, true, true, 7)), 70);
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, false, false, 7)), 0);
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Ricolet, true, false, 5)), 150);
    // Each rescue adds 20: 100 + 2 * 20 = 140.
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, true, false, 0, 0, 2)), 140);

    PlayBossLevel(50);
    // 100 for the first win, 4 * 10 for the kills and 200 for the boss make 340. The replay below
    // loses only the 100.
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, true, false, 4, 1)), 340);
    // A replay pays the boss at the value the latest first win set.
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, true, true, 4, 1)), 240);
}

TEST_F(GoldTest, TheBossPayStartsAt200UntilTheFirstFirstWin) {
    Boot();
    GoldManager& gold = *GoldManager::instance;
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, true, true, 0, 1)), 200);
    PlayLevelWithoutBoss();
    // This call matters for its side effect too: a first win on a map without a boss sets the boss
    // pay to 0. That is why the replay after it pays 0 where the same result paid 200 before.
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, true, false, 0, 0)), 100);
    EXPECT_EQ(gold.GetGoldInGame(Result(GameMode::Korvane, true, true, 0, 1)), 0);
}

TEST_F(GoldTest, PayingAPriceNeedsEnoughGold) {
    Boot();
    GoldManager& gold = *GoldManager::instance;
    std::vector<int> used;
    GoldManager::onUseGold.Add([&](int amount, bool doEffect) {
        used.push_back(amount);
        EXPECT_TRUE(doEffect);
    });
    // The balance is written straight into the field, so no event is raised and the listener sees
    // only what UseGold does.
    gold.gold = 250;
    EXPECT_FALSE(gold.UseGold(300));
    EXPECT_EQ(gold.GetGold(), 250);
    EXPECT_TRUE(used.empty());
    gold.gold = 500;
    EXPECT_TRUE(gold.UseGold(300));
    EXPECT_EQ(gold.GetGold(), 200);
    // A single entry shows that the refused price of 300 raised nothing. The amount the event
    // carries is 0, not the price paid.
    EXPECT_EQ(used, std::vector<int>{0});
}

TEST_F(GoldTest, AddingGoldRaisesTheEventOrPlaysTheCollectEffect) {
    Boot();
    GoldManager& gold = *GoldManager::instance;
    struct Added {
        int amount;
        bool doEffect;
    };
    std::vector<Added> added;
    GoldManager::onAddGold.Add([&](int amount, bool doEffect) { added.push_back({amount, doEffect}); });
    gold.AddGold(120, true);
    // The wallet starts at 500, so 500 + 120 = 620.
    EXPECT_EQ(gold.GetGold(), 620);
    ASSERT_EQ(added.size(), 1u);
    EXPECT_EQ(added[0].amount, 120);
    EXPECT_TRUE(added[0].doEffect);
    EXPECT_EQ(gold.goldTmp, 500);  // the display catches up through the collect effect

    gold.AddGold(30, GoldManager::instance->transform());
    EXPECT_EQ(added.size(), 1u);
    // The overload taking a transform raises no event and hands the collect effect the whole gap
    // between balance and display: 650 - 500 = 150, which covers the earlier 120 as well.
    EXPECT_EQ(UIManager::instance->goldCollects, std::vector<int>{150});
    gold.ReupdateGemTmp();
    EXPECT_EQ(gold.goldTmp, 650);
}

TEST_F(GoldTest, TheWalletSaturatesInsteadOfOverflowing) {
    Boot();
    GoldManager& gold = *GoldManager::instance;
    gold.gold = std::numeric_limits<int>::max() - 10;
    // The plain sum would pass the largest int by 90, so the balance must stop at that maximum.
    gold.AddGold(100, false);
    EXPECT_EQ(gold.GetGold(), std::numeric_limits<int>::max());
    // A price equal to the balance is accepted and leaves exactly 0.
    EXPECT_TRUE(gold.UseGold(std::numeric_limits<int>::max()));
    EXPECT_EQ(gold.GetGold(), 0);
}

TEST_F(GoldTest, TheWalletStartsFromTheSaveAndReachesItAtTheNextSave) {
    Boot();
    GoldManager::instance->AddGold(77, false);
    EXPECT_EQ(Data().gold, 500);  // in memory until the next save
    ASSERT_TRUE(GameDataManager::instance->SaveGameData());
    EXPECT_EQ(Data().gold, 577);
    Restart();
    EXPECT_EQ(GoldManager::instance->GetGold(), 577);
    // The displayed amount starts level with the balance, so a restart leaves no gap for an effect
    // to fill.
    EXPECT_EQ(GoldManager::instance->goldTmp, 577);
}
