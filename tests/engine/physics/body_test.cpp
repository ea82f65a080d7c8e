// Bodies and the object tree: poses both ways, lifetime, mass, time, joints, geometry.
#include "physics_fixture.h"

namespace physics_test {
namespace {

// The first count is read before any frame runs, while the reparented box still has its own static
// body. The children go with "a", so only the bystander's body is left after the frame.
TEST_F(PhysicsTest, DestroyingAnObjectFreesItsBodies) {
    GameObject* a = &Ball("a", {0, 0}, 0.5f)->gameObject();
    Ball("child body", {0, 0}, 0.5f)->transform().SetParent(&a->transform());
    Box("child collider", {3, 0}, {1, 1})->transform().SetParent(&a->transform());
    Box("bystander", {-3, 0}, {1, 1});
    EXPECT_EQ(world.bodyCount(), 4);  // "a", "child body", the static ones of "child collider" and "bystander"
    Destroy(a);
    Frames(1);
    EXPECT_EQ(world.bodyCount(), 1);
}

TEST_F(PhysicsTest, FallingBodiesMoveTheirTransformsAndSettingATransformTeleports) {
    RigidBody2D* ball = Ball("ball", {0, 10}, 0.5f);
    Frames(50);  // 1 s of free fall
    // Box2D updates speed before position, so 50 steps fall 9.81 * 0.0004 * 1275 = 5.003 instead
    // of the exact 4.905. The tolerance has to cover that 0.098.
    EXPECT_NEAR(ball->transform().position().y, 10.f - 0.5f * 9.81f, 0.15f);
    EXPECT_NEAR(ball->velocity().y, -9.81f, 0.05f);

    ball->transform().SetPosition({4, 20, 7});
    ball->transform().SetRotation(90);
    Frames(1);
    EXPECT_NEAR(ball->position().x, 4.f, 1e-5f);
    // After the 51st step the speed is 9.81 * 1.02 = 10.006, which moves the ball 0.2 down to
    // about 19.80. Had the teleport cleared the speed, y would be 19.996, outside the tolerance.
    EXPECT_NEAR(ball->position().y, 20.f - 9.81f * 0.02f * 1.02f, 0.01f);  // teleported, kept its speed
    EXPECT_NEAR(ball->rotation(), 90.f, 1e-3f);
    EXPECT_EQ(ball->transform().position().z, 7.f);  // depth is the transform's own
}

TEST_F(PhysicsTest, BodiesUnderAMovedParentFollowIt) {
    GameObject* level = Object("level", {0, 0});
    RigidBody2D* crate = Ball("crate", {1, 0}, 0.25f, RigidbodyType2D::Kinematic);
    crate->transform().SetParent(&level->transform());
    // Only the parent moves here. The crate's own local position stays (1, 0), so the body has to
    // pick up the new world pose (11, 5) from the tree.
    level->transform().SetPosition({10, 5});
    Frames(1);
    EXPECT_NEAR(crate->position().x, 11.f, 1e-5f);
    EXPECT_NEAR(crate->position().y, 5.f, 1e-5f);
    crate->SetVelocity({1, 0});
    Frames(50);
    // One second at 1 unit/s puts the body at world x 12. Under a parent at x 10 that is local 2,
    // so the pose written back must be converted to the parent's space.
    EXPECT_NEAR(crate->transform().localPosition().x, 2.f, 1e-3f);
}

TEST_F(PhysicsTest, FreezeRotationKeepsABodyUprightOnASlope) {
    Box("slope", {0, 0}, {20, 1})->transform().SetRotation(-30);
    RigidBody2D* free = Object("free", {-3, 4})->AddComponent<RigidBody2D>();
    free->gameObject().AddComponent<BoxCollider2D>(Vector2{1, 1});
    RigidBody2D* frozen = Object("frozen", {3, 2})->AddComponent<RigidBody2D>();
    frozen->gameObject().AddComponent<BoxCollider2D>(Vector2{1, 1});
    frozen->SetFreezeRotation(true);
    // Set after the freeze on purpose: a spin of 90 degrees/s would turn the box by 180 over these
    // 2 s if the freeze let it through.
    frozen->SetAngularVelocity(90);
    Frames(100);
    EXPECT_GT(std::fabs(free->transform().rotation()), 10.f);
    // Compared exactly, since a frozen body must not pick up even a small drift from its contacts
    // with the slope.
    EXPECT_EQ(frozen->transform().rotation(), 0.f);
    EXPECT_EQ(frozen->angularVelocity(), 0.f);
}

TEST_F(PhysicsTest, MovePositionReachesThePointInOneStep) {
    RigidBody2D* platform = Ball("platform", {0, 0}, 0.5f, RigidbodyType2D::Kinematic);
    platform->MovePosition({0.5f, 0.25f});
    // The call only sets a target; the body stays put until the next step.
    EXPECT_EQ(platform->position(), Vector2(0, 0));
    Frames(1);
    EXPECT_NEAR(platform->position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(platform->position().y, 0.25f, 1e-5f);
    EXPECT_NEAR(platform->transform().position().x, 0.5f, 1e-5f);
    // Covering 0.5 in one 0.02 s step amounts to 25 units/s. None of that may remain as velocity,
    // or the platform would drift on during the five frames below.
    EXPECT_EQ(platform->velocity(), Vector2(0, 0));
    Frames(5);
    EXPECT_NEAR(platform->position().x, 0.5f, 1e-5f);
}

TEST_F(PhysicsTest, MassSetOrFromDensityGivesTheImpulseItsSpeed) {
    Physics2D::SetGravity({0, 0});
    RigidBody2D* box = Object("box", {0, 0})->AddComponent<RigidBody2D>();
    auto* shape = box->gameObject().AddComponent<BoxCollider2D>(Vector2{2, 1});
    EXPECT_NEAR(box->mass(), 2.f, 1e-5f);  // area 2, density 1
    shape->SetDensity(3);
    EXPECT_NEAR(box->mass(), 6.f, 1e-5f);
    box->SetMass(0.5f);
    // From the shape the mass would now be 4 * 4 * 3 = 48, but SetMass has taken over from the
    // density.
    shape->SetSize({4, 4});  // a set mass stays
    EXPECT_NEAR(box->mass(), 0.5f, 1e-5f);
    box->AddForce({1, 0}, ForceMode2D::Impulse);
    EXPECT_NEAR(box->velocity().x, 2.f, 1e-5f);
    // The impulse above and the force below both give 2 units/s, so without this reset the second
    // check would see 4.
    box->SetVelocity({});
    // The default mode is a continuous force: 50 / 0.5 = 100 units/s², which over 0.02 s adds 2
    // units/s.
    box->AddForce({50, 0});  // over one step: a = F / m
    Frames(1);
    EXPECT_NEAR(box->velocity().x, 100.f * 0.02f, 1e-4f);

    LogCapture log;
    // A mass of 0 is refused with a warning and the former 0.5 stays in force.
    box->SetMass(0);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "RigidBody2D on 'box': a mass must be above 0"));
    EXPECT_NEAR(box->mass(), 0.5f, 1e-5f);
}

struct Pause {
    const char* name;
    float timeScale;
    float fixedStep;
};
struct Paused : PhysicsTest, ::testing::WithParamInterface<Pause> {};

// Neither gravity nor the sideways speed may act during the pause, hence the exact comparisons.
// The single frame afterwards must move the ball 3 * 0.02 = 0.06; if the 20 paused frames had been
// saved up as steps, it would jump about 1.26.
TEST_P(Paused, NothingMoves) {
    RigidBody2D* ball = Ball("ball", {0, 5}, 0.5f);
    ball->SetVelocity({3, 0});
    Time::timeScale = GetParam().timeScale;
    Time::fixedDeltaTime = GetParam().fixedStep;
    Frames(20);
    EXPECT_EQ(ball->transform().position(), Vector3(0, 5, 0));
    EXPECT_EQ(ball->velocity(), Vector2(3, 0));
    Time::timeScale = 1;
    Time::fixedDeltaTime = 0.02f;
    Frames(1);
    EXPECT_NEAR(ball->transform().position().x, 0.06f, 1e-4f);
}

// The cases stop time in two ways, by a zero scale and by a zero step. Their names become part of
// the test names, so GoogleTest needs them unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(Pauses, Paused,
                         ::testing::Values(Pause{"TimeScaleZero", 0, 0.02f}, Pause{"StepZero", 1, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, SlowMotionStepsAsOftenPerRealSecond) {
    RigidBody2D* ball = Ball("ball", {0, 0}, 0.5f);
    ball->SetGravityScale(0);
    ball->SetVelocity({4, 0});
    Time::timeScale = 0.25f;
    // The step shrinks with the time scale: a 0.02 s frame gives 0.02 * 0.25 = 0.005 s of game
    // time, exactly one step. At 4 units/s, 50 such steps cover 1 unit.
    Time::fixedDeltaTime = 0.005f;
    Frames(50);  // 1 s of real time, 0.25 s of game time
    EXPECT_NEAR(ball->transform().position().x, 1.f, 1e-3f);
}

// A weight hanging from a lock falls when the lock's joint is disabled.
TEST_F(PhysicsTest, DistanceJointHoldsAWeightUntilDisabled) {
    RigidBody2D* lock = Ball("lock", {0, 5}, 0.1f, RigidbodyType2D::Static);
    RigidBody2D* weight = Ball("weight", {0, 3}, 0.3f);
    auto* joint = weight->gameObject().AddComponent<DistanceJoint2D>();
    joint->SetConnectedBody(lock);
    // The joint exists as soon as the body is connected, and at line's end below it goes as soon
    // as the component is disabled; neither waits for a frame.
    EXPECT_EQ(world.jointCount(), 1);
    Frames(100);
    EXPECT_NEAR(joint->distance(), 2.f, 1e-5f);  // taken from where the two were
    EXPECT_NEAR(weight->transform().position().y, 3.f, 0.01f);

    joint->SetEnabled(false);
    EXPECT_EQ(world.jointCount(), 0);
    Frames(25);
    // Half a second of free fall drops the weight about 1.28 from y 3, to roughly 1.72, so the
    // lock is then about 3.3 away instead of 2.
    EXPECT_LT(weight->transform().position().y, 2.f);

    // Enabled again: it holds at the same distance, pulling the weight back up to it.
    weight->SetVelocity({});
    joint->SetEnabled(true);
    Frames(100);
    EXPECT_NEAR(Vector2::Distance(weight->position(), lock->position()), 2.f, 0.02f);
}

TEST_F(PhysicsTest, DistanceJointToAWorldPointAndToAVanishedBody) {
    RigidBody2D* weight = Ball("weight", {1, 0}, 0.3f);
    auto* rope = weight->gameObject().AddComponent<DistanceJoint2D>();
    // With no connected body the anchor is a point in the world.
    rope->SetConnectedAnchor({1, 1.5f});
    rope->SetMaxDistanceOnly(true);
    Frames(100);
    EXPECT_NEAR(weight->position().y, 0.f, 0.02f);  // hanging on its rope, 1.5 below the point

    RigidBody2D* balloon = Ball("balloon", {1, 4}, 0.3f, RigidbodyType2D::Kinematic);
    rope->SetConnectedBody(balloon);
    rope->SetConnectedAnchor({});
    // Connecting a body replaces the joint to the world point; a second one beside it would make
    // the count 2.
    EXPECT_EQ(world.jointCount(), 1);
    Destroy(&balloon->gameObject());
    Frames(1);
    EXPECT_EQ(world.jointCount(), 0);
    EXPECT_EQ(rope->joint(), nullptr);
    Frames(2);
    EXPECT_EQ(world.jointCount(), 0);  // it does not fall back on the world point
}

// Outside data builds colliders: bad numbers must build nothing, never a made-up shape.
struct BadShape {
    const char* name;
    std::function<void(GameObject*)> add;
};
struct BadShapes : PhysicsTest, ::testing::WithParamInterface<BadShape> {};

TEST_P(BadShapes, BuildNothingAndSaySo) {
    // Must exist before the collider is added, because the warning is expected during the add
    // itself, with no frame in between.
    LogCapture log;
    GameObject* go = Object("bad", {0, 0});
    GetParam().add(go);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Collider on 'bad' has no usable shape (check its size, radius or points)"));
    // The circle of radius 3 covers the points used by the cases, which reach x = 2 at most, so a
    // shape built anyway would be found.
    EXPECT_TRUE(Physics2D::OverlapCircleAll({0, 0}, 3).empty());
    Frames(2);
}

// Comparisons with NaN are false, so a plain "size <= 0" test would let it pass as a usable size.
const float kNaN = std::numeric_limits<float>::quiet_NaN();
INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapes,
    ::testing::Values(
        BadShape{"ZeroBox", [](GameObject* g) { g->AddComponent<BoxCollider2D>(Vector2{0, 1}); }},
        BadShape{"NaNBox", [](GameObject* g) { g->AddComponent<BoxCollider2D>(Vector2{kNaN, 1}); }},
        BadShape{"ZeroCircle", [](GameObject* g) { g->AddComponent<CircleCollider2D>(0.f); }},
        BadShape{"InfiniteCircle", [](GameObject* g) { g->AddComponent<CircleCollider2D>(INFINITY); }},
        BadShape{"CollinearPolygon",
                 [](GameObject* g) { g->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {1, 0}, {2, 0}}); }},
        BadShape{"TwoPointPolygon",
                 [](GameObject* g) { g->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {1, 0}}); }},
        BadShape{"CrossingPolygon", [](GameObject* g) {
                     // In this order the edges (0, 0)-(1, 1) and (1, 0)-(0, 1) cross at (0.5,
                     // 0.5), although the same four points in another order make a valid square.
                     g->AddComponent<PolygonCollider2D>(std::vector<Vector2>{{0, 0}, {1, 1}, {1, 0}, {0, 1}});
                 }},
        BadShape{"OnePointEdge", [](GameObject* g) { g->AddComponent<EdgeCollider2D>(std::vector<Vector2>{{0, 0}}); }},
        BadShape{"ZeroScale", [](GameObject* g) {
                     // Scaled before the collider is added: the radius of 1 is fine by itself and
                     // only becomes 0 through the scale.
                     g->transform().SetLocalScale({0, 0, 1});
                     g->AddComponent<CircleCollider2D>(1.f);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

// Scale (without its sign), offsets and child poses shape the colliders, and changes rebuild them.
TEST_F(PhysicsTest, CollidersFollowScaleOffsetAndChildPose) {
    GameObject* hero = Object("hero", {0, 0});
    hero->AddComponent<RigidBody2D>(RigidbodyType2D::Kinematic);
    GameObject* hand = Object("hand", {1, 0}, &hero->transform());
    auto* box = hand->AddComponent<BoxCollider2D>(Vector2{0.2f, 0.2f});
    // The probe is tiny next to the box's half width of 0.1, so a hit pins down its place. No
    // frame runs between a change and its query, so queries must already see the new pose.
    auto hitAt = [](Vector2 p) { return !Physics2D::OverlapCircleAll(p, 0.01f).empty(); };
    EXPECT_TRUE(hitAt({1, 0}));

    hand->transform().SetLocalPosition({0, 2});
    EXPECT_TRUE(hitAt({0, 2}));
    EXPECT_FALSE(hitAt({1, 0}));
    box->SetOffset({0.5f, 0});
    EXPECT_TRUE(hitAt({0.5f, 2}));
    hand->transform().SetLocalScale({-3, 1, 1});  // mirrored and stretched: the box only stretches
    // The scale of 3 takes the offset from 0.5 to 1.5 and the half width from 0.1 to 0.3, so the
    // box spans x 1.2 to 1.8 and 1.75 lies inside. With the sign applied it would sit around -1.5.
    EXPECT_TRUE(hitAt({1.5f + 0.25f, 2}));
    EXPECT_FALSE(hitAt({-1.5f, 2}));
    hero->transform().SetRotation(90);
    // A quarter turn about the hero at the origin takes (x, y) to (-y, x), so the box centre goes
    // from (1.5, 2) to (-2, 1.5).
    EXPECT_TRUE(hitAt({-2, 1.5f}));
    EXPECT_FALSE(hitAt({1.5f, 2}));

    // Moved out from under the body: a static collider of its own.
    hand->transform().SetParent(nullptr);
    Frames(1);
    EXPECT_EQ(box->attachedRigidbody(), nullptr);
    EXPECT_EQ(world.bodyCount(), 2);
}

TEST_F(PhysicsTest, ABodyAddedAfterItsColliderTakesItOver) {
    GameObject* crate = Box("crate", {0, 3}, {1, 1});
    EXPECT_EQ(world.bodyCount(), 1);
    auto* rb = crate->AddComponent<RigidBody2D>();
    // Still one: the new body replaces the collider's static one instead of joining it.
    EXPECT_EQ(world.bodyCount(), 1);
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), rb);
    Frames(10);
    EXPECT_LT(crate->transform().position().y, 3.f);

    Destroy(rb);  // the collider stays, static again where the crate is now
    Frames(1);
    const float y = crate->transform().position().y;
    EXPECT_EQ(crate->GetComponent<Collider2D>()->attachedRigidbody(), nullptr);
    Frames(10);
    EXPECT_EQ(crate->transform().position().y, y);
    EXPECT_EQ(world.bodyCount(), 1);
}

// Uses no fixture, because there the world exists before the objects. Here the objects must come
// first and also outlive the world, while the engine outlives both.
TEST(PhysicsWorldLife, TakesInWhatExistsAndLetsGoWhenItGoes) {
    Engine engine;
    GameObject* ground = CreateGameObject("ground");
    ground->AddComponent<BoxCollider2D>(Vector2{10, 1});
    GameObject* ball = CreateGameObject("ball");
    ball->transform().SetPosition({0, 2});
    ball->AddComponent<CircleCollider2D>(0.5f);
    ball->AddComponent<RigidBody2D>();
    {
        PhysicsWorld world;
        engine.AddSystem(&world);
        EXPECT_EQ(world.bodyCount(), 2);
        for (int i = 0; i < 60; ++i) engine.Frame(0.02);
        // The ground's top is at 0.5 and the ball's radius is 0.5, so it rests at y = 1. The 60
        // frames are 1.2 s, well over the 0.45 s the fall takes.
        EXPECT_NEAR(ball->transform().position().y, 1.f, 0.02f);
    }
    // This ray would cross both the ball and the ground, so a miss shows that queries find nothing
    // once the world is gone.
    EXPECT_FALSE(Physics2D::Raycast({0, 5}, {0, -1}));
    // The engine was given the world's address, so this frame also checks that it no longer calls
    // a system that has been destroyed.
    engine.Frame(0.02);
    ball->SetActive(false);  // the components outlive the world without harm
    Destroy(ball);
    engine.Frame(0.02);
}

}  // namespace
}  // namespace physics_test
