// Effects in steady play allocate nothing: once the pools hold their pre-made instances and each kind
// has played once, taking, placing and playing them and the frames they play in make no allocation.
// Counted by tests/support/AllocationCounter.h.
#include "tests/support/AllocationCounter.h"

#include "game/presentation/EffectManager.h"
#include "game/presentation/UIEffectManager.h"
#include "tests/game/core/GameSceneFixture.h"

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

    allocation_counter::allocations = 0;
    allocation_counter::counting = true;
    PlayEveryKind(head->transform());
    for (int i = 0; i < 30; ++i) {
        head->transform().SetPosition({0.1f * i, 2, 0});
        Frame();
    }
    allocation_counter::counting = false;
    EXPECT_EQ(allocation_counter::allocations.load(), 0);
}
