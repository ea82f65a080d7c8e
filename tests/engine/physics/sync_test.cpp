// The pose sync skips what has not moved since it last looked: these are the moves it must still see,
// and the one it must not (a body's own pose written back to its transform).
#include "physics_fixture.h"

using namespace physics_test;

namespace {
bool HitAt(Vector2 p) { return !Physics2D::OverlapCircleAll(p, 0.01f).empty(); }
}  // namespace

TEST_F(PhysicsTest, CollidersSeeEveryMoveAboveThem) {
    // A lone static collider on a child, and one two levels below a body with a plain object between.
    GameObject* shelf = Object("shelf", {0, 0});
    GameObject* sign = Object("sign", {1, 0}, &shelf->transform());
    sign->AddComponent<BoxCollider2D>(Vector2{0.2f, 0.2f});
    GameObject* hero = Object("hero", {10, 0});
    hero->AddComponent<RigidBody2D>(RigidbodyType2D::Kinematic);
    GameObject* arm = Object("arm", {10, 0}, &hero->transform());
    GameObject* hand = Object("hand", {11, 0}, &arm->transform());
    auto* grip = hand->AddComponent<CircleCollider2D>(0.1f);
    Frames(1);
    ASSERT_TRUE(HitAt({1, 0}));
    ASSERT_TRUE(HitAt({11, 0}));

    shelf->transform().SetPosition({0, 3});
    EXPECT_TRUE(HitAt({1, 3}));
    EXPECT_FALSE(HitAt({1, 0}));
    shelf->transform().SetLocalScale({4, 1, 1});  // the sign moves out and stretches
    EXPECT_TRUE(HitAt({4, 3}));
    EXPECT_TRUE(HitAt({4.35f, 3}));

    arm->transform().SetLocalRotation(90);  // the hand swings up around the arm's origin
    Frames(1);
    EXPECT_TRUE(HitAt({10, 1}));
    EXPECT_FALSE(HitAt({11, 0}));
    EXPECT_EQ(grip->attachedRigidbody(), hero->GetComponent<RigidBody2D>());

    // Moved while switched off, switched on again: where its object is now.
    grip->SetEnabled(false);
    Frames(1);
    arm->transform().SetLocalRotation(180);
    hero->transform().SetPosition({20, 0});
    Frames(1);
    EXPECT_FALSE(HitAt({19, 0}));
    grip->SetEnabled(true);
    Frames(1);
    EXPECT_TRUE(HitAt({19, 0}));
    EXPECT_FALSE(HitAt({10, 1}));

    // The arm goes over to the shelf: the hand leaves the body and becomes static on its own.
    arm->transform().SetParent(&sign->transform(), false);
    Frames(1);
    EXPECT_EQ(grip->attachedRigidbody(), nullptr);
    EXPECT_TRUE(HitAt(hand->transform().position()));
}

TEST_F(PhysicsTest, BodiesSwitchedOnAgainStartWhereTheirParentMovedThem) {
    GameObject* cart = Object("cart", {0, 0});
    RigidBody2D* crate = Ball("crate", {1, 0}, 0.25f, RigidbodyType2D::Kinematic);
    crate->transform().SetParent(&cart->transform());
    Frames(1);
    crate->gameObject().SetActive(false);
    cart->transform().SetPosition({5, 5});
    Frames(1);
    crate->gameObject().SetActive(true);
    Frames(1);
    EXPECT_NEAR(crate->position().x, 6.f, 1e-5f);
    EXPECT_NEAR(crate->position().y, 5.f, 1e-5f);
}

TEST_F(PhysicsTest, GameMovesWinOverTheSimulationAndItsOwnWritesAreNotMoves) {
    // Two equal falling balls in one place, on layers that do not collide; one hangs under a turned,
    // scaled parent, where its written-back pose reads back with round-off. Taken for a move, that
    // round-off would teleport it each step and the two falls would part.
    Physics2D::SetGravity({0, -9.81f});
    world.IgnoreLayerCollision(0, 1, true);
    GameObject* rig = Object("rig", {50, 3});
    rig->transform().SetRotation(33);
    rig->transform().SetLocalScale({1.7f, 0.6f, 1});
    RigidBody2D* hung = Ball("hung", {5, 40}, 0.5f);
    hung->gameObject().SetLayer(1);
    hung->transform().SetParent(&rig->transform());
    RigidBody2D* free = Ball("free", {0, 0}, 0.5f);
    world.SyncTransforms();
    free->transform().SetPosition(hung->position());  // where the hung one's round-off put it
    world.SyncTransforms();
    ASSERT_EQ(free->position().x, hung->position().x);
    ASSERT_EQ(free->position().y, hung->position().y);
    for (RigidBody2D* rb : {free, hung}) {
        rb->SetMass(1);  // the hung one's circle is bigger; the same mass keeps the sums the same
        rb->SetVelocity({3, 7});
    }
    for (int i = 0; i < 60; ++i) {
        Frames(1);
        ASSERT_EQ(hung->position().x, free->position().x) << "frame " << i;
        ASSERT_EQ(hung->position().y, free->position().y) << "frame " << i;
    }
    EXPECT_NE(hung->transform().position().x, hung->position().x) << "no round-off to tell the bodies apart";

    // The game moves one sideways every frame while it falls: each step starts where the game put it,
    // and its fall goes on as the other's.
    const Vector2 start = free->position();
    for (int i = 1; i <= 10; ++i) {
        free->transform().SetPosition({start.x + i, free->transform().position().y});
        Frames(1);
        EXPECT_NEAR(free->position().x, start.x + i + 3 * 0.02f, 1e-4f);
    }
    EXPECT_LT(free->position().y, start.y - 0.5f);
    EXPECT_EQ(free->position().y, hung->position().y);

    // After all those written-back steps its circle still grows when the game scales it.
    free->transform().SetLocalScale({3, 3, 1});
    const Vector2 at = free->transform().position();
    EXPECT_TRUE(HitAt({at.x + 1.2f, at.y}));
}
