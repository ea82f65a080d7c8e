// Particle emitters: bursts, rates, lifetimes, clearing, capacity, world-space simulation.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "render_fixture.h"

using namespace engine;

namespace {
struct Particles : RenderFixture {
    ParticleSystem* Make(int capacity = 128) {
        GameObject* go = CreateGameObject("fx");
        auto* ps = go->AddComponent<ParticleSystem>(capacity);
        ps->playOnAwake = false;
        ps->startLifetime = 1;
        return ps;
    }
};
}  // namespace

TEST_F(Particles, BurstComesOutOnceAndDiesAfterItsLifetime) {
    ParticleSystem* ps = Make();
    ps->burstCount = 10;
    ps->duration = 2;
    ps->Play();
    Frame();
    EXPECT_EQ(ps->particleCount(), 10);
    EXPECT_TRUE(ps->isPlaying());
    Frame(48);  // 0.98 s old
    EXPECT_EQ(ps->particleCount(), 10);
    Frame(2);
    EXPECT_EQ(ps->particleCount(), 0);
    Frame(60);  // the cycle ends without another burst; the system is done
    EXPECT_EQ(ps->particleCount(), 0);
    EXPECT_FALSE(ps->isPlaying());
}

TEST_F(Particles, RateEmitsPerSecondOfGameTimeAndLoopingBurstsEachCycle) {
    ParticleSystem* ps = Make();
    ps->emissionRate = 20;
    ps->startLifetime = 10;
    ps->duration = 5;
    ps->Play();
    Frame(50);
    EXPECT_EQ(ps->particleCount(), 20);
    Time::timeScale = 0;  // paused: no particles flow
    Frame(50);
    EXPECT_EQ(ps->particleCount(), 20);
    Time::timeScale = 0.5f;
    Frame(50);
    EXPECT_EQ(ps->particleCount(), 30);
    Time::timeScale = 1;

    ParticleSystem* loop = Make();
    loop->looping = true;
    loop->duration = 0.5f;
    loop->burstCount = 3;
    loop->startLifetime = 10;
    loop->Play();
    Frame(50);  // one second: bursts at 0 and 0.5
    EXPECT_EQ(loop->particleCount(), 6);
}

TEST_F(Particles, ClearStopAndCapacity) {
    ParticleSystem* ps = Make(8);
    ps->burstCount = 20;
    ps->Play();
    Frame();
    EXPECT_EQ(ps->particleCount(), 8);  // never more than the buffer holds
    ps->Clear();
    EXPECT_EQ(ps->particleCount(), 0);

    ps->emissionRate = 50;
    ps->startLifetime = 10;
    ps->duration = 10;
    ps->Play();
    Frame(5);
    const int before = ps->particleCount();
    ps->Stop();
    EXPECT_FALSE(ps->isPlaying());
    Frame(5);
    EXPECT_EQ(ps->particleCount(), before);  // stopped emitting, the rest live on
    ps->Stop(true);
    EXPECT_EQ(ps->particleCount(), 0);
}

TEST_F(Particles, PlayOnAwakeRestartsFromEmptyWhenReactivated) {
    GameObject* go = CreateGameObject("pooled");
    go->SetActive(false);
    auto* ps = go->AddComponent<ParticleSystem>();
    ps->burstCount = 5;
    go->SetActive(true);
    Frame();
    EXPECT_EQ(ps->particleCount(), 5);
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(ps->particleCount(), 0);
    Frame();
    EXPECT_EQ(ps->particleCount(), 5);
}

TEST_F(Particles, ParticlesFlyInWorldSpaceAlongTheEmitterAndFall) {
    ParticleSystem* ps = Make();
    ps->burstCount = 4;
    ps->startSpeed = 2;
    ps->gravityModifier = 1;
    ps->transform().SetRotation(90);  // emits straight up
    ps->Play();
    Frame();
    ps->transform().SetPosition({50, 0, 0});  // moving the emitter leaves its particles
    Frame(25);
    for (const auto& p : ps->particles()) {
        EXPECT_NEAR(p.position.x, 0, 1e-4);
        EXPECT_LT(p.velocity.y, 2 - 9.81f * 0.49f);  // gravity pulled it down for 25 steps
    }
}

// An emitter under a mirrored parent (a figure turned round) sends its particles the mirrored way;
// the parent's rotation still turns them.
TEST_F(Particles, AMirroredEmitterEmitsTheMirroredWay) {
    struct Case {
        Vector3 parentScale;
        float parentRotation;
        Vector2 expected;  // direction of a particle aimed 30 degrees above the emitter's right
    };
    const float c = std::cos(30 * kDeg2Rad), s = std::sin(30 * kDeg2Rad);
    for (const Case& k : {Case{{1, 1, 1}, 0, {c, s}}, Case{{-1, 1, 1}, 0, {-c, s}}, Case{{1, -1, 1}, 0, {c, -s}},
                          Case{{-1, -1, 1}, 0, {-c, -s}}, Case{{-2, 1, 1}, 90, {-s, -c}}}) {
        SCOPED_TRACE(testing::Message() << k.parentScale.x << "," << k.parentScale.y << " turned " << k.parentRotation);
        GameObject* parent = CreateGameObject("figure");
        parent->transform().SetLocalScale(k.parentScale);
        parent->transform().SetLocalRotation(k.parentRotation);
        ParticleSystem* ps = Make();
        ps->transform().SetParent(&parent->transform(), false);
        ps->directionAngle = 30;
        ps->startSpeed = 1;
        ps->Emit(1);
        ASSERT_EQ(ps->particleCount(), 1);
        EXPECT_NEAR(ps->particles()[0].velocity.x, k.expected.x, 1e-5f);
        EXPECT_NEAR(ps->particles()[0].velocity.y, k.expected.y, 1e-5f);
    }
}

TEST_F(Particles, DrawnSizesFollowTheParticlesWhetherOrNotBoundsWereAskedFirst) {
    ParticleSystem* ps = Make();
    ps->startLifetime = FloatRange(0.5f, 2);
    ps->startSize = FloatRange(0.1f, 0.4f);
    ps->sizeOverLifetime = Curve::Between(1, 0);
    ps->Emit(20);
    auto drawnScales = [&](bool boundsFirst) {
        Rect r;
        if (boundsFirst) {
            EXPECT_TRUE(ps->GetWorldBounds(r));
        }
        DrawList list;
        ps->Draw(list);
        std::vector<float> scales;
        for (const DrawList::Command& c : list.commands()) scales.push_back(std::hypot(c.toWorld.a, c.toWorld.b));
        return scales;
    };
    for (int step = 0; step < 4; ++step) {
        const std::vector<float> fresh = drawnScales(false);
        ASSERT_FALSE(fresh.empty());
        EXPECT_EQ(drawnScales(true), fresh);
        ps->Simulate(0.2f);  // sizes shrink and particles die and move in the buffer
        EXPECT_NE(drawnScales(false), fresh);
        Rect r;
        EXPECT_TRUE(ps->GetWorldBounds(r));
        ps->Emit(3);  // after the bounds: the new ones are drawn too
        EXPECT_EQ(drawnScales(false).size(), static_cast<size_t>(ps->particleCount()));
    }
}
