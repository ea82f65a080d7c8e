// Steady main-mode play allocates nothing. A shipped level is played by the bot in the real game scene,
// headless, at 60 frames per second. The first action warms everything up: the pools, the hero's first
// shot, the first blood, the first slow motion. After that, each frame is checked. Only the frames that
// reach a point on the level (an action, a checkpoint, the shop, the end) may allocate, because those
// points record progress and log it. Frames with shots, hits, deaths, aiming and slow motion must not.
// Counted by tests/support/AllocationCounter.h.
#include "tests/support/AllocationCounter.h"

#include <optional>

#include "app/LevelRun.h"
#include "engine/core/Time.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameController.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/opponents/EnemyAimController.h"
#include "game/opponents/EnemyController.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerFire.h"
#include "game/ui/UIShopPanel.h"
#include "tests/game/core/GameSceneFixture.h"

namespace {

constexpr int kLevel = 2;  // two actions, a checkpoint each, the shop, enemies that fire
constexpr int kMaxFrames = 60 * 60 * 3;

// The point on the level the hero is at: a change of it is a level event, not steady play.
struct Place {
    const ActionTrigger* action = nullptr;
    int checkpoint = -1;
    bool shop = false;
    bool ended = false;
    bool operator==(const Place&) const = default;
};

Place Where() {
    const PlayerController& hero = *PlayerController::instance;
    const UIShopPanel* shop = UIShopPanel::instance.get();
    return {hero.currentAction.get(), GameController::instance->checkPointIndex,
            shop && shop->gameObject().activeInHierarchy(), !hero.isAlive || hero.wasCompleted};
}

bool BulletInFlight() {
    for (const engine::Weak<Bullet>& b : IngredientManager::instance->bullets)
        if (b && b->IsActive()) return true;
    return false;
}

bool EnemyAiming() {
    const ActionTrigger* action = PlayerController::instance->currentAction.get();
    if (!action) return false;
    for (const engine::Weak<EnemyController>& e : action->enemies)
        if (e && e->isAlive && e->enemyAimController && e->enemyAimController->isAiming) return true;
    return false;
}

}  // namespace

class SteadyPlayAllocation : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        shippedLevels = true;
    }
};

TEST_F(SteadyPlayAllocation, FramesBetweenLevelEventsAllocateNothing) {
    Boot();
    app::LevelRun run(kLevel, app::LevelRun::Player::Bot);
    std::optional<int> code;
    int frame = 0;
    // The first action, played through, is the warm-up.
    const ActionTrigger* firstAction = nullptr;
    while (!code && frame < kMaxFrames) {
        Frame();
        ++frame;
        code = run.AfterFrame(engine->scene());
        const PlayerController* hero = PlayerController::instance.get();
        if (!hero) continue;
        if (!firstAction) firstAction = hero->currentAction.get();
        else if (hero->currentAction.get() != firstAction) break;
    }
    ASSERT_FALSE(code) << "the level ended during the warm-up";
    ASSERT_NE(firstAction, nullptr);

    int steadyFrames = 0, slowAimFrames = 0, flightFrames = 0, enemyAimFrames = 0, shots = 0;
    int ammo = PlayerController::instance->playerFire->ammoLeft;
    Place before = Where();
    while (!code && frame < kMaxFrames) {
        allocation_counter::Start();
        Frame();
        const long allocations = allocation_counter::Stop();
        ++frame;
        code = run.AfterFrame(engine->scene());
        const Place now = Where();
        if (now.ended) break;
        if (now == before && !now.shop) {
            ++steadyFrames;
            EXPECT_EQ(allocations, 0) << "frame " << frame << " of steady play";
            const PlayerAimController& aim = *PlayerAimController::instance;
            if (aim.isAiming && aim.aimLineRenderer && aim.aimLineRenderer->positionCount() >= 2 && engine::Time::timeScale < 1) ++slowAimFrames;
            if (BulletInFlight()) ++flightFrames;
            if (EnemyAiming()) ++enemyAimFrames;
            const int left = PlayerController::instance->playerFire->ammoLeft;
            if (left < ammo) ++shots;
            ammo = left;
        } else {
            ammo = PlayerController::instance->playerFire->ammoLeft;
        }
        before = now;
    }
    EXPECT_EQ(code.value_or(0), 0) << "the bot lost the level";
    // The checked frames held what steady play holds.
    EXPECT_GT(steadyFrames, 600);
    EXPECT_GT(slowAimFrames, 0);
    EXPECT_GT(flightFrames, 0);
    EXPECT_GT(enemyAimFrames, 0);
    EXPECT_GT(shots, 0);
}
