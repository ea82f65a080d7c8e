// The booted game scene: the weather objects collected and hidden, one shown on request.
#include <set>
#include <string>

#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameController.h"
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/BackgroundParallax.h"
#include "game/presentation/LightManager.h"
#include "tests/game/core/GameSceneFixture.h"

using BackgroundSceneTest = GameSceneFixture;

TEST_F(BackgroundSceneTest, BootHidesTheWeatherAndALevelShowsOne) {
    Boot();
    BackgroundManager& bg = *BackgroundManager::instance;
    ASSERT_EQ(bg.effectList.size(), 3u);
    for (engine::GameObject* e : bg.effectList) EXPECT_FALSE(e->activeSelf());
    bg.ActiveEffect(BGEffect::Snow);
    EXPECT_TRUE(bg.effectList[2]->activeSelf());
    EXPECT_EQ(LightManager::instance->startCount, 1);
}

// A main-mode level without weather stands under the day sky, which any next level's weather hides
// again; the night skylines stay with the weathers.
TEST_F(BackgroundSceneTest, ALevelWithoutWeatherShowsTheDaySkyAlone) {
    Boot();
    BackgroundManager& bg = *BackgroundManager::instance;
    ASSERT_NE(bg.clearSky, nullptr);
    auto sets = [](engine::GameObject& o) {
        std::vector<engine::SpriteRenderer*> layers;
        o.GetComponentsInChildren(layers, true);
        std::set<std::string> names;
        for (engine::SpriteRenderer* l : layers) names.insert(l->gameObject().name);
        return names;
    };
    const std::set<std::string> day = sets(*bg.clearSky);
    EXPECT_TRUE(day.count("sky_day") && day.count("sun") && day.count("city_day_near")) << day.size();
    EXPECT_FALSE(day.count("city_near"));
    for (engine::GameObject* e : bg.effectList) EXPECT_TRUE(sets(*e).count("city_near")) << e->name;
    for (BGEffect e : {BGEffect::Moon, BGEffect::Rain, BGEffect::Snow, BGEffect::None}) {
        bg.ActiveEffect(BGEffect::None);
        bg.ShowClearSky();  // the day level before
        bg.ActiveEffect(e);
        EXPECT_FALSE(bg.clearSky->activeSelf()) << static_cast<int>(e);
        for (size_t i = 0; i < bg.effectList.size(); ++i)
            EXPECT_EQ(bg.effectList[i]->activeSelf(), static_cast<int>(i) == static_cast<int>(e));
    }
    bg.ShowClearSky();
    EXPECT_TRUE(bg.clearSky->activeSelf());
    for (engine::GameObject* e : bg.effectList) EXPECT_FALSE(e->activeSelf());
}

// The gameplay controller puts a main-mode level without weather under the day sky, one with weather not.
TEST_F(BackgroundSceneTest, TheMainModeShowsTheDaySkyForALevelWithoutWeather) {
    shippedLevels = true;
    Boot();
    BackgroundManager& bg = *BackgroundManager::instance;
    ASSERT_NE(bg.clearSky, nullptr);
    for (const auto& [level, day] : {std::pair{40, true}, std::pair{30, false}, std::pair{2, true}, std::pair{3, false}}) {
        ASSERT_TRUE(GameController::instance->CreateLevel_Korvane(level, true)) << level;
        Frame();
        EXPECT_EQ(bg.clearSky->activeSelf(), day) << "level " << level;
    }
}

// Each weather has its own sky, and rain and snow fall from emitters that keep above the moving camera;
// the skylines wrap round so that a camera far along a level still sees them.
TEST_F(BackgroundSceneTest, WeatherSkiesFollowTheCameraAndSkylinesWrap) {
    Boot();
    BackgroundManager& bg = *BackgroundManager::instance;
    for (engine::GameObject* e : bg.effectList) {
        std::vector<engine::SpriteRenderer*> layers;
        e->GetComponentsInChildren(layers, true);
        EXPECT_FALSE(layers.empty()) << e->name;
    }
    bg.ActiveEffect(BGEffect::Rain);
    engine::Camera* cam = engine::Camera::main();
    ASSERT_NE(cam, nullptr);
    cam->transform().parent()->SetPosition({140, 3, -10});
    Frames(30);
    const engine::Vector3 c = cam->transform().position();
    std::vector<engine::ParticleSystem*> rain;
    bg.effectList[1]->GetComponentsInChildren(rain);
    ASSERT_EQ(rain.size(), 3u);
    for (engine::ParticleSystem* p : rain) {
        EXPECT_GT(p->particleCount(), 0);
        EXPECT_NEAR(p->transform().position().y, c.y + 13, 0.01f);
        EXPECT_NEAR(p->transform().position().x, c.x, 6.01f);
    }
    std::vector<BackgroundParallax*> layers;
    bg.gameObject().GetComponentsInChildren(layers);
    ASSERT_FALSE(layers.empty());
    for (BackgroundParallax* l : layers) {
        if (l->followY) continue;
        EXPECT_LE(std::abs(l->transform().position().x - c.x), 24.01f) << l->gameObject().name;
    }
}

using LightManagerTest = testing_support::HeadlessFixture;

TEST_F(LightManagerTest, CollectsTheLampsOfItsChildrenInOrder) {
    StartEngine();
    engine::GameObject* owner = engine::CreateGameObject("LightManager");
    auto* manager = owner->AddComponent<LightManager>();
    auto* a = engine::CreateGameObject("LampA", &owner->transform())->AddComponent<LightFx>();
    engine::CreateGameObject("NotALamp", &owner->transform());
    auto* b = engine::CreateGameObject("LampB", &owner->transform())->AddComponent<LightFx>();
    Frame();
    manager->OnStart();
    EXPECT_EQ(manager->lights, (std::vector<LightFx*>{a, b}));
}
