// Contact notices: who is told, with what, and what an earlier reply can stop.
#include "physics_fixture.h"

namespace physics_test {
namespace {

TEST_F(PhysicsTest, LandingTellsBothSidesWithOpposedNormals) {
    auto* groundSide = Box("ground", {0, 0}, {10, 1})->AddComponent<Recorder>();
    RigidBody2D* crate = Object("crate", {0, 2})->AddComponent<RigidBody2D>();
    crate->gameObject().AddComponent<BoxCollider2D>(Vector2{1, 1});
    auto* crateSide = crate->gameObject().AddComponent<Recorder>();
    Frames(60);

    ASSERT_EQ(crateSide->told.size(), 1u);
    const Told& c = crateSide->told[0];
    EXPECT_EQ(c.kind, "collision");
    EXPECT_EQ(c.other, "ground");
    EXPECT_NEAR(c.normal.x, 0.f, 1e-4f);
    EXPECT_NEAR(c.normal.y, 1.f, 1e-4f);  // from the ground towards the crate
    EXPECT_NEAR(c.point.y, 0.5f, 0.05f);
    EXPECT_NEAR(c.point.x, 0.f, 0.05f);
    EXPECT_GT(c.relativeVelocity.y, 2.f);  // the ground comes up at the falling crate
    ASSERT_EQ(groundSide->told.size(), 1u);
    EXPECT_NEAR(groundSide->told[0].normal.y, -1.f, 1e-4f);
    EXPECT_LT(groundSide->told[0].relativeVelocity.y, -2.f);
    EXPECT_NEAR(crate->transform().position().y, 1.f, 0.02f);  // resting on it
}

// A hit box on a child of the body: its own object and the body's object both hear of it.
TEST_F(PhysicsTest, ChildColliderTellsItsObjectAndItsBodysObject) {
    Physics2D::SetGravity({0, 0});
    GameObject* hero = Object("hero", {0, 0});
    auto* body = hero->AddComponent<RigidBody2D>();
    auto* heroSide = hero->AddComponent<Recorder>();
    GameObject* head = Object("head", {0, 1}, &hero->transform());
    head->AddComponent<BoxCollider2D>(Vector2{0.4f, 0.4f})->SetTrigger(true);
    auto* headSide = head->AddComponent<Recorder>();
    EXPECT_EQ(head->GetComponent<Collider2D>()->attachedRigidbody(), body);
    auto* zoneSide = Box("zone", {2, 1}, {0.5f, 0.5f}, true)->AddComponent<Recorder>();

    body->SetVelocity({2, 0});
    Frames(60);
    EXPECT_EQ(headSide->Count("zone"), 1);
    EXPECT_EQ(heroSide->Count("zone"), 1);
    ASSERT_EQ(zoneSide->told.size(), 1u);
    EXPECT_EQ(zoneSide->told[0].other, "head");
    EXPECT_EQ(world.bodyCount(), 2);  // the hero's body and the zone's static one
}

TEST_F(PhysicsTest, IgnoredLayerPairsPassThroughEachOther) {
    constexpr int kBullets = 12, kEnemies = 13;
    Box("ground", {0, 0}, {10, 1})->SetLayer(kEnemies);
    RigidBody2D* ball = Ball("ball", {0, 3}, 0.25f);
    ball->gameObject().SetLayer(kBullets);

    Physics2D::IgnoreLayerCollision(kBullets, kEnemies);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(kEnemies, kBullets));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(kBullets, kBullets));
    Frames(50);
    EXPECT_LT(ball->transform().position().y, -1.f);

    Physics2D::IgnoreLayerCollision(kBullets, kEnemies, false);
    ball->transform().SetPosition({0, 3});
    ball->SetVelocity({0, 0});
    Frames(50);
    EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.02f);

    // A layer changed on the object counts from the next step.
    ball->gameObject().SetLayer(kEnemies + 1);
    Physics2D::IgnoreLayerCollision(kEnemies + 1, kEnemies);
    Frames(30);
    EXPECT_LT(ball->transform().position().y, 0.f);
}

TEST_F(PhysicsTest, DeactivatedObjectsHaveNoContactsUntilReactivated) {
    auto* groundSide = Box("ground", {0, 0}, {10, 1})->AddComponent<Recorder>();
    RigidBody2D* ball = Ball("ball", {0, 3}, 0.25f);
    ball->gameObject().SetActive(false);
    Frames(60);
    EXPECT_TRUE(groundSide->told.empty());
    EXPECT_EQ(ball->transform().position().y, 3.f);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 3}, 0.5f).empty());

    ball->gameObject().SetActive(true);
    Frames(60);
    EXPECT_EQ(groundSide->Count("ball"), 1);
    EXPECT_NEAR(ball->transform().position().y, 0.75f, 0.02f);

    // Deactivated while resting and back: it starts again at rest, and touches again.
    ball->gameObject().SetActive(false);
    ball->gameObject().SetActive(true);
    EXPECT_EQ(ball->velocity(), Vector2{});
    Frames(5);
    EXPECT_EQ(groundSide->Count("ball"), 2);
}

// A reply that removes an object (a bullet that hit ground) stops later notices to and about it.
struct Remover : Component {
    bool destroy = false;
    int* told = nullptr;  // outlives the component
    void OnTriggerEnter2D(Collider2D&) override {
        ++*told;
        if (destroy) Destroy(&gameObject());
        else gameObject().SetActive(false);
    }
};

struct RemovingReplies : PhysicsTest, ::testing::WithParamInterface<bool> {};

TEST_P(RemovingReplies, StopTheRestOfTheDispatch) {
    Physics2D::SetGravity({0, 0});
    // One probe overlapping two zones: both begins come in the same step.
    auto* a = Box("zone a", {0, 0}, {1, 1}, true)->AddComponent<Recorder>();
    auto* b = Box("zone b", {0.6f, 0}, {1, 1}, true)->AddComponent<Recorder>();
    RigidBody2D* probe = Ball("probe", {5, 0}, 0.2f);
    int told = 0;
    auto* remover = probe->gameObject().AddComponent<Remover>();
    remover->destroy = GetParam();
    remover->told = &told;
    Frames(1);
    probe->transform().SetPosition({0.3f, 0});
    Frames(1);
    // The first pair's reply removed the probe: the second pair is dropped, and if the probe
    // answered first, the first zone does not hear of it either.
    EXPECT_EQ(told, 1);
    EXPECT_LE(a->Count("probe") + b->Count("probe"), 1);
    EXPECT_EQ(world.bodyCount(), 2);
}

INSTANTIATE_TEST_SUITE_P(Removal, RemovingReplies, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? "Destroyed" : "Deactivated"; });

TEST_F(PhysicsTest, AColliderOfSeveralPiecesIsEnteredOnce) {
    GameObject* floor = Object("floor", {0, 0});
    floor->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{-5, 0}, {-0.1f, 0}, {0.1f, 0}, {5, 0}});
    RigidBody2D* crate = Object("crate", {0, 1})->AddComponent<RigidBody2D>();
    crate->gameObject().AddComponent<BoxCollider2D>(Vector2{1, 0.5f});
    auto* told = crate->gameObject().AddComponent<Recorder>();
    Frames(60);
    EXPECT_EQ(told->Count("floor"), 1);
    EXPECT_NEAR(crate->transform().position().y, 0.25f, 0.03f);
}

// A concave outline is cut into pieces; a ball dropped into its notch lands in the notch.
TEST_F(PhysicsTest, ConcavePolygonHoldsABallInItsNotch) {
    Object("cup", {0, 0})->AddComponent<PolygonCollider2D>(
        std::vector<Vector2>{{-2, 0}, {2, 0}, {2, 2}, {0.5f, 2}, {0.5f, 1}, {-0.5f, 1}, {-0.5f, 2}, {-2, 2}});
    RigidBody2D* ball = Ball("ball", {0, 4}, 0.2f);
    Frames(100);
    EXPECT_NEAR(ball->transform().position().y, 1.2f, 0.03f);
    EXPECT_NEAR(Physics2D::Raycast({0, 1.5f}, {1, 0}, 2).point.x, 0.5f, 1e-4f);
}

}  // namespace
}  // namespace physics_test
