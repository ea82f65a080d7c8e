/*
 * Checks what bullets, a blast and animation requests do to a hostage. Figures are placed first,
 * StartGroups follows, and only then does a test shoot, kill or animate. Where a kill matters, a
 * bare PlayerController stands in the scene, because its wasKillHostage flag carries the result.
 */
#include "OpponentsFixture.h"
#include "game/opponents/HostageAnimController.h"
#include "game/player/PlayerController.h"

namespace {

class Hostages : public OpponentsFixture {};

TEST_F(Hostages, AnEnemyBulletKillsAHostageAndLosesTheLevel) {
    auto* hero = engine->scene().CreateGameObject("Hero")->AddComponent<PlayerController>();
    EnemyController* shooter = Enemy({-3, 0});
    HostageController* hostage = Hostage({2, 0});
    StartGroups();
    Shoot({-2.5f, 1.2f}, {1, 0}, false, 1, shooter);
    ASSERT_TRUE(RunUntil([&] { return !hostage->isAlive; }, 1));
    EXPECT_TRUE(hero->wasKillHostage);
    EXPECT_FALSE(hostage->chat->activeSelf());
}

TEST_F(Hostages, ASecondBulletIntoADeadHostageOnlyBleeds) {
    auto* hero = engine->scene().CreateGameObject("Hero")->AddComponent<PlayerController>();
    HostageController* hostage = Hostage({2, 0});
    StartGroups();
    hostage->KillHostage({2, 1, 0}, {1, 0}, false);
    // The first kill is cleared from the flag, so a true value at the end could only come from the
    // second bullet or the blast.
    hero->wasKillHostage = false;
    hostage->KillHostage({2, 1, 0}, {1, 0}, true);
    hostage->OnInteractedWithExplosion({1, 0}, 2);
    EXPECT_FALSE(hero->wasKillHostage);
}

TEST_F(Hostages, NeverShowAGun) {
    HostageController* hostage = Hostage({0, 0});
    StartGroups();
    engine::SkeletonAnimation& figure = *hostage->hostageAnimController->anim;
    engine::Skeleton& skeleton = figure.skeleton();
    for (AnimName anim : {AnimName::n5_help, AnimName::shoot, AnimName::idle, AnimName::n1_changebullets}) {
        hostage->hostageAnimController->PlayAnim(anim, 1, true);
        for (int i = 0; i < 20; ++i) {
            Frame();
            EXPECT_EQ(skeleton.FindSlot("gun")->attachment(), nullptr) << AnimNameText(anim);
            EXPECT_EQ(skeleton.FindSlot("gun2")->attachment(), nullptr) << AnimNameText(anim);
        }
    }
    // The last animation of the list is on the track, so the empty gun slots are not due to
    // ignored requests.
    EXPECT_EQ(Track(figure, 0), "n1_changebullets");
}

}  // namespace
