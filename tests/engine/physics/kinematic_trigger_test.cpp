// Box2D makes no contact between two non-dynamic bodies; the world finds those trigger overlaps itself.
#include "physics_fixture.h"

namespace physics_test {
namespace {

struct KinematicTriggers : PhysicsTest, ::testing::WithParamInterface<RigidbodyType2D> {};

// A hero following a path (its transform set every frame, as the path follower does) passes a
// trigger, comes back through it, and is told each time it enters, once.
TEST_P(KinematicTriggers, PathFollowerEntersOncePerVisit) {
    GameObject* trigger = Box("trigger", {3, 0}, {1, 2}, true);
    if (GetParam() != RigidbodyType2D::Static) trigger->AddComponent<RigidBody2D>(GetParam());
    auto* triggerSide = trigger->AddComponent<Recorder>();

    RigidBody2D* hero = Ball("hero", {0, 0}, 0.25f, RigidbodyType2D::Kinematic);
    auto* heroSide = hero->gameObject().AddComponent<Recorder>();

    auto walk = [&](float from, float to) {
        const float step = (to > from ? 1.f : -1.f) * 2.f * 0.02f;  // 2 units per second
        for (float x = from; (step > 0 ? x <= to : x >= to); x += step) {
            hero->transform().SetPosition({x, 0});
            Frames(1);
        }
    };
    walk(0, 6);
    EXPECT_EQ(heroSide->Count("trigger"), 1);
    EXPECT_EQ(triggerSide->Count("hero"), 1);
    walk(6, 0);
    EXPECT_EQ(heroSide->Count("trigger"), 2);
    EXPECT_EQ(triggerSide->Count("hero"), 2);
    EXPECT_EQ(heroSide->told.front().kind, "trigger");
}

INSTANTIATE_TEST_SUITE_P(TriggerBody, KinematicTriggers,
                         ::testing::Values(RigidbodyType2D::Static, RigidbodyType2D::Kinematic),
                         [](const auto& info) { return info.param == RigidbodyType2D::Static ? "Static" : "Kinematic"; });

TEST_F(PhysicsTest, KinematicVelocityMovesItsObjectIntoATrigger) {
    Box("zone", {2, 0}, {0.5f, 0.5f}, true);
    RigidBody2D* mover = Ball("mover", {0, 0}, 0.2f, RigidbodyType2D::Kinematic);
    auto* told = mover->gameObject().AddComponent<Recorder>();
    mover->SetVelocity({4, 0});
    Frames(25);  // 2 units
    EXPECT_NEAR(mover->transform().position().x, 2.f, 1e-3f);
    EXPECT_EQ(told->Count("zone"), 1);
}

TEST_F(PhysicsTest, SolidKinematicAndStaticNeverTouch) {
    Box("wall", {1, 0}, {1, 1});
    RigidBody2D* mover = Ball("mover", {0, 0}, 0.2f, RigidbodyType2D::Kinematic);
    auto* told = mover->gameObject().AddComponent<Recorder>();
    mover->SetVelocity({2, 0});
    Frames(30);
    EXPECT_TRUE(told->told.empty());
    EXPECT_GT(mover->transform().position().x, 1.f);  // passed through: kinematic bodies are not stopped
}

// The hero runs into a trigger as a dynamic body and then follows a path as a kinematic one from
// inside it: the overlap carries over, the trigger is not entered a second time.
TEST_F(PhysicsTest, BodyTypeChangeInsideATriggerDoesNotEnterAgain) {
    Physics2D::SetGravity({0, 0});
    GameObject* trigger = Box("action", {1, 0}, {1, 1}, true);
    auto* triggerSide = trigger->AddComponent<Recorder>();
    RigidBody2D* hero = Ball("hero", {0, 0}, 0.2f);
    hero->SetVelocity({2, 0});
    Frames(25);
    ASSERT_EQ(triggerSide->Count("hero"), 1);

    hero->SetBodyType(RigidbodyType2D::Kinematic);
    hero->SetVelocity({0, 0});
    Frames(5);
    hero->SetBodyType(RigidbodyType2D::Dynamic);
    Frames(5);
    EXPECT_EQ(triggerSide->Count("hero"), 1);

    hero->transform().SetPosition({5, 0});  // out, and back in as a kinematic body
    Frames(2);
    hero->SetBodyType(RigidbodyType2D::Kinematic);
    hero->transform().SetPosition({1, 0});
    Frames(2);
    EXPECT_EQ(triggerSide->Count("hero"), 2);
}

}  // namespace
}  // namespace physics_test
