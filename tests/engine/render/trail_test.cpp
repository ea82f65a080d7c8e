// Trails follow the object's path, forget old points and empty on Clear.
#include <gtest/gtest.h>

#include "render_fixture.h"

using namespace engine;

TEST_F(RenderFixture, TrailRecordsThePathAndForgetsOldPoints) {
    GameObject* go = CreateGameObject("bullet");
    auto* trail = go->AddComponent<TrailRenderer>(8);
    trail->time = 0.09f;
    trail->minVertexDistance = 0.05f;
    for (int i = 0; i < 3; ++i) {
        go->transform().SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    ASSERT_EQ(trail->positionCount(), 3);
    EXPECT_EQ(trail->GetPosition(0), (Vector2{0, 0}));
    EXPECT_EQ(trail->GetPosition(2), (Vector2{2, 0}));

    Frame();  // standing still adds nothing
    EXPECT_EQ(trail->positionCount(), 3);
    Frame(10);  // older than 0.09 s: gone (a point standing still is refreshed)
    EXPECT_LE(trail->positionCount(), 1);

    auto fly = [&](int frames) {
        for (int i = 0; i < frames; ++i) {
            go->transform().SetPosition(go->transform().position() + Vector3{1, 0, 0});
            Frame();
        }
    };
    fly(20);
    EXPECT_EQ(trail->positionCount(), 5);  // 0.09 s of points at 0.02 s a frame
    EXPECT_EQ(trail->GetPosition(4), Vector2(go->transform().position()));

    trail->time = 10;  // a long trail keeps the newest points the ring holds
    fly(20);
    EXPECT_EQ(trail->positionCount(), 8);
    EXPECT_EQ(trail->GetPosition(7), Vector2(go->transform().position()));
}

TEST_F(RenderFixture, ClearedTrailDoesNotStreakFromTheOldPlace) {
    GameObject* go = CreateGameObject("bullet");
    auto* trail = go->AddComponent<TrailRenderer>();
    trail->time = 1;
    for (int i = 0; i < 5; ++i) {
        go->transform().SetPosition({static_cast<float>(i), 0, 0});
        Frame();
    }
    ASSERT_EQ(trail->positionCount(), 5);

    // Back to the pool, and out again far away.
    go->SetActive(false);
    go->transform().SetPosition({-40, 7, 0});
    go->SetActive(true);
    trail->Clear();
    EXPECT_EQ(trail->positionCount(), 0);
    Frame();
    ASSERT_EQ(trail->positionCount(), 1);
    EXPECT_EQ(trail->GetPosition(0), (Vector2{-40, 7}));
}
