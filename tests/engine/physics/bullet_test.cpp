// A small light body shot at the game's bullet speed: thin walls, bouncy walls, thin triggers.
#include "physics_fixture.h"

namespace physics_test {
namespace {

constexpr float kSpeed = 50;  // impulse 2 on a body of 0.04

struct Shot {
    const char* name;
    bool bullet;
    bool dynamicWall;
    bool continuous;
    bool stopped;
};

struct ThinWall : PhysicsTest, ::testing::WithParamInterface<Shot> {};

// 50 units/s is 1 unit per 0.02 s step: ten times the wall's thickness, so only a swept test stops it.
// Box2D always sweeps dynamic bodies against static ones; the bullet flag adds moving bodies.
TEST_P(ThinWall, StopsOrTunnels) {
    const Shot& shot = GetParam();
    Physics2D::SetGravity({0, 0});
    world.SetContinuousPhysics(shot.continuous);
    GameObject* wall = Box("wall", {3, 0}, {0.1f, 4});
    if (shot.dynamicWall) {
        auto* rb = wall->AddComponent<RigidBody2D>();
        rb->SetMass(1000);
        rb->SetGravityScale(0);
    }
    RigidBody2D* bullet = Ball("bullet", {0, 0.05f}, 0.05f);
    bullet->SetMass(0.04f);
    bullet->SetBullet(shot.bullet);
    bullet->AddForce({2, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(bullet->velocity().x, kSpeed, 1e-3f);
    Frames(10);
    const float x = bullet->transform().position().x;
    if (shot.stopped) {
        EXPECT_LT(x, wall->transform().position().x);
    } else {
        EXPECT_GT(x, 5.f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Shots, ThinWall,
    ::testing::Values(Shot{"BulletStaticWall", true, false, true, true},
                      Shot{"PlainBodyStaticWall", false, false, true, true},
                      Shot{"BulletMovableWall", true, true, true, true},
                      Shot{"PlainBodyMovableWall", false, true, true, false},
                      Shot{"NoContinuousCollision", true, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BulletBouncesOffABouncyThinWall) {
    Physics2D::SetGravity({0, 0});
    Box("metal", {3, 0}, {0.1f, 4})->GetComponent<BoxCollider2D>()->SetBounciness(1);
    RigidBody2D* bullet = Ball("bullet", {0, 0}, 0.05f);
    bullet->SetMass(0.04f);
    bullet->SetBullet(true);
    bullet->GetComponent<CircleCollider2D>()->SetBounciness(1);
    auto* told = bullet->gameObject().AddComponent<Recorder>();
    bullet->AddForce({2, 0}, ForceMode2D::Impulse);
    Frames(10);
    EXPECT_LT(bullet->transform().position().x, 0.f);
    EXPECT_NEAR(bullet->velocity().x, -kSpeed, 1.f);
    ASSERT_EQ(told->Count("metal"), 1);
    EXPECT_NEAR(told->told[0].normal.x, -1, 1e-3f);
}

// Box2D does no swept test for triggers: a bullet would jump over any trigger narrower than a step.
TEST_F(PhysicsTest, BulletEntersTheThinTriggersItFliesThroughInOrder) {
    Physics2D::SetGravity({0, 0});
    Box("body box", {1.4f, 0}, {0.2f, 1}, true);
    Box("head box", {1.7f, 0}, {0.2f, 1}, true);
    Box("ground", {6, 0}, {0.5f, 4});
    RigidBody2D* bullet = Ball("bullet", {0, 0}, 0.05f);
    bullet->SetMass(0.04f);
    bullet->SetBullet(true);
    auto* told = bullet->gameObject().AddComponent<Recorder>();
    bullet->AddForce({2, 0}, ForceMode2D::Impulse);
    Frames(1);
    // One step from 0 to 1 and the next from 1 to 2: both boxes lie inside the second step.
    EXPECT_TRUE(told->told.empty());
    Frames(10);
    ASSERT_EQ(told->told.size(), 3u);
    EXPECT_EQ(told->told[0].other, "body box");
    EXPECT_EQ(told->told[1].other, "head box");
    EXPECT_EQ(told->told[2].other, "ground");
}

TEST_F(PhysicsTest, BulletFindsTheTriggersOnItsPathWhereverTheirBoxesStart) {
    // Straight up at one unit a step. A long trigger whose box starts far to the left of the path, a
    // small one on it, and others beside it.
    Physics2D::SetGravity({0, 0});
    Box("long", {-19.75f, 1.5f}, {40.5f, 0.2f}, true);
    Box("small", {0, 2.5f}, {0.2f, 0.2f}, true);
    Box("right", {3, 1.5f}, {0.2f, 0.2f}, true);
    Box("left", {-3, 2.5f}, {0.2f, 0.2f}, true);
    Box("far", {10, 1.2f}, {0.2f, 0.2f}, true);
    RigidBody2D* bullet = Ball("bullet", {0, 0}, 0.05f);
    bullet->SetMass(0.04f);
    bullet->SetBullet(true);
    auto* told = bullet->gameObject().AddComponent<Recorder>();
    bullet->AddForce({0, 2}, ForceMode2D::Impulse);
    Frames(4);
    ASSERT_EQ(told->told.size(), 2u);
    EXPECT_EQ(told->told[0].other, "long");
    EXPECT_EQ(told->told[1].other, "small");
}

TEST_F(PhysicsTest, BulletsSeeTheTriggersAsTheyAreAtEachShot) {
    // Bullets keep flying throughout, so each change lands between bullet steps.
    Physics2D::SetGravity({0, 0});
    auto shoot = [&](float y) {
        RigidBody2D* bullet = Ball("bullet", {0, y}, 0.05f);
        bullet->SetMass(0.04f);
        bullet->SetBullet(true);
        auto* told = bullet->gameObject().AddComponent<Recorder>();
        bullet->AddForce({2, 0}, ForceMode2D::Impulse);
        Frames(3);
        std::string names;
        for (const Told& t : told->told) names += t.other + ";";
        return names;
    };
    GameObject* gate = Box("gate", {1.5f, 0}, {0.2f, 1}, true);
    EXPECT_EQ(shoot(0), "gate;");
    Destroy(gate);
    GameObject* moved = Box("new gate", {1.5f, 5}, {0.2f, 1}, true);
    EXPECT_EQ(shoot(5), "new gate;");
    GameObject* wall = Box("wall", {1.5f, 10}, {0.2f, 1});
    EXPECT_EQ(shoot(10), "wall;");  // solid: Box2D's own contact
    wall->GetComponent<BoxCollider2D>()->SetTrigger(true);
    EXPECT_EQ(shoot(10.3f), "wall;");  // crossed now (beside the first one, which lies at the wall)
    moved->transform().SetPosition({1.5f, 15});
    EXPECT_EQ(shoot(15), "new gate;");
    EXPECT_EQ(shoot(5), "");
}

TEST_F(PhysicsTest, BulletEntersATriggerOnBothLegsOfABounce) {
    Physics2D::SetGravity({0, 0});
    Box("before", {1.6f, 0}, {0.1f, 1}, true);
    Box("metal", {2, 0}, {0.1f, 4})->GetComponent<BoxCollider2D>()->SetBounciness(1);
    RigidBody2D* bullet = Ball("bullet", {1.0f, 0}, 0.05f);
    bullet->SetMass(0.04f);
    bullet->SetBullet(true);
    bullet->GetComponent<CircleCollider2D>()->SetBounciness(1);
    auto* told = bullet->gameObject().AddComponent<Recorder>();
    bullet->AddForce({2, 0}, ForceMode2D::Impulse);  // reaches the metal within the first step
    Frames(3);
    ASSERT_EQ(told->told.size(), 3u);
    EXPECT_EQ(told->told[0].other, "before");
    EXPECT_EQ(told->told[1].other, "metal");
    EXPECT_EQ(told->told[2].other, "before");
}

TEST_F(PhysicsTest, SpeedAboveTheStepLimitIsWarnedAbout) {
    LogCapture log;
    RigidBody2D* b = Ball("fast", {0, 0}, 0.1f);
    EXPECT_FLOAT_EQ(PhysicsWorld::MaxSpeed(0.02f), 100.f);
    b->SetVelocity({60, 0});
    EXPECT_TRUE(log.entries().empty());
    b->SetVelocity({150, 0});
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RigidBody2D on 'fast': speed 150.0 is above the physics limit of 100.0 units/s at this step; it is capped"));
}

}  // namespace
}  // namespace physics_test
