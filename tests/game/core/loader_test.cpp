// The loading screen: captions, the bar, and the minimum display time whatever the load takes.
#include <gtest/gtest.h>

#include "engine/core/Engine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/core/GameLoader.h"
#include "game/scene/LoadingScene.h"
#include "tests/support/HeadlessFixture.h"

using namespace engine;

namespace {
struct LoaderTest : testing_support::HeadlessFixture {
    GameLoader* loader = nullptr;
    bool built = false;

    // A loading scene whose game scene takes `loadSeconds` of frames to reach 0.9.
    void Start(double loadSeconds) {
        StartEngine();
        BuildLoadingScene(engine->scene(), {KORVANE_DATA_DIR});
        for (Transform* t : engine->scene().roots())
            if (auto* l = t->gameObject().GetComponent<GameLoader>()) loader = l;
        ASSERT_NE(loader, nullptr);
        int steps = static_cast<int>(loadSeconds / kFrame + 0.5);
        loader->gameScene = [this, steps] {
            SceneRecipe r;
            r.loadSteps.assign(static_cast<size_t>(steps), [] {});
            r.build = [this](Scene& s) {
                built = true;
                s.CreateGameObject("GameScene");
            };
            return r;
        };
    }
    float Bar() const { return loader->loadingBar->fillAmount(); }
    // Frames until the game scene replaces the loader; the seconds they took.
    double RunUntilSwitched() {
        int frames = 0;
        while (!built && frames < 2000) {
            Frame();
            ++frames;
        }
        return frames * kFrame;
    }
};
}  // namespace

TEST_F(LoaderTest, AQuickLoadStillShowsTheScreenForAboutFourSeconds) {
    Start(1.0);
    double shown = RunUntilSwitched();
    EXPECT_TRUE(built);
    EXPECT_NEAR(shown, 4.0, 0.15);
}

TEST_F(LoaderTest, ASlowLoadFillsTheBarInOneMoreSecond) {
    Start(5.0);
    Weak<GameLoader> weak = loader;
    Frames(200);  // about 3.3 s: still loading, the bar at half the progress
    EXPECT_GT(Bar(), 0.2f);
    EXPECT_LT(Bar(), 0.45f);
    Frames(110);  // past 5 s: loaded, the last second fills from 0.45
    EXPECT_GE(Bar(), 0.45f);
    double rest = RunUntilSwitched();
    EXPECT_TRUE(built);
    EXPECT_NEAR(5.17 + rest, 6.0, 0.15);
    EXPECT_FALSE(weak);  // nothing of the loading scene survives the switch
}

TEST_F(LoaderTest, CaptionsCycleEveryQuarterSecond) {
    Start(1.0);
    Text* caption = loader->loadingText.get();
    Frame();
    EXPECT_EQ(caption->text, "LOADING");
    Frames(15);
    EXPECT_EQ(caption->text, "LOADING.");
    Frames(15);
    EXPECT_EQ(caption->text, "LOADING..");
    Frames(15);
    EXPECT_EQ(caption->text, "LOADING...");
    Frames(15);
    EXPECT_EQ(caption->text, "LOADING");
}

TEST_F(LoaderTest, TheDeveloperSwitchSkipsTheMinimumTime) {
    GameLoader::skipMinimumWait = true;
    Start(0.5);
    double shown = RunUntilSwitched();
    GameLoader::skipMinimumWait = false;
    EXPECT_TRUE(built);
    EXPECT_LT(shown, 1.0);
}
