// The automatic sweep of the arms and the aim line with its one bounce off metal.
#include "tests/game/player/HeroFixture.h"

using engine::Vector2;
using engine::Vector3;

namespace {
constexpr float kPi = 3.14159265f;
float Length(Vector2 v) { return std::sqrt(v.x * v.x + v.y * v.y); }
Vector2 XY(Vector3 v) { return {v.x, v.y}; }
AimTime Window(float start, float end, float startAngle, float speed, bool useLastAngle = false) {
    AimTime a;
    a.startTime = start;
    a.endTime = end;
    a.startAngle = startAngle;
    a.aimSpeed = speed;
    a.useLastAngle = useLastAngle;
    return a;
}
}  // namespace

class AimTest : public HeroFixture {
protected:
    // The hero stands still on the ground with his pose frozen, so that the muzzle does not move.
    void Stand() {
        Ground();
        Place({0, 0});
        Frames(20);
        Figure().state().timeScale = 0;
        Frame();
    }
    Vector2 MuzzlePosition() { return XY(Aim().gunTip->transform().position()); }
    Vector2 MuzzleDirection() {
        Vector2 d = Aim().gunTip->transform().right();
        return Anim().isFlip ? d * -1.f : d;
    }
};

TEST_F(AimTest, TheCrosshairSweepsFromTheStartAngleAtTheWindowsSpeed) {
    Stand();
    const AimTime first = Window(0, 1.5f, 0, 60);
    Aim().StartAim(&first);
    Frames(90);  // 1.5 s of game time
    EXPECT_NEAR(Aim().angle, kPi / 2, 1e-3f);
    const Vector3 centre = Aim().aimTrans->transform().position();
    const Vector3 cross = Aim().crosshairTrans->transform().position();
    EXPECT_NEAR(cross.x, centre.x, 1e-3f);
    EXPECT_NEAR(cross.y, centre.y + Aim().distanceAimCenter, 1e-3f);
    Aim().StopAim();

    // The next window of the action goes on from there; a new action starts again from straight right.
    const AimTime second = Window(0, 1, 45, -30, true);
    Aim().StartAim(&second);
    Frames(30);
    EXPECT_NEAR(Aim().angle, kPi / 2 - 15 * kPi / 180, 1e-3f);
    Aim().StopAim();
    Aim().ResetAim();
    EXPECT_EQ(Aim().angle, 0);
    // Under slow motion the sweep is slowed in real time.
    const AimTime third = Window(0, 5, 0, 60);
    engine::Time::timeScale = 0.25f;
    Aim().StartAim(&third);
    Frames(60);
    engine::Time::timeScale = 1;
    EXPECT_NEAR(Aim().angle, 15 * kPi / 180, 1e-3f);
}

TEST_F(AimTest, TheLineBouncesOnceOffMetalWithWhatIsLeftOfItsLength) {
    Stand();
    // A muzzle of known pose, aiming 30 degrees up: S = (0.5, 1.2), D = (cos 30, sin 30).
    engine::GameObject* tip = engine->scene().CreateGameObject("TestMuzzle");
    tip->transform().SetPosition({0.5f, 1.2f, 0});
    tip->transform().SetRotation(30);
    Aim().Setup(tip);
    const Vector2 s{0.5f, 1.2f};
    const Vector2 d = tip->transform().right();

    struct Case {
        const char* what;
        const char* tag;
        float at;        // distance along the ray to the wall's face
        bool blocker;    // a ground slab over the bounce, 0.5 along the reflected ray
        int points;      // of the line
        float first, second;  // lengths of its parts
    };
    const Case cases[] = {
        {"nothing in reach", "Metal", 4, false, 2, 3, 0},
        {"ground", "Ground", 1, false, 2, 1, 0},
        {"metal", "Metal", 1, false, 3, 1, 2},
        {"metal, then ground", "Metal", 1, true, 3, 1, 0.5f},
        {"metal at the very end", "Metal", 2.9f, false, 3, 2.9f, 0.1f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Vector2 p = s + d * c.at;
        engine::GameObject* wall = Wall(c.tag, {p.x + 0.2f, p.y}, {0.4f, 20});
        // The reflected ray goes up and back, (-cos 30, sin 30): the slab's underside is 0.25 above P.
        engine::GameObject* slab = c.blocker ? Wall("Ground", {p.x - 0.6f, p.y + 0.25f + 0.1f}, {1, 0.2f}) : nullptr;
        const AimTime window = Window(0, 10, 0, 0);
        Aim().StartAim(&window);
        ASSERT_EQ(Line().positionCount(), c.points);
        const Vector2 p0 = XY(Line().GetPosition(0)), p1 = XY(Line().GetPosition(1));
        EXPECT_NEAR(p0.x, s.x, 1e-4f);
        EXPECT_NEAR(p0.y, s.y, 1e-4f);
        EXPECT_NEAR(Length(p1 - p0), c.first, 2e-3f);
        if (c.points == 3) {
            const Vector2 p2 = XY(Line().GetPosition(2));
            EXPECT_NEAR(Length(p2 - p1), c.second, 2e-3f);
            EXPECT_LT(p2.x, p1.x) << "mirrored off the wall";
            EXPECT_GT(p2.y, p1.y);
        }
        Aim().StopAim();
        EXPECT_EQ(Line().positionCount(), 0);
        engine->scene().Destroy(wall);
        if (slab) engine->scene().Destroy(slab);
        Frame();
    }
}

TEST_F(AimTest, ASurfaceOfAnotherKindLeavesTheLineAsItWas) {
    Stand();
    const Vector2 s = MuzzlePosition();
    const Vector2 d = MuzzleDirection();
    engine::GameObject* box = Wall("WoodBox", {s.x + d.x + 0.2f, s.y}, {0.4f, 20});
    const AimTime window = Window(0, 10, 0, 0);
    Aim().StartAim(&window);
    EXPECT_EQ(Line().positionCount(), 0) << "hidden at the start of the window, and so it stays";
    engine->scene().Destroy(box);
    Frames(2);
    EXPECT_EQ(Line().positionCount(), 2);
    // Trigger areas (an action point, hit boxes) never stop the line.
    engine::GameObject* area = Wall("Untagged", {s.x + d.x, s.y}, {0.4f, 20});
    area->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
    Frames(2);
    EXPECT_NEAR(Length(XY(Line().GetPosition(1)) - s), 3, 2e-3f);
}

TEST_F(AimTest, AWindowOpenedAfterTheGroupDiedShowsNoLineAndFiresNothing) {
    Stand();
    hero->wasKillAllEnemiesInAction = true;
    const AimTime window = Window(0, 10, 0, 30);
    Aim().StartAim(&window);
    EXPECT_TRUE(Aim().isAiming);
    EXPECT_FALSE(Aim().drawAimLine);
    Frames(3);
    EXPECT_EQ(Line().positionCount(), 0);
    EXPECT_GT(Aim().angle, 0) << "the arms keep sweeping";
    const int ammo = Fire().ammoLeft;
    Fire().OnFire();
    Frames(3);
    EXPECT_TRUE(FlyingBullets().empty());
    EXPECT_EQ(Fire().ammoLeft, ammo);
}
