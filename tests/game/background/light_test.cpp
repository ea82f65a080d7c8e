// A lamp flickers on about one sighting in four, through its animator's "DoFx" trigger.
#include "game/presentation/LightFx.h"

#include "engine/core/Random.h"
#include "tests/support/HeadlessFixture.h"

using LightFxTest = testing_support::HeadlessFixture;

TEST_F(LightFxTest, FlickersOnAboutOneSightingInFour) {
    StartEngine();
    engine::GameObject* lamp = engine::CreateGameObject("Lamp");
    auto* anim = lamp->AddComponent<engine::UIAnimator>();
    anim->AddState("Idle", engine::UIAnimationClip{.duration = 1, .loop = true});
    anim->AddState("Fx", engine::UIAnimationClip{.duration = 1, .loop = true});
    anim->AddTrigger("DoFx", "Fx");
    auto* light = lamp->AddComponent<LightFx>();
    Frame();  // the lamp takes its animator before its first frame
    ASSERT_EQ(light->anim, anim);

    engine::Random::InitState(7);
    int flickers = 0;
    const int sightings = 400;
    for (int i = 0; i < sightings; ++i) {
        anim->Play("Idle");
        light->OnBecameVisible();
        if (anim->currentState() == "Fx") ++flickers;
    }
    EXPECT_GT(flickers, sightings / 4 - 40);
    EXPECT_LT(flickers, sightings / 4 + 40);
}

TEST_F(LightFxTest, LampWithoutAnimatorStaysQuiet) {
    StartEngine();
    auto* light = engine::CreateGameObject("Lamp")->AddComponent<LightFx>();
    Frame();
    EXPECT_EQ(light->anim, nullptr);
    for (int i = 0; i < 20; ++i) light->OnBecameVisible();  // must not touch a missing animator
}
