// The blob shadow follows the hero down onto the ground and shrinks with the squared height above it.
#include "game/presentation/CharacterShadow.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "tests/support/HeadlessFixture.h"

namespace {
class ShadowTest : public testing_support::HeadlessFixture {
protected:
    static constexpr int kGroundLayer = 8;
    engine::GameObject* hero = nullptr;
    engine::Transform* shadow = nullptr;

    // Flat ground with its top at y = 0 from x = -5 to 5, and a hero whose shadow is a separate object.
    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        engine::GameObject* ground = engine::CreateGameObject("Ground");
        ground->SetLayer(kGroundLayer);
        ground->transform().SetPosition({0, -0.5f, 0});
        ground->AddComponent<engine::BoxCollider2D>(engine::Vector2{10, 1});
        hero = engine::CreateGameObject("Hero");
        shadow = &engine::CreateGameObject("Shadow")->transform();
        auto* caster = engine::CreateGameObject("ShadowCaster")->AddComponent<CharacterShadow>();
        caster->trans = &hero->transform();
        caster->shadowTrans = shadow;
        caster->groundMask = engine::LayerMask::Of(kGroundLayer);
        Frame();
    }

    void HeroAt(engine::Vector3 at) {
        hero->transform().SetPosition(at);
        Frame();
    }
};
}  // namespace

TEST_F(ShadowTest, ScalesWithSquaredHeightAboveGround) {
    struct Case {
        float height, scale;
    };
    const Case cases[] = {{0, 1}, {0.5f, 0.75f}, {0.9f, 0.19f}, {1, 0}, {3, 0}};
    for (const Case& c : cases) {
        HeroAt({2, c.height, 0});
        EXPECT_NEAR(shadow->localScale().x, c.scale, 1e-4f) << c.height;
        EXPECT_NEAR(shadow->localScale().y, c.scale, 1e-4f) << c.height;
    }
}

TEST_F(ShadowTest, FollowsTheHeroOntoTheGround) {
    HeroAt({-3, 0.5f, 4});
    EXPECT_NEAR(shadow->position().x, -3, 1e-4f);
    EXPECT_NEAR(shadow->position().y, 0, 1e-4f);
    EXPECT_EQ(shadow->position().z, 0);
    HeroAt({1.5f, 0.25f, 0});
    EXPECT_NEAR(shadow->position().x, 1.5f, 1e-4f);
}

TEST_F(ShadowTest, VanishesWithNoGroundBelow) {
    HeroAt({2, 0.5f, 0});
    HeroAt({8, 0.5f, 0});  // past the ground's edge
    EXPECT_EQ(shadow->localScale().x, 0);
    EXPECT_EQ(shadow->localScale().y, 0);
}
