// Steady play allocates nothing: frames with contacts and the per-frame queries reuse their buffers.
#include <atomic>
#include <cstdlib>
#include <new>

#include "physics_fixture.h"

namespace {
std::atomic<long> g_allocations{0};
std::atomic<bool> g_counting{false};
}  // namespace

void* operator new(std::size_t n) {
    if (g_counting) ++g_allocations;
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace physics_test {
namespace {

struct Counter : Component {
    int triggers = 0, collisions = 0;
    void OnTriggerEnter2D(Collider2D&) override { ++triggers; }
    void OnCollisionEnter2D(const Collision2D&) override { ++collisions; }
};

TEST_F(PhysicsTest, SteadyFramesAndQueriesDoNotAllocate) {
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

    std::vector<RaycastHit2D> hits;
    std::vector<Collider2D*> found;
    auto frame = [&](int i) {
        hero->transform().SetPosition({-5.f + 0.05f * static_cast<float>(i % 200), 0.3f});
        Physics2D::Raycast({0, 0}, {1, 1}, 20);
        Physics2D::RaycastAll({0, 0}, {1, 0}, 20, Physics2D::AllLayers, hits);
        Physics2D::OverlapCircleAll({0, 0}, 2, Physics2D::AllLayers, found);
        Physics2D::RaycastAll({0, 0}, {-1, 0}, 20);
        Frames(1);
    };
    for (int i = 0; i < 400; ++i) frame(i);  // buffers grow to their working size
    g_allocations = 0;
    g_counting = true;
    for (int i = 0; i < 400; ++i) frame(i);
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
    g_counting = true;
    delete new int(1);  // the counter does count
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 1);
    EXPECT_GT(heroCount->triggers, 0);
    EXPECT_GT(counter->collisions, 0);
}

}  // namespace
}  // namespace physics_test
