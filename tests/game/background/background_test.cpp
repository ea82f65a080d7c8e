// The weather shown for each level value, with the scene's own effect objects or a short list.
#include "game/presentation/BackgroundManager.h"

#include <tuple>

#include "tests/support/HeadlessFixture.h"

namespace {
// Build fills both fields, so a test calls it before anything else. The objects in effects stay in
// creation order, which lets a test compare them with effectList and with a row of expected flags.
class BackgroundTest : public testing_support::HeadlessFixture {
protected:
    BackgroundManager* manager = nullptr;
    std::vector<engine::GameObject*> effects;

    // A manager whose parent holds `count` effect objects, all shown before the start.
    void Build(int count) {
        StartEngine();
        engine::GameObject* owner = engine::CreateGameObject("BackgroundManager");
        manager = owner->AddComponent<BackgroundManager>();
        engine::GameObject* parent = engine::CreateGameObject("BGEffects", &owner->transform());
        const char* names[] = {"Moon", "Rain", "Snow"};
        // There are three names, so count may be at most 3. Their order matches the effect values:
        // Moon first, then Rain, then Snow.
        for (int i = 0; i < count; ++i) effects.push_back(engine::CreateGameObject(names[i], &parent->transform()));
        manager->bgEffectsParent = &parent->transform();
        Frame();
        // The manager is started by hand, after its parent is set and filled, because the start
        // collects the children and hides them.
        manager->OnStart();
    }

    std::vector<bool> Shown() const {
        std::vector<bool> shown;
        for (engine::GameObject* e : effects) shown.push_back(e->activeSelf());
        return shown;
    }
};
}  // namespace

TEST_F(BackgroundTest, StartHidesEveryEffect) {
    Build(3);
    EXPECT_EQ(manager->effectList, effects);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false, false}));
}

TEST_F(BackgroundTest, WeatherChosenPerLevelValue) {
    const std::tuple<BGEffect, std::vector<bool>> cases[] = {
        {BGEffect::Moon, {true, false, false}},
        {BGEffect::Rain, {false, true, false}},
        {BGEffect::Snow, {false, false, true}},
        {BGEffect::None, {false, false, false}},
    };
    Build(3);
    for (const auto& [effect, expected] : cases) {
        // Without hiding the old weather, Moon would give true, true, false and None would leave
        // the rain on.
        manager->ActiveEffect(BGEffect::Rain);  // a previous level's weather must go
        manager->ActiveEffect(effect);
        EXPECT_EQ(Shown(), expected) << static_cast<int>(effect);
    }
}

TEST_F(BackgroundTest, MissingEffectObjectShowsNothing) {
    Build(2);
    manager->ActiveEffect(BGEffect::Moon);
    // Snow is the third effect and the list holds two, so the request must not reach past the end,
    // yet it must still hide the moon.
    manager->ActiveEffect(BGEffect::Snow);
    EXPECT_EQ(Shown(), (std::vector<bool>{false, false}));
}
