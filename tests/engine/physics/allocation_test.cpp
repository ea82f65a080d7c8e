// Steady play allocates nothing: frames with contacts and the per-frame queries reuse their buffers.
#include "tests/support/AllocationCounter.h"

#include "physics_fixture.h"


namespace physics_test {
namespace {

// Shows that contacts really took place, since a scene where nothing touches would pass the
// allocation check without proving anything.
struct Counter : Component {
    int triggers = 0, collisions = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++triggers; }
    void OnCollisionEnter2D(const Collision2D&) override { ++collisions; }
};

TEST_F(PhysicsTest, SteadyFramesAndQueriesDoNotAllocate) {
    // Without gravity, and with full bounce and no friction on the balls, the scene keeps moving
    // and goes on making contacts through both runs.
    Physics2D::SetGravity({0, 0});
    auto wall = [&](const char* name, Vector2 p, Vector2 s) {
        Box(name, p, s)->GetComponent<BoxCollider2D>()->SetBounciness(1);
    };
    wall("left", {-6, 0}, {0.2f, 12});
    wall("right", {6, 0}, {0.2f, 12});
    wall("top", {0, 6}, {12, 0.2f});
    wall("bottom", {0, -6}, {12, 0.2f});
    for (int i = 0; i < 8; ++i) Box("zone", {-4.f + i, 0.5f * (i % 3)}, {0.2f, 0.6f}, true);
    Counter* counter = nullptr;
    for (int i = 0; i < 12; ++i) {
        RigidBody2D* b = Ball("ball", {-4.f + 0.7f * i, -3}, 0.2f);
        b->GetComponent<Collider2D>()->SetBounciness(1);
        b->GetComponent<Collider2D>()->SetFriction(0);
        b->SetVelocity({3.f + i, 2.f - i * 0.5f});
        // Overwritten on each pass, so the check at the end looks at the last ball only.
        counter = b->gameObject().AddComponent<Counter>();
    }
    for (int i = 0; i < 4; ++i) {
        RigidBody2D* b = Ball("bullet", {0, -4.f + i}, 0.05f);
        b->SetBullet(true);
        b->GetComponent<Collider2D>()->SetBounciness(1);
        b->SetVelocity({40, 7.f * i});
    }
    RigidBody2D* hero = Ball("hero", {-5, 3}, 0.3f, RigidbodyType2D::Kinematic, true);
    auto* heroCount = hero->gameObject().AddComponent<Counter>();

    // Kept outside the lambda so that their capacity lasts from frame to frame; vectors local to
    // it would allocate on each call.
    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> found;
    auto frame = [&](int i) {
        // Moves from x = -5 to 4.95 in 200 frames and then jumps back, so each run of 400 frames
        // crosses the row of zones twice.
        hero->transform().SetPosition({-5.f + 0.05f * static_cast<float>(i % 200), 0.3f});
        Physics2D::Raycast({0, 0}, {1, 1}, 20);
        Physics2D::RaycastAll({0, 0}, {1, 0}, 20, Physics2D::AllLayers, hits);
        Physics2D::OverlapCircleAll({0, 0}, 2, Physics2D::AllLayers, found);
        Physics2D::RaycastAll({0, 0}, {-1, 0}, 20);
        Frames(1);
    };
    for (int i = 0; i < 400; ++i) frame(i);  // buffers grow to their working size
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    for (int i = 0; i < 400; ++i) frame(i);
    // Counting stops before the expectation, so that only the frames are measured and not the test
    // framework.
    allocation_counter::counting = false;
    EXPECT_EQ(allocation_counter::allocations.load(), 0);
    allocation_counter::counting = true;
    delete new int(1);  // the counter does count
    allocation_counter::counting = false;
    // The counter was not reset after the measured run, so exactly 1 also relies on that run
    // having added nothing.
    EXPECT_EQ(allocation_counter::allocations.load(), 1);
    EXPECT_GT(heroCount->triggers, 0);
    EXPECT_GT(counter->collisions, 0);
}

}  // namespace
}  // namespace physics_test

namespace physics_test {
namespace {
// A pooled projectile: launched, lives a while in game time through a routine, returns to the pool
// on a contact or when its time is up, and tells listeners through a static event.
struct PooledShot : Component {
    // Shared by all shots, so a listener has to remove itself before it is destroyed.
    static inline Event<void(int)> onShotDone;
    RoutineHandle life;
    int id = 0;
    Routine Life() {
        co_await WaitGameSeconds(0.4f);
        Finish();
    }
    void Launch(Vector2 at, Vector2 velocity) {
        // Has to come first, because an inactive owner cannot start the routine below.
        gameObject().SetActive(true);
        transform().SetPosition(at);
        GetComponent<RigidBody2D>()->SetVelocity(velocity);
        life = StartRoutine(Life());
    }
    void Finish() {
        // Several contacts, or a contact and the timer, can each call this for one launch. The
        // first call deactivates the object and later ones stop here, so listeners hear of each
        // launch once.
        if (!gameObject().activeSelf()) return;
        onShotDone.Invoke(id);
        // Deactivation also ends the Life routine, so the timer of a shot that hit something
        // cannot cut short its next launch.
        gameObject().SetActive(false);
    }
    void OnTriggerEnter2D(Collider2D&) override { Finish(); }
    void OnCollisionEnter2D(const Collision2D&) override { Finish(); }
};

struct ShotCounter {
    int done = 0;
    void OnDone(int) { ++done; }
};
}  // namespace

TEST_F(PhysicsTest, PooledObjectsLaunchedAndReturnedEveryFrameDoNotAllocate) {
    Box("ground", {0, -5}, {30, 0.5f});
    Box("wall", {8, 0}, {0.3f, 10});
    for (int i = 0; i < 6; ++i) Box("zone", {-2.f + 1.5f * i, 1}, {0.3f, 0.8f}, true);
    std::vector<PooledShot*> pool;
    for (int i = 0; i < 24; ++i) {
        RigidBody2D* b = Ball("shot", {0, 0}, 0.05f);
        b->SetBullet(true);
        b->SetGravityScale(0.2f);
        auto* s = b->gameObject().AddComponent<PooledShot>();
        s->id = i;
        pool.push_back(s);
        // Each shot is set up while active and then switched off, so the pool starts with all 24
        // free.
        b->gameObject().SetActive(false);
    }
    ShotCounter counter;
    PooledShot::onShotDone.Add(&counter, &ShotCounter::OnDone);
    int launched = 0;
    auto frame = [&](int i) {
        // One launch every third frame makes up to 200 in the 600 measured frames, which is why
        // more than 150 finished shots is a fair demand below. If no shot is free, the loop ends
        // without a launch.
        if (i % 3 == 0) {
            for (PooledShot* s : pool) {
                if (s->gameObject().activeSelf()) continue;  // the first free one, as pools hand out
                // At 30 units a second for 0.4 s a shot covers about 12 units, from x = -6 to
                // about 6. One that touches nothing is therefore returned by its timer before the
                // wall at 8, while others end on a zone, so both ways back to the pool are used.
                s->Launch({-6, 1.f + 0.1f * static_cast<float>(i % 7)}, {30.f, 2.f - 0.2f * static_cast<float>(i % 5)});
                ++launched;
                break;
            }
        }
        Frames(1);
    };
    for (int i = 0; i < 300; ++i) frame(i);  // pools, routine frames and buffers reach their working size
    // Leaves the shots finished during the warm-up out of the final check.
    int doneBefore = counter.done;
    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    for (int i = 0; i < 600; ++i) frame(i);
    allocation_counter::counting = false;
    EXPECT_EQ(allocation_counter::allocations.load(), 0);
    EXPECT_GT(counter.done - doneBefore, 150);  // the scene really cycled its pool
    // The event is static and outlives this local counter, so leaving it registered would keep a
    // pointer to a dead object.
    PooledShot::onShotDone.Remove(&counter, &ShotCounter::OnDone);
}

}  // namespace physics_test
