// Effects in steady play allocate nothing: once the pools hold their pre-made instances and each kind
// has played once, taking, placing and playing them and the frames they play in make no allocation.
// Counted with a replaced global operator new, for this test program only.
#include <atomic>
#include <cstdlib>
#include <new>

#include "game/presentation/EffectManager.h"
#include "game/presentation/UIEffectManager.h"
#include "tests/game/core/GameSceneFixture.h"
namespace {
std::atomic<bool> g_counting{false};
std::atomic<long> g_allocations{0};
}  // namespace

namespace {
void* Allocate(std::size_t size) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size ? size : 1);
}
void* AllocateAligned(std::size_t size, std::align_val_t align) {
    if (g_counting.load(std::memory_order_relaxed)) g_allocations.fetch_add(1, std::memory_order_relaxed);
    const std::size_t a = static_cast<std::size_t>(align);
    return std::aligned_alloc(a, (size + a - 1) / a * a);
}
}  // namespace

// Every form, so that no allocation and release pair mixes ours with the library's.
void* operator new(std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n) {
    if (void* p = Allocate(n)) return p;
    throw std::bad_alloc();
}
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return Allocate(n); }
void* operator new(std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t n, std::align_val_t a) {
    if (void* p = AllocateAligned(n, a)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }

namespace {
// One of every kind, each set up and played, as a busy moment of a level asks for them.
void PlayEveryKind(engine::Transform& head) {
    EffectManager& m = *EffectManager::instance;
    UIEffectManager& ui = *UIEffectManager::instance;
    const engine::Vector3 at{1, 2, 0};
    EffectAbstract* plain[] = {m.GetEffectInteracting(), m.GetEffectExplosion(),  m.GetEffectDestroyBalloon(),
                               m.GetEffectDumbellUnlock(), m.GetEffectWoodBoxDestroy(), m.GetEffectRockDestroy(),
                               ui.GetEffectNoAmmo(),      ui.GetEffectHeadShoot(), ui.GetEffectCollected()};
    for (EffectAbstract* e : plain) {
        e->Setup(at);
        e->DoEffect();
    }
    EffectHitRock* chips = m.GetEffectHitRock();
    chips->Setup(at, engine::Vector2{2, 1});
    chips->DoEffect();
    EffectBlood* blood = m.GetEffectBlood();
    blood->Setup(at, head, engine::Vector3{1, 0, 0});
    blood->DoEffect();
}
}  // namespace

using EffectAllocationTest = GameSceneFixture;

TEST_F(EffectAllocationTest, PlayingPooledEffectsAllocatesNothing) {
    Boot();
    engine::GameObject* head = engine->scene().CreateGameObject("Head");
    PlayEveryKind(head->transform());
    Frames(90);  // every effect and popup has played out

    g_allocations = 0;
    g_counting = true;
    PlayEveryKind(head->transform());
    for (int i = 0; i < 30; ++i) {
        head->transform().SetPosition({0.1f * i, 2, 0});
        Frame();
    }
    g_counting = false;
    EXPECT_EQ(g_allocations.load(), 0);
}
