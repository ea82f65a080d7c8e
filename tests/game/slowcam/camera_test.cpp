// The camera: the follow's lead, glide and limits, the requested and boss zooms, and the shake that
// runs in real time and comes back to rest.
#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraZoom.h"
#include "tests/support/HeadlessFixture.h"

using engine::Time;
using engine::Vector3;

// The rig of the game scene: the follow moves its object, the camera inside it shakes, the zoom sits
// with the camera manager. The hero is a plain object the test moves.
class CameraTest : public testing_support::HeadlessFixture {
protected:
    CameraFollow* follow = nullptr;
    engine::Camera* camera = nullptr;
    CameraShake* shake = nullptr;
    CameraManager* manager = nullptr;
    CameraZoom* zoom = nullptr;
    engine::GameObject* hero = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        engine::Scene& scene = engine->scene();
        engine::GameObject* rig = scene.CreateGameObject("CameraFollow");
        rig->transform().SetPosition({0, 0, -10});
        follow = rig->AddComponent<CameraFollow>();
        follow->offsetPos = {0, 2, -10};
        follow->minPos = {-1000, 0, 0};
        follow->maxPos = {1000, 4, 0};
        engine::GameObject* cam = scene.CreateGameObject("Main Camera", &rig->transform());
        cam->tag = "MainCamera";
        camera = cam->AddComponent<engine::Camera>();
        shake = cam->AddComponent<CameraShake>();
        manager = scene.CreateGameObject("CameraManager")->AddComponent<CameraManager>();
        zoom = manager->gameObject().AddComponent<CameraZoom>();
        hero = scene.CreateGameObject("Hero");
        manager->OnStart();
    }
    void TearDown() override {
        CameraShake::onShakeDone.Clear();
        HeadlessFixture::TearDown();
        Time::Reset();
    }

    Vector3 CameraPos() const { return follow->transform().position(); }
    void MoveHero(Vector3 p) { hero->transform().SetPosition(p); }
};

TEST_F(CameraTest, TheLeadEasesInOverAboutASecondOfGameTimeAndSnaps) {
    follow->SetTarget(&hero->transform(), 0.5f);
    follow->Follow();
    follow->SetOffsetX(1.25f);
    Frames(60);  // one second
    EXPECT_GT(follow->offsetPos.x, 0.9f * 1.25f);
    EXPECT_LT(follow->offsetPos.x, 1.25f - 0.01f);
    Frames(60);
    EXPECT_EQ(follow->offsetPos.x, 1.25f);
    EXPECT_NEAR(CameraPos().x, 1.25f, 1e-3);

    // Slow motion stretches it: a quarter of the game time gets a quarter of the way.
    follow->SetOffsetX(0);
    Time::timeScale = 0.25f;
    Frames(60);
    EXPECT_GT(follow->offsetPos.x, 1.25f * 0.4f);
}

TEST_F(CameraTest, SmallSmoothingTracksTheHeroAndLargeSmoothingGlides) {
    MoveHero({0, 1, 0});
    follow->SetTarget(&hero->transform(), 0.5f);
    follow->Follow();
    EXPECT_EQ(CameraPos(), (Vector3{0, 3, -10}));
    EXPECT_TRUE(follow->isFollowing);
    for (int i = 1; i <= 120; ++i) {  // the hero runs at 6 units a second
        MoveHero({6.f * i / 60, 1, 0});
        Frame();
        EXPECT_NEAR(CameraPos().x, 6.f * i / 60, 0.05f);
    }

    // The shop view: the same distance is covered only gradually.
    follow->SetTarget(&hero->transform(), 20);
    MoveHero({22, 1, 0});
    Frame();
    const float afterOne = CameraPos().x;
    EXPECT_GT(afterOne, 12.f);
    EXPECT_LT(afterOne, 13.f);
    Frames(240);
    EXPECT_NEAR(CameraPos().x, 22, 0.01f);
    EXPECT_EQ(CameraPos().z, -10);
}

TEST_F(CameraTest, LimitsStopAtTheRightSlideOntoTheLeftAndBoundTheHeight) {
    struct Case {
        const char* what;
        float heroX, heroY;
        float settledX, settledY;
    };
    const Case cases[] = {
        {"inside", 5, 0, 5, 2},
        {"past the right limit", 40, 0, 30, 2},
        {"before the left limit", -20, 0, -10, 2},
        {"below the band", 5, -6, 5, 0},
        {"above the band", 5, 9, 5, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        follow->SetupMinPositionX(-10);
        follow->SetupMaxPositionX(30);
        follow->SetCamPosToZero();
        EXPECT_EQ(CameraPos(), (Vector3{0, 0, -10}));
        MoveHero({c.heroX, c.heroY, 0});
        follow->SetTarget(&hero->transform(), 0.5f);
        Frames(300);
        EXPECT_NEAR(CameraPos().x, c.settledX, 0.01f);
        EXPECT_NEAR(CameraPos().y, c.settledY, 0.01f);
    }

    // The left limit is approached, not jumped to: from 0 towards -10 at smoothingX 2 the first frame
    // aims a thirtieth of the way.
    follow->SetCamPosToZero();
    MoveHero({-20, 0, 0});
    follow->SetTarget(&hero->transform(), 0.5f);
    Frame();
    EXPECT_LT(CameraPos().x, -0.2f);
    EXPECT_GE(CameraPos().x, -10.f / 30);
}

TEST_F(CameraTest, UnfollowingStaysAndAMissingTargetStopsNothingElse) {
    follow->SetTarget(&hero->transform(), 0.5f);
    follow->Follow();
    Frames(5);
    follow->Unfollowing();
    const Vector3 here = CameraPos();
    MoveHero({8, 0, 0});
    Frames(30);
    EXPECT_EQ(CameraPos(), here);

    // A target that goes away leaves the camera where it is; Follow without one switches off.
    follow->SetTarget(&hero->transform(), 0.5f);
    engine::Destroy(hero);
    Frames(3);
    EXPECT_FALSE(follow->target());
    follow->Follow();
    EXPECT_FALSE(follow->isFollowing);
    follow->SetTarget(nullptr, 20);
    EXPECT_EQ(follow->smoothing, 0.5f);
    EXPECT_FALSE(follow->isFollowing);
}

TEST_F(CameraTest, ARequestedZoomEasesToItsShareOfTheDefaultAndStops) {
    EXPECT_EQ(camera->orthographicSize, 10);
    struct Case {
        float percent, size;
    };
    // 3 asks for 30, beyond what the camera may show: it stops at the largest size instead.
    for (Case c : {Case{0.8f, 8}, Case{1.5f, 15}, Case{0.1f, 5}, Case{3, 20}, Case{1, 10}}) {
        SCOPED_TRACE(c.percent);
        CameraZoom::ZoomHandle(c.percent);
        Frames(60);
        EXPECT_EQ(camera->orthographicSize, c.size);
        EXPECT_EQ(zoom->currentZoomTmp, c.size);
        EXPECT_FALSE(zoom->isZooming);
    }

    // 10 -> 8 at 25 units a second of game time takes five frames.
    zoom->Zoom(0.8f);
    Frames(4);
    EXPECT_TRUE(zoom->isZooming);
    EXPECT_GT(camera->orthographicSize, 8);
    Frame();
    EXPECT_EQ(camera->orthographicSize, 8);
    EXPECT_FALSE(zoom->isZooming);

    zoom->Zoom(0.8f);  // already there
    EXPECT_FALSE(zoom->isZooming);
    EXPECT_EQ(zoom->dir, 0);
}

// A far boss would ask for more than maxZoom; no view ever goes beyond it (past it the backdrop ends and
// the figures grow unreadable).
TEST_F(CameraTest, TheBossZoomGrowsUpToTheZoomLimitAndShrinksBackWhenTheBossIsNear) {
    engine::GameObject* boss = engine->scene().CreateGameObject("Boss");
    boss->transform().SetPosition({6, -2, 0});  // the camera is at (0, 0): dx = 6, dy = 2
    zoom->ZoomWithBoss(&boss->transform());
    Frames(12);  // 0.2 s
    EXPECT_NEAR(camera->orthographicSize, 15, 1e-3);
    Frames(60);
    EXPECT_EQ(camera->orthographicSize, 17);  // max(2 * 6 + 5, 2 + 5.75), below the limit

    boss->transform().SetPosition({10, -2, 0});  // max(2 * 10 + 5, ...) = 25 asked for
    Frames(60);
    EXPECT_EQ(camera->orthographicSize, 20);  // maxZoom

    boss->transform().SetPosition({2, -3, 0});  // comfortably in view
    Frames(12);
    EXPECT_NEAR(camera->orthographicSize, 15, 1e-3);
    Frames(60);
    EXPECT_EQ(camera->orthographicSize, 10);

    // A boss above the camera counts 3 more than its height: 4 above is dy = 7, too far for comfort.
    boss->transform().SetPosition({0, 4, 0});
    Frames(60);
    EXPECT_FLOAT_EQ(camera->orthographicSize, 12.75f);
    boss->transform().SetPosition({0, 2, 0});  // dy = 5
    Frames(60);
    EXPECT_EQ(camera->orthographicSize, 10);

    // A dead boss ends the boss zoom where it stands; ResetZoom returns to the default at once.
    boss->transform().SetPosition({10, 0, 0});
    Frames(6);
    engine::Destroy(boss);
    Frame();  // gone at the end of this frame
    const float size = camera->orthographicSize;
    Frames(10);
    EXPECT_FALSE(zoom->isZoomingWithBoss);
    EXPECT_EQ(camera->orthographicSize, size);
    zoom->ResetZoom();
    EXPECT_EQ(camera->orthographicSize, 10);
}

// Within a level the view stays inside the level's ground, with room for a shake: a point asked for past
// an end or too low is moved in, one inside is left alone, a level narrower than the view is centred.
TEST_F(CameraTest, TheConfinedViewStaysWithinTheLevelsGround) {
    follow->confine = engine::Rect{-10, -10, 70, 10};  // ground from x -10 to 60, bottom at -10
    follow->confineMargin = 0.5f;
    const float aspect = 540.f / 960;  // half width 5.625 at size 10
    struct Case {
        const char* name;
        Vector3 asked;
        float size;
        Vector3 confined;
    };
    const Case cases[] = {
        {"inside", {20, 2, -10}, 10, {20, 2, -10}},
        {"past the left end", {-20, 2, -10}, 10, {-3.875f, 2, -10}},
        {"past the right end", {100, 2, -10}, 10, {53.875f, 2, -10}},
        {"too low for the size", {20, 0, -10}, 13.5f, {20, 4, -10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector3 p = follow->Confined(c.asked, c.size, aspect);
        EXPECT_NEAR(p.x, c.confined.x, 1e-4);
        EXPECT_NEAR(p.y, c.confined.y, 1e-4);
        EXPECT_EQ(p.z, c.confined.z);
    }
    follow->confine = engine::Rect{0, -10, 5, 10};
    EXPECT_EQ(follow->Confined({30, 2, -10}, 10, aspect).x, 2.5f);

    // It holds whatever the camera follows, and a challenge level (centred on the origin) forgets it.
    follow->confine = engine::Rect{-10, -10, 70, 10};
    camera->orthographicSize = 10;
    follow->SetTarget(&hero->transform(), 0.5f);
    MoveHero({-40, 0, 0});
    follow->Follow();
    Frame();
    EXPECT_NEAR(CameraPos().x, -3.875f, 1e-4);
    follow->SetCamPosToZero();
    EXPECT_FALSE(follow->confine);
}

// In a boss fight the view leads towards the boss while hero and boss fit in it together, easing in;
// a boss too far to share the view with the hero leaves the hero framed as usual.
TEST_F(CameraTest, TheViewLeadsTowardsABossThatFitsWithTheHero) {
    camera->orthographicSize = 10;  // half width 5.625
    follow->framingMargin = 1;
    engine::GameObject* boss = engine->scene().CreateGameObject("Boss");
    follow->framedTrans = boss;
    follow->SetTarget(&hero->transform(), 0.5f);
    MoveHero({0, 0, 0});
    follow->Follow();
    struct Case {
        const char* name;
        float bossX;
        float cameraX;  // once eased in
    };
    const Case cases[] = {
        {"in view already", 4, 0},
        {"just past the right edge", 7, 2.375f},    // 7 + 1 margin at the right edge
        {"too far to share the view", 20, 0},
        {"past the left edge", -6.5f, -1.875f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boss->transform().SetPosition({c.bossX, 0, 0});
        Frames(180);
        EXPECT_NEAR(CameraPos().x, c.cameraX, 1e-2);
    }
    boss->transform().SetPosition({7, 0, 0});
    Frames(180);
    follow->SetCamPosToZero();
    EXPECT_FALSE(follow->framedTrans);
    EXPECT_EQ(follow->framingLead, 0);
}

TEST_F(CameraTest, ResetZoomForgetsTheBoss) {
    engine::GameObject* boss = engine->scene().CreateGameObject("Boss");
    boss->transform().SetPosition({10, 0, 0});
    zoom->ZoomWithBoss(&boss->transform());
    zoom->Zoom(1.5f);
    Frames(6);
    zoom->ResetZoom();
    EXPECT_EQ(camera->orthographicSize, 10);
    EXPECT_FALSE(zoom->bossTrans);
    Frames(30);
    EXPECT_EQ(camera->orthographicSize, 10);
}

TEST_F(CameraTest, AShakeJittersWithinItsMagnitudeInRealTimeAndComesBackToRest) {
    int done = 0;
    CameraShake::onShakeDone.Add([&] { ++done; });
    engine::Transform& cam = camera->transform();
    Time::timeScale = 0;  // paused: the shake still runs

    CameraShake::ShakeHandle(0.5f, 0.2f);
    EXPECT_TRUE(shake->isShaking);
    bool moved = false;
    int frames = 0;
    while (shake->isShaking && frames < 600) {
        const Vector3 p = cam.localPosition();
        EXPECT_LE(std::fabs(p.x), 0.5f);
        EXPECT_LE(std::fabs(p.y), 0.5f);
        EXPECT_EQ(p.z, 0);
        moved = moved || p.x != 0 || p.y != 0;
        Frame();
        ++frames;
    }
    EXPECT_TRUE(moved);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(cam.localPosition(), Vector3{});
    EXPECT_EQ(done, 1);
    // Every step adds a frame's real time and then waits 0.02 s: at 60 frames a second that is two frames.
    EXPECT_NEAR(frames, 24, 2);
}

TEST_F(CameraTest, ARequestDuringAShakeMakesItStrongerAndLongerButNeverUnbounded) {
    shake->Shake(0.15f, 0.1f);
    Frames(2);
    for (int i = 0; i < 10; ++i) shake->Shake(0.5f, 0.2f);  // a chain of tanks going off together
    EXPECT_EQ(shake->magnitude, 0.5f);
    EXPECT_LE(shake->duration, 0.2f + 2.f / 60 + 1e-4f);
    EXPECT_GE(shake->duration, 0.2f);
    shake->Shake(0.05f, 0.05f);  // a weaker, shorter one changes nothing
    EXPECT_EQ(shake->magnitude, 0.5f);
    EXPECT_GE(shake->duration, 0.2f);
    Frames(120);
    EXPECT_FALSE(shake->isShaking);
    EXPECT_EQ(camera->transform().localPosition(), Vector3{});
}

TEST_F(CameraTest, StoppingAShakeLeavesTheCameraWhereTheLastStepPutIt) {
    int done = 0;
    CameraShake::onShakeDone.Add([&] { ++done; });
    shake->Shake(0.5f, 1.0f);
    Frames(5);
    const Vector3 jolted = camera->transform().localPosition();
    CameraShake::StopShakeHandle();
    EXPECT_FALSE(shake->isShaking);
    Frames(60);
    EXPECT_EQ(camera->transform().localPosition(), jolted);
    EXPECT_EQ(done, 0);
    CameraShake::StopShakeHandle();  // nothing running: nothing happens

    // The next shake rests where this one was left.
    shake->Shake(0.05f, 0.05f);
    Frames(30);
    EXPECT_EQ(camera->transform().localPosition(), jolted);
    EXPECT_EQ(done, 1);
}

TEST_F(CameraTest, HandlesWithoutAnInstanceAreIgnored) {
    engine::Destroy(&shake->gameObject());
    engine::Destroy(&manager->gameObject());
    Frame();
    EXPECT_FALSE(CameraShake::instance);
    EXPECT_FALSE(CameraZoom::instance);
    CameraShake::ShakeHandle(0.5f, 0.2f);
    CameraShake::StopShakeHandle();
    CameraZoom::ZoomHandle(0.8f);
    Frames(3);
}

TEST_F(CameraTest, TheManagerFetchesTheMainCameraAgainAndHandsOutTheInterfaceCamera) {
    EXPECT_EQ(manager->GetMainCamera(), camera);
    EXPECT_EQ(manager->cameraZoom.get(), zoom);
    engine::Destroy(&camera->gameObject());
    Frame();
    engine::GameObject* other = engine->scene().CreateGameObject("Main Camera 2");
    other->tag = "MainCamera";
    auto* second = other->AddComponent<engine::Camera>();
    EXPECT_EQ(manager->GetMainCamera(), second);

    engine::Camera* ui = manager->GetUICamera();
    ASSERT_TRUE(ui);
    EXPECT_NE(ui, second);
    EXPECT_EQ(manager->GetUICamera(), ui);
}
