// Presses, automatic fire, the magazine and the bullets of one shot.
#include "tests/game/player/HeroFixture.h"

using engine::Vector2;

namespace {
AimTime OpenWindow(float aimSpeed = 0) {
    AimTime a;
    a.startTime = 0;
    a.endTime = 100;
    a.aimSpeed = aimSpeed;
    return a;
}
float DegreesOf(Vector2 v) { return std::atan2(v.y, v.x) * 57.29578f; }
}  // namespace

class FireTest : public HeroFixture {
protected:
    AimTime window = OpenWindow();
    void Ready(LevelWeapon weaponClass = LevelWeapon::Pistols, int index = 0) {
        Ground();
        Place({0, 0}, weaponClass, index);
        Frames(10);
    }
};

TEST_F(FireTest, APressOutsideAWindowFiresNothingAndAnAutomaticWeaponForgetsIt) {
    Ready(LevelWeapon::AutoGuns);
    ASSERT_TRUE(Fire().isAutoGun);
    Fire().OnFire();
    EXPECT_TRUE(Fire().isHoldFire) << "the finger is down all the same";
    Frame();
    EXPECT_FALSE(Fire().isHoldFire) << "no window: the hold is dropped";
    // Still holding when the window opens: nothing until a new press.
    Aim().StartAim(&window);
    Frames(30);
    EXPECT_TRUE(FlyingBullets().empty());
    EXPECT_EQ(Fire().ammoLeft, 3);
    Fire().OnFire();
    EXPECT_EQ(FlyingBullets().size(), 1u);
    EXPECT_EQ(Fire().ammoLeft, 2);
}

TEST_F(FireTest, OneShotLaunchesItsBulletsApartInRealTimeForOneUnitOfAmmunition) {
    Ready(LevelWeapon::SubmachineGuns);  // three bullets a shot
    Aim().StartAim(&window);
    Fire().ammoLeft = 1;
    engine::Time::timeScale = 0.25f;  // slow motion does not stretch the spacing
    Fire().OnFire();
    Fire().CancelFire();
    std::vector<size_t> counts;
    for (int i = 0; i <= 10; ++i) {
        counts.push_back(FlyingBullets().size());
        Frame();
    }
    engine::Time::timeScale = 1;
    // At once, at the first frame 0.075 s of real time later, and 0.075 s after that.
    const std::vector<size_t> expected = {1, 1, 1, 1, 1, 2, 2, 2, 2, 2, 3};
    EXPECT_EQ(counts, expected);
    EXPECT_EQ(Fire().ammoLeft, 0);
    for (Bullet* b : FlyingBullets()) {
        EXPECT_TRUE(b->isPlayerBullet);
        EXPECT_EQ(b->damage, 1);
        EXPECT_EQ(b->enemyController_Korvane, nullptr);
    }
    // The empty magazine only clicks.
    Frames(10);
    Fire().OnFire();
    EXPECT_EQ(FlyingBullets().size(), 3u);
    EXPECT_EQ(ActivePopups(), 1);
}

TEST_F(FireTest, TheBulletsOfOneShotFanOutAlongTheSweep) {
    Ready(LevelWeapon::SubmachineGuns);
    // The arms follow the crosshair while a shooting animation plays.
    AnimTime aiming;
    aiming.animName = "idle";
    aiming.shootAnim = true;
    Anim().PlayAnim(aiming);
    const AimTime sweep = OpenWindow(200);  // 15 degrees per 0.075 s
    Aim().StartAim(&sweep);
    Frames(10);
    Fire().OnFire();
    Frames(12);
    const std::vector<Bullet*> bullets = FlyingBullets();
    ASSERT_EQ(bullets.size(), 3u);
    std::vector<float> angles;
    for (Bullet* b : bullets) angles.push_back(DegreesOf(b->rigi->velocity()));
    EXPECT_GT(angles[1] - angles[0], 8);
    EXPECT_GT(angles[2] - angles[1], 8);
}

TEST_F(FireTest, AnAutomaticWeaponHeldOnAnEmptyMagazineRepeatsTheEmptyCueInGameTime) {
    // Frames of 0.016 s keep the cooldowns off frame boundaries: a shot every 13 frames, then the cue
    // every 5 frames at normal speed and every 10 at half speed.
    constexpr double kStep = 0.016;
    struct Case {
        float timeScale;
        int cues;  // in the 60 frames after the magazine ran out
    };
    for (const Case c : {Case{1, 11}, Case{0.5f, 6}}) {
        SCOPED_TRACE(c.timeScale);
        TearDown();
        SetUp();
        Ready(LevelWeapon::AutoGuns);
        Aim().StartAim(&window);
        Fire().OnFire();  // held from here on
        Frames(30, kStep);  // shots at frames 0, 13 and 26 empty the magazine of three
        EXPECT_EQ(FlyingBullets().size(), 3u);
        EXPECT_EQ(Fire().ammoLeft, 0);
        EXPECT_EQ(ActivePopups(), 0);
        engine::Time::timeScale = c.timeScale;
        Frames(60, kStep);  // the first cue at frame 39, when the last shot's cooldown is over
        engine::Time::timeScale = 1;
        EXPECT_EQ(ActivePopups(), c.cues);
        EXPECT_EQ(Fire().ammoLeft, 0);
    }
}

TEST_F(FireTest, ASuperGunWithoutItsSpecialBulletFiresPlainOnes) {
    Ready(LevelWeapon::SuperGuns);
    Aim().StartAim(&window);
    Fire().OnFire();
    ASSERT_EQ(FlyingBullets().size(), 1u);
    EXPECT_EQ(FlyingBullets()[0]->damage, 3);
}

TEST_F(FireTest, AReloadRefillsTheMagazineAndAWeaponChangeStartsFull) {
    Ready(LevelWeapon::Pistols, 1);
    Aim().StartAim(&window);
    Fire().OnFire();
    EXPECT_EQ(hero->GetAmmoLeft(), 2);
    EXPECT_EQ(hero->GetAmmoTotal(), 3);
    Fire().Reload();
    EXPECT_EQ(hero->GetAmmoLeft(), 3);
    Fire().OnFire();
    WeaponPref::SetCurrentLevelWeapon(static_cast<int>(LevelWeapon::AutoGuns));
    WeaponPref::SetCurrentWeapon(0);
    hero->OnChangeWeapon();
    EXPECT_EQ(hero->GetAmmoLeft(), 3);
    EXPECT_TRUE(Fire().isAutoGun);
    EXPECT_EQ(hero->GetWeaponInfo().attachmentName, "auto_0");
    EXPECT_EQ(Figure().skeleton().FindSlot("gun")->attachment()->name, "auto_0");
}

TEST_F(FireTest, AHeroFacingLeftShootsToTheLeftFromHisMuzzle) {
    Ready();
    Aim().StartAim(&window);
    for (const bool left : {false, true}) {
        SCOPED_TRACE(left);
        Anim().FlipAnim(left);
        Frames(12);  // the figure poses, the holders follow; the cooldown has run out
        const engine::Vector3 muzzle = Aim().gunTip->transform().position();
        EXPECT_EQ(muzzle.x > HeroPosition().x, !left) << "the muzzle is in front of him";
        Fire().OnFire();
        Bullet* bullet = FlyingBullets().back();
        EXPECT_EQ(bullet->rigi->velocity().x > 0, !left);
        // The line starts at the muzzle and points the same way.
        ASSERT_GE(Line().positionCount(), 2);
        EXPECT_NEAR(Line().GetPosition(0).x, muzzle.x, 1e-3f);
        EXPECT_EQ(Line().GetPosition(1).x > muzzle.x, !left);
    }
}

TEST_F(FireTest, ASavedWeaponOutsideTheCatalogueGivesTheFirstPistol) {
    struct Case {
        int weaponClass, index;
    };
    Ground();
    for (const Case c : {Case{2, 5}, Case{9, 0}, Case{-1, 0}}) {
        SCOPED_TRACE(c.weaponClass * 10 + c.index);
        WeaponPref::SetCurrentLevelWeapon(c.weaponClass);
        WeaponPref::SetCurrentWeapon(c.index);
        hero->Active();
        hero->OnChangeWeapon();
        EXPECT_EQ(hero->GetWeaponInfo().attachmentName, "pistol_0");
        EXPECT_EQ(hero->GetAmmoLeft(), 5);
        EXPECT_NE(Aim().gunTip.get(), nullptr) << "with a muzzle to shoot from";
    }
}
