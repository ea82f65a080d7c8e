// The waterfall strip steps a fixed amount per frame and wraps back to its start near the end marker.
#include "game/presentation/WaterFall1.h"

#include "tests/support/HeadlessFixture.h"

using WaterFallTest = testing_support::HeadlessFixture;

TEST_F(WaterFallTest, StepsPerFrameAndWrapsNearTheEnd) {
    StartEngine();
    engine::GameObject* parent = engine::CreateGameObject("Fall");
    auto* start = &engine::CreateGameObject("Start", &parent->transform())->transform();
    auto* end = &engine::CreateGameObject("End", &parent->transform())->transform();
    start->SetLocalPosition({0, 1, 0});
    end->SetLocalPosition({0, -1, 0});
    engine::GameObject* strip = engine::CreateGameObject("Strip", &parent->transform());
    strip->transform().SetLocalPosition({0, 1, 0});
    auto* fall = strip->AddComponent<WaterFall1>();
    fall->start = start;
    fall->end = end;
    fall->speed = 0.12f;

    Frame();  // one fixed step, whatever the frame time
    EXPECT_NEAR(strip->transform().localPosition().y, 0.88f, 1e-4f);
    Frames(11);  // 0.56 from the end: not yet
    EXPECT_NEAR(strip->transform().localPosition().y, -0.44f, 1e-4f);
    Frame();  // 0.44 from the end: back to the start
    EXPECT_NEAR(strip->transform().localPosition().y, 1.0f, 1e-4f);
    Frame();
    EXPECT_NEAR(strip->transform().localPosition().y, 0.88f, 1e-4f);
}
