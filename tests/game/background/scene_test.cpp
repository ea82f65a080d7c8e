// The booted game scene: the weather objects collected and hidden, one shown on request.
#include "game/presentation/BackgroundManager.h"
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
