/*
 * Gives each test its own engine with one render system registered, and helpers that step frames
 * or place a camera at a chosen position.
 */
#pragma once
// An engine with the null render system registered, frames of a fixed 0.02 s.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/core/Random.h"
#include "engine/render/Render.h"

struct RenderFixture : ::testing::Test {
    engine::Engine engine;
    engine::RenderSystem render;

    RenderFixture() {
        // Reseeding here makes each test start from the same random sequence, whatever ran before
        // it.
        engine::Random::InitState(7);
        engine.AddSystem(&render);
    }
    void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine.Frame(0.02);
    }
    engine::Camera* MakeCamera(const char* name, float size, engine::Vector3 position = {}) {
        engine::GameObject* go = engine::CreateGameObject(name);
        go->transform().SetPosition(position);
        auto* cam = go->AddComponent<engine::Camera>();
        cam->orthographicSize = size;
        return cam;
    }
};
