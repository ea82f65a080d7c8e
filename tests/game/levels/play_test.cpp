// Every shipped level is played in the real game scene, headless, through the play screen's touch
// path: the bot must win each one, from the start and from its last checkpoint, and a player who
// never fires must lose each one whose enemies fire.
#include <gtest/gtest.h>

#include <optional>

#include "app/LevelRun.h"
#include "engine/core/Format.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/LevelFile.h"
#include "game/levelflow/LevelMap.h"
#include "game/opponents/EnemyController.h"
#include "game/player/PlayerController.h"
#include "tests/game/core/GameSceneFixture.h"

namespace {

constexpr int kShippedLevels = 12;  // the first chapter and a bit; the rest: tests/levels-proof
constexpr double kStep = 1.0 / 30;          // a slow phone's frame
constexpr int kMaxFrames = 30 * 60 * 4;     // four minutes of real time

struct Outcome {
    std::optional<int> code;
    int frames = 0;
};

class ShippedLevel : public GameSceneFixture, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        shippedLevels = true;
    }

    Outcome Play(app::LevelRun::Player player, int checkpointIndex = -1) {
        Boot();
        app::LevelRun run(GetParam(), player, checkpointIndex);
        Outcome r;
        while (!r.code && r.frames < kMaxFrames) {
            Frame(kStep);
            ++r.frames;
            r.code = run.AfterFrame(engine->scene());
        }
        return r;
    }

    // Whether any enemy of the level fires at all.
    static bool EnemiesFire(int index) {
        const std::optional<LevelRecord> level =
            LevelFile::Load(KORVANE_DATA_DIR, "levels/" + LevelFile::FileName(index));
        if (!level) return false;
        for (const ActionTriggerRecord& t : level->actionTriggers)
            for (const EnemyRecord& e : t.enemies)
                if (e.enemyFireTime.doFire && !e.enemyFireTime.fireTimes.empty()) return true;
        if (level->boss)
            for (const BossAimAndFireTime& s : level->boss->bossAimAndFireTimes)
                if (s.bossFireTime.doFire && !s.bossFireTime.fireTimes.empty()) return true;
        return false;
    }
};

TEST_P(ShippedLevel, TheBotWinsIt) {
    const Outcome r = Play(app::LevelRun::Player::Bot);
    ASSERT_TRUE(r.code.has_value()) << "no verdict after " << r.frames << " frames";
    EXPECT_EQ(*r.code, 0) << "the bot lost level " << GetParam() << " after " << r.frames << " frames ("
                          << AutoPlayer::instance->taps << " taps)";
}

// A replay after a loss starts at the last checkpoint reached: what lies before it is gone, the rest
// must still be winnable.
TEST_P(ShippedLevel, TheBotWinsItFromItsLastCheckpoint) {
    const std::optional<LevelRecord> level = LevelFile::Load(KORVANE_DATA_DIR, "levels/" + LevelFile::FileName(GetParam()));
    ASSERT_TRUE(level);
    ASSERT_GE(level->checkpoints.size(), 2u);
    const int last = static_cast<int>(level->checkpoints.size()) - 1;
    const Outcome r = Play(app::LevelRun::Player::Bot, last);
    ASSERT_TRUE(r.code.has_value()) << "no verdict after " << r.frames << " frames";
    EXPECT_EQ(*r.code, 0) << "the bot lost level " << GetParam() << " from checkpoint " << last;
    // The first group, far left of the checkpoint, was taken away rather than fought.
    const LevelMap* map = GameplayController::instance->GetLevelMap();
    ASSERT_NE(map, nullptr);
    ASSERT_FALSE(map->actionTriggers.empty());
    for (const engine::Weak<EnemyController>& e : map->actionTriggers.front()->enemies)
        EXPECT_FALSE(e && e->IsActive());
}

TEST_P(ShippedLevel, APlayerWhoNeverFiresLosesIt) {
    if (!EnemiesFire(GetParam())) GTEST_SKIP() << "no enemy of this level fires";
    const Outcome r = Play(app::LevelRun::Player::Passive);
    ASSERT_TRUE(r.code.has_value()) << "no verdict after " << r.frames << " frames";
    EXPECT_EQ(*r.code, 1);
    EXPECT_FALSE(PlayerController::instance->isAlive);  // shot, not stuck
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedLevel, ::testing::Range(0, kShippedLevels),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return engine::Format("Level{0:00}", info.param);
                         });

}  // namespace
