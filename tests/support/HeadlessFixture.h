#pragma once
// Runs the engine headless for a test: a temporary data folder of its own, a seeded random source,
// physics and a null renderer (540 x 960 pretend screen), a fixed frame time, and scripted platform
// events (pointer, focus, pause, back key, quit) delivered at the next frame as a player would cause them.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/core/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"

namespace testing_support {

class HeadlessFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60;

    // The persistent data folder of this test (created fresh, removed afterwards).
    std::filesystem::path folder;
    std::unique_ptr<engine::Engine> engine;
    std::unique_ptr<engine::PhysicsWorld> physics;
    std::unique_ptr<engine::RenderSystem> render;

    void SetUp() override;
    void TearDown() override;

    // A fresh engine with physics and the null renderer; the previous one (if any) is shut down first.
    void StartEngine(int screenWidth = 540, int screenHeight = 960);
    // Shuts the engine down as closing the app would (the scene goes, preferences are written out).
    void StopEngine();

    void Frame(double seconds = kFrame);
    void Frames(int n, double seconds = kFrame);

    // Pointer in screen pixels, origin bottom left.
    void Press(engine::Vector2 screen);
    void Release(engine::Vector2 screen);
    // Press this frame, release the next.
    void Tap(engine::Vector2 screen);
    void LoseFocus();  // focus lost, then pause, as a phone sends them
    void GainFocus();  // unpause, then focus gained
    void BackKey();
    void Quit();
};

}  // namespace testing_support
