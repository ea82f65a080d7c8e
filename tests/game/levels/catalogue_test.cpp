/*
 * Checks how the level manager turns a folder of level files into an indexed list of templates,
 * and how it hands out random indices and copies. The fixture makes an empty catalogue, and each
 * test fills it from the shipped data, from small files it writes, or with bare objects. The tests
 * call OnStart after the catalogue is filled; copies and random levels are asked for after that.
 */
#include <gtest/gtest.h>

#include <set>

#include "tests/game/levels/CatalogueFixture.h"
#include "LevelFiles.h"
#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"

namespace {

// Leaves loading and OnStart to the tests, since some of them look at the manager between the two
// steps or need a catalogue of their own.
class Catalogue : public CatalogueFixture {
protected:
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        MakeCatalogue();
    }
};

// The sixty shipped levels, a boss ending each chapter of ten (the rhythm of the home screen's strip).
constexpr int kShipped = 60;

TEST_F(Catalogue, ListsTheShippedLevelsInOrder) {
    ASSERT_TRUE(manager->LoadLevels(KORVANE_DATA_DIR));
    EXPECT_EQ(manager->GetLevelCount(), kShipped);  // answered before the start, from the templates
    // Before OnStart the count is known but no level can be played yet.
    EXPECT_FALSE(manager->IsLevelable(0));
    manager->OnStart();
    ASSERT_EQ(manager->GetLevelCount(), kShipped);
    for (int i = 0; i < kShipped; ++i) {
        engine::GameObject* level = manager->GetLevel(i);
        ASSERT_NE(level, nullptr);
        // The index is padded to three digits, so index 7 gives Level_007.
        EXPECT_EQ(level->name, engine::Format("Level_{0:000}", i));
        EXPECT_FALSE(level->activeSelf());
        EXPECT_EQ(level->GetComponent<LevelMap>()->levelIndex, i);
    }
    EXPECT_EQ(manager->GetLevel(-1), nullptr);
    EXPECT_EQ(manager->GetLevel(kShipped), nullptr);
    // Indices count from 0, so the tenth level of a chapter ends in 9: bosses sit at 9, 19 and so
    // on up to 59.
    for (int i = 0; i < kShipped; ++i) EXPECT_EQ(manager->GetLevelMapBoss(i), i % 10 == 9) << i;
    EXPECT_FALSE(manager->GetLevelMapBoss(kShipped));
}

// Level 2 is a good file, yet it must not be taken: after the gap it would slide to index 1.
// LoadLevels reports failure, but level 0, read before the broken file, stays usable.
TEST_F(Catalogue, StopsAtABrokenLevelSoLaterOnesKeepTheirIndex) {
    LevelFiles files("catalogue");
    files.Write("000.json", LevelFiles::Minimal(0));
    files.Write("001.json", std::string("{ broken"));
    files.Write("002.json", LevelFiles::Minimal(2));
    engine::LogCapture log;
    EXPECT_FALSE(manager->LoadLevels(files.folder));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels/001.json: is not valid JSON"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels/001.json: the catalogue ends before this level"));
    manager->OnStart();
    EXPECT_EQ(manager->GetLevelCount(), 1);
}

TEST_F(Catalogue, BossLevelsAreKnownByIndex) {
    LevelFiles files("catalogue-boss");
    files.Write("000.json", LevelFiles::Minimal(0));
    nlohmann::json boss = LevelFiles::Minimal(1);
    // The flag and the Boss object go together; the loader refuses a Boss in a level without the
    // flag.
    boss["isBoss"] = true;
    boss["Boss"] = nlohmann::json::parse(R"({"name": "Boss", "position": [18, 0], "maxHealth": 40,
                                             "bossAimAndFireTimes": [{}]})");
    files.Write("001.json", boss);
    ASSERT_TRUE(manager->LoadLevels(files.folder));
    manager->OnStart();
    EXPECT_FALSE(manager->GetLevelMapBoss(0));
    EXPECT_TRUE(manager->GetLevelMapBoss(1));
}

TEST_F(Catalogue, RandomLevelsComeFromTheRandomFloorUp) {
    // Bare objects are enough here, because picking an index needs only the number of levels. With
    // 120 of them the valid indices are 0 to 119.
    for (int i = 0; i < 120; ++i) engine->scene().CreateGameObject("Level", &levels->transform());
    manager->OnStart();
    // The start values lie outside the possible range, so the first draw replaces both.
    int lowest = 1000, highest = -1;
    // There are 90 possible results, 30 to 119, so 5000 draws make missing either end practically
    // impossible if they are equally likely.
    for (int i = 0; i < 5000; ++i) {
        const int index = manager->GetRandomLevelIndex();
        lowest = std::min(lowest, index);
        highest = std::max(highest, index);
    }
    EXPECT_EQ(lowest, 30);
    EXPECT_EQ(highest, 119);
}

// Past the last shipped level a player gets random levels from the last three chapters, never the
// teaching levels and never an index the catalogue does not hold.
TEST_F(Catalogue, RandomLevelsOfTheShippedCatalogueAreTheLastThreeChapters) {
    ASSERT_TRUE(manager->LoadLevels(KORVANE_DATA_DIR));
    manager->OnStart();
    ASSERT_EQ(manager->minRandomLevelMapsIndex, 30);
    std::set<int> seen;
    // About a hundred draws for each of the 30 indices from 30 to 59, enough for the set to fill
    // up.
    for (int i = 0; i < 3000; ++i) seen.insert(manager->GetRandomLevelIndex());
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(*seen.begin(), 30);
    EXPECT_EQ(*seen.rbegin(), kShipped - 1);
    EXPECT_EQ(seen.size(), static_cast<size_t>(kShipped - 30));  // every one of them comes up
}

// Two copies of one level must be separate, active objects that carry the same record as their
// template, while the template itself stays inactive.
TEST_F(Catalogue, CopiesAreFreshAndTheTemplateStaysUntouched) {
    ASSERT_TRUE(manager->LoadLevels(KORVANE_DATA_DIR));
    manager->OnStart();
    engine::GameObject* holder = engine->scene().CreateGameObject("Play");
    LevelMap* first = manager->CreateLevelCopy(0, &holder->transform());
    LevelMap* second = manager->CreateLevelCopy(0, &holder->transform());
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->gameObject().activeInHierarchy());
    EXPECT_EQ(first->record, manager->GetLevel(0)->GetComponent<LevelMap>()->record);
    EXPECT_EQ(manager->CreateLevelCopy(kShipped, &holder->transform()), nullptr);
    // Two children, not three: the refused copy past the end left nothing behind.
    EXPECT_EQ(holder->transform().childCount(), 2);
    EXPECT_FALSE(manager->GetLevel(0)->activeSelf());
}

}  // namespace
