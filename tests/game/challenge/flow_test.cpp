// A challenge level in the real game scene: the verdicts and their waits, the standing hero's finger
// aim and magazine, played through the play screen's touch surface.
#include "SceneFixture.h"

#include "engine/render/LineRenderer.h"
#include "game/challenge/EnemyController.h"
#include "game/challenge/HostageCollider.h"
#include "game/challenge/HostageController.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/opponents/ExploseObstance.h"
#include "game/ui/UIRicoletPanel.h"

namespace {

using engine::Vector2;

class ChallengeFlow : public ChallengeSceneFixture {
protected:
    // Level 0 opens the tutorial over the play screen: the cases play the levels after it.
    enum Level { kFirst, kOneEnemy, kEmpty, kWithHostage, kTwoByATank, kLevels };

    void SetUp() override {
        ChallengeSceneFixture::SetUp();
        // kLevels comes last in the enum and so gives the number of levels. All of them start as
        // copies of the same empty screen, and the enum value is the index that Start takes.
        std::vector<Ricolet::LevelRecord> levels(kLevels, Screen());
        AddEnemy(levels[kOneEnemy], {3, 0});
        AddEnemy(levels[kWithHostage], {3, 0});
        AddHostage(levels[kWithHostage], {-5.5f, 0});  // behind the hero, out of the line of fire
        AddEnemy(levels[kTwoByATank], {1, 0});
        AddEnemy(levels[kTwoByATank], {3, 0});
        TankRecord tank;
        tank.name = "Tank";
        tank.position = {2, 0};
        // Both enemies stand one unit from the tank and well inside its radius, while the hero at
        // x = -4 is six units away.
        tank.radius = 2.5f;
        levels[kTwoByATank].tanks.push_back(tank);
        BootWith(levels);
        Data().highestLevelIndex = 45;
    }

    // Bullets launched in the last half second of game time.
    int FreshBullets() const {
        int n = 0;
        // The cooldown runs down from deactiveTime. If that were 4, a bullet fired 0.3 s ago would
        // have 3.7 left, above 3.5, and count. Empty slots and resting bullets are skipped.
        for (const auto& b : IngredientManager::instance->bullets)
            n += b && b->IsActive() && b->deactiveTimeCooldown > b->deactiveTime - 0.5f ? 1 : 0;
        return n;
    }
    Ricolet::EnemyController* Enemy(int i) { return Flow().GetLevelMap()->enemyControllers[static_cast<size_t>(i)].get(); }
    // Every bullet of the magazine into the sky, where nothing is hit.
    void EmptyTheMagazine() {
        while (Fire().ammoLeft > 0) ShootAt(Shoulder() + Vector2{0.5f, 4}, 2);
    }
};

TEST_F(ChallengeFlow, TheVerdictsAndTheirWaits) {
    {
        SCOPED_TRACE("a level without enemies never decides");
        Start(kEmpty);
        // The helper loops on ammoLeft instead of counting shots, so a release refused because it
        // came too soon is simply tried again.
        EmptyTheMagazine();
        EXPECT_TRUE(Flow().wasEmptyAmmo);
        // Seven seconds is well past the longest wait for a loss, 4 s, so a verdict that was
        // merely late would show up here.
        Frames(60 * 7);
        EXPECT_FALSE(Flow().isCompleting);
    }
    {
        SCOPED_TRACE("the last bullet kills the last enemy: the pending loss becomes a win");
        Start(kOneEnemy);
        // With one bullet left, the same shot empties the magazine and kills, so the loss is
        // already pending when the kill arrives.
        Fire().ammoLeft = 1;
        ShootAt({3, 1.2f});
        EXPECT_EQ(Fire().ammoLeft, 0);
        EXPECT_TRUE(Flow().wasEmptyAmmo);  // the shot that empties the magazine reports at once
        EXPECT_FALSE(Flow().isCompleting);
        ASSERT_TRUE(RunUntil([&] { return Flow().isCompleting; }, 2));
        EXPECT_TRUE(Flow().wasWin);
        EXPECT_EQ(Flow().totalEnemyKilleds, 1);
    }
    {
        SCOPED_TRACE("the magazine runs out with the enemy standing: a loss once the bullets are gone, at most 4 s");
        Start(kOneEnemy);
        EmptyTheMagazine();
        Frames(60 * 3 + 45);  // 3.75 s: the bullets still fly
        EXPECT_FALSE(Flow().isCompleting);
        // The window reaches from 3.75 s to about 4.35 s and so encloses the 4 s limit.
        ASSERT_TRUE(RunUntil([&] { return Flow().isCompleting; }, 0.6));
        EXPECT_FALSE(Flow().wasWin);
    }
    {
        SCOPED_TRACE("with hostages about, the win comes a second of game time after the last kill");
        Start(kWithHostage);
        ShootAt({3, 1.2f});
        ASSERT_TRUE(RunUntil([&] { return !Enemy(0)->isAlive; }, 2));
        // 50 frames are 0.83 s, still within the second of waiting; the next 0.5 s carries the
        // test past its end.
        Frames(50);
        EXPECT_FALSE(Flow().isCompleting);
        ASSERT_TRUE(RunUntil([&] { return Flow().isCompleting; }, 0.5));
        EXPECT_TRUE(Flow().wasWin);
    }
    {
        SCOPED_TRACE("a hostage killed during that second turns the win into a loss at once");
        Start(kWithHostage);
        ShootAt({3, 1.2f});
        ASSERT_TRUE(RunUntil([&] { return !Enemy(0)->isAlive; }, 2));
        Frames(20);
        auto* hostage = Flow().GetLevelMap()->hostageControllers[0].get();
        // The hostage is killed by a direct call and no frame runs before the checks, so the loss
        // has to be decided inside that call.
        hostage->KillHostage(hostage->transform().position(), {1, 0}, false);
        EXPECT_TRUE(Flow().isCompleting);
        EXPECT_FALSE(Flow().wasWin);
        // A verdict given is kept.
        Flow().OnKill_Enemy();
        // 90 frames are 1.5 s, longer than the wait for a win, so a win still pending or started
        // by the extra kill would have replaced the loss by now.
        Frames(90);
        EXPECT_FALSE(Flow().wasWin);
    }
    {
        SCOPED_TRACE("one blast kills two enemies: both count and the second gives the win");
        Start(kTwoByATank);
        // No frame runs between the blast and the checks: both kills are counted within the call,
        // and without hostages the win needs no wait.
        Flow().GetLevelMap()->transform().Find("Props/Tank")->gameObject().GetComponent<ExploseObstance>()->DoExplosion();
        EXPECT_EQ(Flow().totalEnemyKilleds, 2);
        EXPECT_TRUE(Flow().isCompleting);
        EXPECT_TRUE(Flow().wasWin);
    }
    // Each verdict reached the game controller as a challenge result.
    ASSERT_FALSE(UIManager::instance->openedEndGames.empty());
    EXPECT_EQ(UIManager::instance->openedEndGames.back().gameMode, GameMode::Ricolet);
}

TEST_F(ChallengeFlow, TheFingerAimsAndAReleaseFires) {
    Start(kEmpty);
    const engine::LineRenderer& line = *Hero().playerAimController->aimLineRenderer;
    // The position is copied for the later comparison, whereas line is a reference and shows the
    // current state. The blocks below build on each other, each using one bullet, from full - 1
    // down to full - 4.
    const engine::Vector3 crosshair = Hero().playerAimController->crosshairTrans->transform().position();
    const int full = Fire().ammoLeft;
    {
        SCOPED_TRACE("within the dead zone: no line, the arms stay, and the release still fires");
        Press(ScreenOf(Shoulder() + Vector2{0.3f, 0.1f}));
        Frames(3);
        EXPECT_EQ(line.positionCount(), 0);
        const engine::Vector3 now = Hero().playerAimController->crosshairTrans->transform().position();
        EXPECT_FLOAT_EQ(now.x, crosshair.x);
        EXPECT_FLOAT_EQ(now.y, crosshair.y);
        Release(ScreenOf(Shoulder() + Vector2{0.3f, 0.1f}));
        Frame();
        EXPECT_EQ(Fire().ammoLeft, full - 1);
    }
    {
        SCOPED_TRACE("a finger to the left turns the hero and shows the line");
        Press(ScreenOf(Shoulder() + Vector2{-1.2f, 1}));
        Frames(4);
        EXPECT_EQ(line.positionCount(), 2);
        EXPECT_TRUE(Hero().playerAnimController->isFlip);
        // Point 1 is the far end of the line, so a smaller x than point 0 means it points left.
        EXPECT_LT(line.GetPosition(1).x, line.GetPosition(0).x);
        Release(ScreenOf(Shoulder() + Vector2{-1.2f, 1}));
        Frame();
        EXPECT_EQ(line.positionCount(), 0);
        EXPECT_EQ(Fire().ammoLeft, full - 2);
    }
    {
        SCOPED_TRACE("a release within fireTime of the last shot fires nothing");
        Frames(5);
        const Vector2 up = ScreenOf(Shoulder() + Vector2{1, 3});
        Press(up);
        // Press and release come without a frame between them and still fire. The second pair
        // follows one frame later, about 0.017 s, and is refused, so the count drops by one and
        // not two.
        Release(up);
        Frame();
        Press(up);
        Release(up);
        Frame();
        EXPECT_EQ(Fire().ammoLeft, full - 3);
    }
    {
        SCOPED_TRACE("a weapon of three bullets a shot fires three, 0.075 s apart, for one of the magazine");
        Frames(5);
        Fire().bulletPerOneShoot = 3;
        // 40 frames are 0.67 s, enough for the earlier shots to fall out of the half second that
        // FreshBullets looks at.
        Frames(40);
        ShootAt(Shoulder() + Vector2{1, 3}, 2);
        EXPECT_EQ(FreshBullets(), 1);
        Frames(4);  // 0.067 s
        EXPECT_EQ(FreshBullets(), 1);
        // Six frames after the shot, 0.1 s, the second bullet is out, and after eleven, 0.18 s,
        // the third, due at 0.15 s. The first is still under half a second old, so all three are
        // counted.
        Frames(2);
        EXPECT_EQ(FreshBullets(), 2);
        Frames(5);
        EXPECT_EQ(FreshBullets(), 3);
        EXPECT_EQ(Fire().ammoLeft, full - 4);
    }
}

}  // namespace
