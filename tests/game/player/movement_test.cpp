// Running, path following and impulses of the hero's body.
#include "tests/game/player/HeroFixture.h"

using engine::Vector2;

class MovementTest : public HeroFixture {
protected:
    int movingDone = 0;
    uint32_t token = 0;
    void SetUp() override {
        HeroFixture::SetUp();
        token = PlayerMovement::onMovingDone.Add([this] { ++movingDone; });
    }
    void TearDown() override {
        PlayerMovement::onMovingDone.Remove(token);
        HeroFixture::TearDown();
    }
};

TEST_F(MovementTest, PointsCloserThanOneStepArePassedAtMostTwoPerFrame) {
    Ground();
    Place({0, 2});
    // 6 units/s at 1/60 s is a step of 0.1; the points lie 0.03 apart.
    std::vector<Vector2> path;
    for (int i = 1; i <= 6; ++i) path.push_back({0.03f * static_cast<float>(i), 2});
    Movement().PlayAction(path, 6);
    for (int frame = 1; frame <= 5; ++frame) {
        Frame();
        // The point reached and one step towards the next, which is close enough to land on it.
        EXPECT_EQ(Movement().trackingIndex, frame) << "frame " << frame;
        EXPECT_NEAR(HeroPosition().x, path[static_cast<size_t>(frame)].x, 1e-4f) << "frame " << frame;
        EXPECT_NEAR(HeroPosition().y, 2, 1e-4f) << "physics is off while tracking";
    }
    EXPECT_EQ(movingDone, 0);
    Frame();
    EXPECT_FALSE(Movement().isTracking);
    EXPECT_EQ(movingDone, 1);
}

TEST_F(MovementTest, APathOfTheCurrentPositionOrOfNoPointsEndsOnTheFirstFrame) {
    Ground();
    for (const std::vector<Vector2>& path : {std::vector<Vector2>{{1, 0}}, std::vector<Vector2>{}}) {
        SCOPED_TRACE(path.size());
        movingDone = 0;
        Place({1, 0});
        Movement().PlayAction(path, 2);
        Frame();
        EXPECT_FALSE(Movement().isTracking);
        EXPECT_EQ(movingDone, 1);
        EXPECT_NEAR(HeroPosition().x, 1, 1e-4f);
    }
    // The controller has no action to end and says so.
    EXPECT_TRUE(log->Contains("currentAction == null"));
}

TEST_F(MovementTest, SlowMotionSlowsPathFollowingInRealTime) {
    Ground();
    Place({0, 0});
    engine::Time::timeScale = 0.5f;
    Movement().PlayAction(std::vector<Vector2>{{10, 0}}, 2);
    Frames(60);
    engine::Time::timeScale = 1;
    EXPECT_NEAR(HeroPosition().x, 1, 0.02f);  // half of 2 units in one real second
}

TEST_F(MovementTest, AnImpulseEndsOnlyWhenTheBodyLandsOnGround) {
    struct Case {
        const char* floorTag;
        bool ends;
    };
    for (const Case c : {Case{"Ground", true}, Case{"WoodBox", false}, Case{"Metal", false}}) {
        SCOPED_TRACE(c.floorTag);
        movingDone = 0;
        engine::GameObject* floor = Wall(c.floorTag, {0, -0.5f}, {40, 1});
        Place({0, 0.01f});
        Frames(10);  // settle on the floor
        Movement().PlayAction(Vector2{0, 4});
        EXPECT_TRUE(log->Contains("Add Force: (0.00, 4.00)"));
        EXPECT_GT(Body().velocity().y, 1);
        Frames(120);  // up and down again
        EXPECT_NEAR(HeroPosition().y, 0, 0.05f);
        EXPECT_EQ(Movement().isForce, !c.ends);
        EXPECT_EQ(movingDone, c.ends ? 1 : 0);
        engine->scene().Destroy(floor);
        Frame();
    }
}

TEST_F(MovementTest, RunningHoldsTheRunSpeedAndAJumpOnTheRunKeepsIt) {
    Ground();
    Place({0, 0});
    EXPECT_FLOAT_EQ(Movement().StartMove(false, 7), 1) << "without modify the speed given is ignored";
    EXPECT_FLOAT_EQ(Movement().StartMove(true, 6), 2) << "the ratio to the default speed of 3";
    Frames(30);
    EXPECT_NEAR(Body().velocity().x, 6, 1e-3f);
    Movement().PlayAction(Vector2{0, 5});
    Frames(5);
    EXPECT_NEAR(Body().velocity().x, 6, 1e-3f);
    EXPECT_GT(HeroPosition().y, 0.1f);
    // A path does not advance while running.
    Movement().PlayAction(std::vector<Vector2>{{-5, 0}}, 2);
    Frames(5);
    EXPECT_GT(Body().velocity().x, 5);
}
