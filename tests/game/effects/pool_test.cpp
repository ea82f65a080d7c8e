// The world effect pools on a small hand-made manager: first free effect handed out, one new instance
// only when every pooled one is busy, lives in game time, which call restarts a life, blood on a
// flying body part, and clearing.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/core/Log.h"
#include "game/presentation/EffectFirework.h"
#include "game/presentation/EffectManager.h"
#include "tests/support/HeadlessFixture.h"

using engine::Vector3;

namespace {
// An effect of kind T with one particle system that sprays while it plays.
template <class T>
engine::Prefab PlainEffect(engine::Scene& scene) {
    // The prefab is a callable that builds a new object on each call. It holds the scene by
    // reference, so it must not be called once that scene is gone.
    return [&scene](engine::Transform* parent) {
        engine::GameObject* go = scene.CreateGameObject("Effect", parent);
        // Nothing here hands the particle system to T. The clearing test still reads
        // blood->particle, so the effect has to find the child by itself.
        go->AddComponent<T>();
        auto* ps = scene.CreateGameObject("Particles", &go->transform())->AddComponent<engine::ParticleSystem>(32);
        ps->burstCount = 4;
        ps->emissionRate = 20;
        // Two seconds is longer than any life in kLifeCases, so particles dying out cannot be what
        // ends an effect in these tests.
        ps->startLifetime = 2;
        return go;
    };
}
}  // namespace

// Fixture with a bare manager that each pool test fills through Start, choosing how many instances
// are pre-made. Keeping that number small lets a test run a pool dry with two or three effects.
class EffectPoolTest : public testing_support::HeadlessFixture {
protected:
    // Created in the scene in SetUp; the fixture only points at it.
    EffectManager* manager = nullptr;

    // The engine must be running before its scene can take the manager. The manager is left
    // unwired here because the pre-made count differs from test to test.
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        manager = engine->scene().CreateGameObject("EffectManager")->AddComponent<EffectManager>();
    }

    // Wires every kind with `preMade` instances under its parent, then starts the manager.
    void Start(int preMade) {
        Wire<EffectInteracting>(manager->effectInteractingPrf, manager->effectInteractingsParent, preMade);
        Wire<EffectBlood>(manager->effectBloodPrf, manager->effectBloodsParent, preMade);
        Wire<EffectExplosion>(manager->effectExplosionPrf, manager->effectExplosionsParent, preMade);
        Wire<EffectDestroyBalloon>(manager->effectDestroyBalloonPrf, manager->effectDestroyBalloonsParent, preMade);
        Wire<EffectDumbellUnlock>(manager->effectDumbellUnlockPrf, manager->effectDumbbellUnlocksParent, preMade);
        Wire<EffectWoodBoxDestroy>(manager->effectWoodBoxDestroyPrf, manager->effectWoodBoxDestroysParent, preMade);
        Wire<EffectHitRock>(manager->effectHitRockPrf, manager->effectHitRocksParent, preMade);
        Wire<EffectRockDestroy>(manager->effectRockDestroyPrf, manager->effectRockDestroysParent, preMade);
        // Has to come last: the pools are filled from the instances already standing under each
        // parent, so Start(2) leaves two entries in effectInteractings.
        manager->OnStart();
    }

    // Game seconds at the fixture's frame.
    void RunSeconds(double seconds) { Frames(static_cast<int>(seconds * 60 + 0.5)); }

private:
    template <class T>
    void Wire(engine::Prefab& prefab, engine::Weak<engine::GameObject>& parent, int preMade) {
        prefab = PlainEffect<T>(engine->scene());
        engine::GameObject* holder = engine->scene().CreateGameObject("Pool", &manager->transform());
        parent = holder;
        // Pre-made instances come from the same prefab the manager uses to grow the pool, so both
        // sorts are alike. With preMade at 0 the holder stays empty.
        for (int i = 0; i < preMade; ++i) engine->scene().Instantiate(prefab, &holder->transform());
    }
};

TEST_F(EffectPoolTest, ThreeImpactsInOneFrameOnTwoPreMadeMakeOneMore) {
    Start(2);
    ASSERT_EQ(manager->effectInteractings.size(), 2u);
    for (const auto& e : manager->effectInteractings) EXPECT_FALSE(e->IsActive()) << "pooled effects start switched off";

    std::vector<EffectInteracting*> taken;
    // Each effect is played before the next is taken, because the manager passes over an effect
    // only while it is switched on. The third request finds both pre-made ones busy.
    for (int i = 0; i < 3; ++i) {
        EffectInteracting* e = manager->GetEffectInteracting();
        ASSERT_NE(e, nullptr);
        e->Setup(Vector3{static_cast<float>(i), 1, 0});
        e->DoEffect();
        taken.push_back(e);
    }
    EXPECT_EQ(taken[0], manager->effectInteractings[0].get());
    EXPECT_EQ(taken[1], manager->effectInteractings[1].get());
    ASSERT_EQ(manager->effectInteractings.size(), 3u);
    EXPECT_EQ(taken[2], manager->effectInteractings[2].get());
    // The extra instance joins the pre-made ones under the same parent.
    EXPECT_EQ(manager->effectInteractingsParent->transform().childCount(), 3);

    // Once they have played out, the pool serves again without growing.
    RunSeconds(1.1);
    for (int i = 0; i < 3; ++i) {
        EffectInteracting* e = manager->GetEffectInteracting();
        e->Setup(Vector3{0, 0, 0});
        e->DoEffect();
    }
    EXPECT_EQ(manager->effectInteractings.size(), 3u);
}

TEST_F(EffectPoolTest, HandsOutTheFirstEffectThatIsSwitchedOff) {
    Start(3);
    for (int i = 0; i < 3; ++i) {
        EffectExplosion* e = manager->GetEffectExplosion();
        e->Setup(Vector3{0, 0, 0});
        e->DoEffect();
    }
    // Two are free and the one at index 1 is expected, so the search goes by place in the pool and
    // not by which was switched off last.
    manager->effectExplosions[1]->Deactive();
    manager->effectExplosions[2]->Deactive();
    EXPECT_EQ(manager->GetEffectExplosion(), manager->effectExplosions[1].get());
    EXPECT_EQ(manager->effectExplosions.size(), 3u);
}

TEST_F(EffectPoolTest, ClearingSwitchesEveryWorldEffectOffAndDestroysNone) {
    Start(1);
    EffectInteracting* impact = manager->GetEffectInteracting();
    impact->Setup(Vector3{1, 0, 0});
    impact->DoEffect();
    EffectBlood* blood = manager->GetEffectBlood();
    blood->Setup(Vector3{2, 0, 0}, Vector3{1, 0, 0});
    blood->DoEffect();
    EffectExplosion* explosion = manager->GetEffectExplosion();
    explosion->Setup(Vector3{3, 0, 0});
    explosion->DoEffect();
    // Five frames are about 0.08 s, well inside even blood's half second, so it is Clear that ends
    // the effects and not their age.
    Frames(5);
    // Without live drops at this point the later check for zero would prove nothing.
    ASSERT_GT(blood->particle->particleCount(), 0);
    const size_t objects = engine->scene().objectCount();

    manager->Clear();
    // The frame gives any queued destruction time to happen before the objects are counted.
    Frame();
    EXPECT_FALSE(impact->IsActive());
    EXPECT_FALSE(blood->IsActive());
    EXPECT_FALSE(explosion->IsActive());
    EXPECT_EQ(blood->particle->particleCount(), 0) << "blood leaves no drops hanging in the air";
    EXPECT_EQ(engine->scene().objectCount(), objects);
    // The pool holds a single blood effect, so getting the same pointer back shows it survived and
    // can be used again.
    EXPECT_EQ(manager->GetEffectBlood(), blood);
}

// Each kind's life, and whether a second Setup (without DoEffect) gives a playing effect a fresh life.
struct LifeCase {
    // Shown by SCOPED_TRACE, so a failure inside the loop names its row.
    const char* kind;
    std::function<EffectAbstract*(EffectManager&)> take;
    // The kinds take different Setup arguments, so each row brings its own call. The cast to
    // EffectBlood in the table is valid only because that row's take returns one.
    std::function<void(EffectAbstract&)> setup;
    // In game seconds, counted from DoEffect, or from a later Setup where setupRestarts is true.
    float life;
    bool setupRestarts;
};

void PlainSetup(EffectAbstract& e) { e.Setup(Vector3{1, 2, 0}); }

// A new kind needs a row here to be covered by both life tests, and a Wire call in Start so that
// its pool has a prefab.
const LifeCase kLifeCases[] = {
    {"Interacting", [](EffectManager& m) -> EffectAbstract* { return m.GetEffectInteracting(); }, PlainSetup, 1, true},
    {"Blood", [](EffectManager& m) -> EffectAbstract* { return m.GetEffectBlood(); },
     [](EffectAbstract& e) { static_cast<EffectBlood&>(e).Setup(Vector3{1, 2, 0}, Vector3{0, 1, 0}); }, 0.5f, true},
    {"Explosion", [](EffectManager& m) -> EffectAbstract* { return m.GetEffectExplosion(); }, PlainSetup, 1, false},
    {"DestroyBalloon", [](EffectManager& m) -> EffectAbstract* { return m.GetEffectDestroyBalloon(); }, PlainSetup, 1,
     false},
    {"DumbellUnlock", [](EffectManager& m) -> EffectAbstract* { return m.GetEffectDumbellUnlock(); },
     [](EffectAbstract& e) { e.Setup(Vector3{1, 2, 0}, engine::Color::White()); }, 1, true},
    {"WoodBoxDestroy", [](EffectManager& m) -> EffectAbstract* { return m.GetEffectWoodBoxDestroy(); }, PlainSetup, 1,
     true},
    {"HitRock", [](EffectManager& m) -> EffectAbstract* { return m.GetEffectHitRock(); },
     [](EffectAbstract& e) { e.Setup(Vector3{1, 2, 0}, engine::Vector2{3, 0}); }, 1, true},
    {"RockDestroy", [](EffectManager& m) -> EffectAbstract* { return m.GetEffectRockDestroy(); }, PlainSetup, 1, true},
};

TEST_F(EffectPoolTest, EachKindSwitchesItselfOffAfterItsLifeOfGameTime) {
    Start(1);
    for (const LifeCase& c : kLifeCases) {
        SCOPED_TRACE(c.kind);
        EffectAbstract* e = c.take(*manager);
        ASSERT_NE(e, nullptr);
        c.setup(*e);
        e->DoEffect();
        // Checks close in on the end from both sides: a life of 1 is still on after 57 frames and
        // off after 63, and blood's 0.5 after 27 and 33.
        RunSeconds(c.life - 0.05);
        EXPECT_TRUE(e->IsActive());
        RunSeconds(0.1);
        EXPECT_FALSE(e->IsActive());
    }
}

TEST_F(EffectPoolTest, LivesAreGameTimeAndFrozenWhilePaused) {
    Start(1);
    EffectExplosion* e = manager->GetEffectExplosion();
    e->Setup(Vector3{0, 0, 0});
    e->DoEffect();
    engine::Time::timeScale = 0;
    RunSeconds(3);
    EXPECT_TRUE(e->IsActive());
    engine::Time::timeScale = 0.25f;
    // At a quarter speed 3.9 s uses up 0.975 of the one-second life, and the next 0.2 s brings it
    // to 1.025. The three paused seconds add nothing.
    RunSeconds(3.9);
    EXPECT_TRUE(e->IsActive());
    RunSeconds(0.2);
    EXPECT_FALSE(e->IsActive());
    // timeScale is static, so a changed value would outlast this test's objects.
    engine::Time::timeScale = 1;
}

TEST_F(EffectPoolTest, ASecondSetUpRestartsTheLifeOnlyForTheKindsThatCountFromIt) {
    Start(1);
    for (const LifeCase& c : kLifeCases) {
        SCOPED_TRACE(c.kind);
        EffectAbstract* e = c.take(*manager);
        c.setup(*e);
        e->DoEffect();
        RunSeconds(c.life * 0.6);
        c.setup(*e);  // placed again while playing
        // By now 1.2 lives have passed since DoEffect but only 0.6 since the second Setup, so only
        // an effect whose life was restarted is still on.
        RunSeconds(c.life * 0.6);
        EXPECT_EQ(e->IsActive(), c.setupRestarts);
        e->Deactive();
    }
}

TEST_F(EffectPoolTest, BloodFollowsTheFlyingHeadThenSwitchesOff) {
    Start(2);
    engine::GameObject* head = engine->scene().CreateGameObject("Head");
    head->transform().SetPosition({5, 3, 0});

    // Two bloods play at once, one with a target and one without, to show that following belongs
    // to the single effect and not to the pool.
    EffectBlood* onHead = manager->GetEffectBlood();
    onHead->Setup(Vector3{5.2f, 3.1f, 0}, head->transform(), Vector3{-1, 0, 0});
    onHead->DoEffect();
    EffectBlood* onHero = manager->GetEffectBlood();
    onHero->Setup(Vector3{-2, 1, 0}, Vector3{1, 0, 0});
    onHero->DoEffect();
    EXPECT_NEAR(onHead->transform().right().x, -1, 1e-5f) << "the spray points along the hit";

    // The head flies up and to the right; the blood keeps to it at the offset where it was hit.
    for (int i = 1; i <= 24; ++i) {
        // The head moves before the frame runs, and the blood must have caught up within that same
        // frame. The offset stays (0.2, 0.1), so at i = 24 the head is at (7.4, 4.2) and the blood
        // at (7.6, 4.3).
        head->transform().SetPosition({5 + 0.1f * i, 3 + 0.05f * i, 0});
        Frame();
        const Vector3 at = onHead->transform().position();
        EXPECT_NEAR(at.x, 5.2f + 0.1f * i, 1e-4f);
        EXPECT_NEAR(at.y, 3.1f + 0.05f * i, 1e-4f);
    }
    EXPECT_EQ(onHero->transform().position(), (Vector3{-2, 1, 0})) << "blood without a target stays put";
    EXPECT_TRUE(onHead->IsActive());
    // The 24 frames above took 0.4 s; these 9 bring it to 0.55 s, past the half-second life.
    // Following a target does not lengthen it.
    RunSeconds(0.15);
    EXPECT_FALSE(onHead->IsActive());
    EXPECT_FALSE(onHero->IsActive());
}

TEST_F(EffectPoolTest, BloodStaysWhereItWasWhenItsTargetIsDestroyed) {
    Start(1);
    engine::GameObject* head = engine->scene().CreateGameObject("Head");
    head->transform().SetPosition({1, 1, 0});
    EffectBlood* blood = manager->GetEffectBlood();
    blood->Setup(Vector3{1, 1.5f, 0}, head->transform(), Vector3{0, 1, 0});
    blood->DoEffect();
    head->transform().SetPosition({2, 1, 0});
    // This frame carries the blood along to (2, 1.5) before the target goes, which is the place it
    // must then keep.
    Frame();
    engine::Destroy(head);
    Frames(3);
    EXPECT_EQ(blood->transform().position(), (Vector3{2, 1.5f, 0}));
    // Only four frames have passed, so losing the target must not end the effect early.
    EXPECT_TRUE(blood->IsActive());
}

TEST_F(EffectPoolTest, SetUpFormsPlaceAndTurnTheEffect) {
    Start(1);
    // Breaking boxes and rocks are placed in the world, whatever their pool's parent.
    manager->effectWoodBoxDestroysParent->transform().SetPosition({10, 0, 0});
    EffectWoodBoxDestroy* box = manager->GetEffectWoodBoxDestroy();
    box->Setup(Vector3{1, 2, 0});
    // Placed relative to the parent at x = 10, the box would have ended up at x = 11.
    EXPECT_EQ(box->transform().position(), (Vector3{1, 2, 0}));
    // Impacts are placed in their parent.
    manager->effectInteractingsParent->transform().SetPosition({10, 0, 0});
    EffectInteracting* impact = manager->GetEffectInteracting();
    impact->Setup(Vector3{1, 2, 0}, engine::Vector2{0, 5});
    EXPECT_EQ(impact->transform().localPosition(), (Vector3{1, 2, 0}));
    EXPECT_NEAR(impact->transform().rotation(), 0, 1e-5f) << "an impact ignores the bullet's velocity";
    // Rock chips fly along the bullet: the up axis turns to its velocity.
    EffectHitRock* chips = manager->GetEffectHitRock();
    chips->Setup(Vector3{0, 0, 0}, engine::Vector2{-4, 0});
    // The velocity (-4, 0) has length 4 but only its direction counts: up becomes (-1, 0).
    EXPECT_NEAR(chips->transform().up().x, -1, 1e-5f);
    EXPECT_NEAR(chips->transform().up().y, 0, 1e-5f);
    // The plain form of blood places nothing.
    EffectBlood* blood = manager->GetEffectBlood();
    blood->Setup(Vector3{0, 0, 0}, Vector3{1, 0, 0});
    blood->Setup(Vector3{7, 7, 0});
    EXPECT_EQ(blood->transform().localPosition(), (Vector3{0, 0, 0}));
}

TEST_F(EffectPoolTest, AFireworkWithoutItsSystemsOrSoundsSaysSo) {
    // Capturing starts before the component exists, so errors logged while it is being added are
    // caught too.
    engine::LogCapture log;
    auto* firework = engine->scene().CreateGameObject("EffectFirework")->AddComponent<EffectFirework>();
    firework->OnCreate();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "effectFireworkSounds != null"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fireworkParticles != null"));
    firework->DoEffect();  // nothing to play, nothing breaks
    Frame();
    EXPECT_TRUE(firework->IsActive());
}
