/*
 * Exercises the bullet pool directly, without running a frame. The fixture builds a pool whose
 * parent object already holds two bullets and starts it by hand. Asking for a bullet does not
 * reserve it: the caller has to activate what it got, or the next request returns the same one.
 * The tests lean on that order to fill the pool, make it grow and free bullets again.
 */
#include <gtest/gtest.h>

#include "tests/support/HeadlessFixture.h"
#include "game/levelflow/IngredientManager.h"

namespace {

class BulletPool : public testing_support::HeadlessFixture {
protected:
    IngredientManager* pool = nullptr;

    // The returned closure keeps the name pointer, not a copy of the text, so pass a string that
    // outlives the prefab, as the literals here do.
    static engine::Prefab Template(const char* name) {
        return [name](engine::Transform* parent) {
            engine::GameObject* go = engine::CreateGameObject(name, parent);
            go->AddComponent<Bullet>();
            return go;
        };
    }

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        pool = engine->scene().CreateGameObject("IngredientManager")->AddComponent<IngredientManager>();
        engine::GameObject* parent = engine->scene().CreateGameObject("Bullets", &pool->transform());
        pool->bulletsParent = parent;
        pool->bulletPrf = Template("Bullet");
        // Two bullets authored under the parent.
        for (int i = 0; i < 2; ++i) engine->scene().Instantiate(Template("Bullet"), &parent->transform());
        // Started last, once the two bullets hang under the parent, so that they are already in
        // the pool when a test begins.
        pool->OnStart();
    }
};

TEST_F(BulletPool, HandsOutTheFirstInactiveAndGrowsByOne) {
    ASSERT_EQ(pool->bullets.size(), 2u);
    for (const auto& b : pool->bullets) EXPECT_FALSE(b->IsActive());  // started inactive

    Bullet* a = pool->GetBullet();
    EXPECT_EQ(a, pool->bullets[0].get());
    EXPECT_EQ(pool->GetBullet(), a);  // not yet fired: still the first inactive
    a->Active();
    Bullet* b = pool->GetBullet();
    EXPECT_EQ(b, pool->bullets[1].get());
    b->Active();

    Bullet* c = pool->GetBullet();  // all busy: exactly one more
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(pool->bullets.size(), 3u);
    EXPECT_EQ(c->createCount, 1);
    EXPECT_EQ(&c->transform().parent()->gameObject(), pool->bulletsParent.get());
    c->Active();
    EXPECT_FALSE(pool->DeactiveAllBullet());

    a->Deactive();
    EXPECT_EQ(pool->GetBullet(), a);  // a freed bullet is reused before growing
    pool->Clear();
    EXPECT_TRUE(pool->DeactiveAllBullet());
    EXPECT_EQ(pool->bullets.size(), 3u);  // clearing never destroys
    // Activating each bullet as it is handed out makes the three calls reach three different
    // bullets, so the size stays 3.
    for (int i = 0; i < 3; ++i) pool->GetBullet()->Active();
    EXPECT_EQ(pool->bullets.size(), 3u);
}

TEST_F(BulletPool, SpecialBulletsHaveTheirOwnPools) {
    // SetUp started the pool without special templates, so it is started again to give this one
    // its own list.
    pool->specialBulletPrfs = {Template("Special0")};
    pool->OnStart();
    Bullet* special = pool->GetSpecialBullet(0);
    ASSERT_NE(special, nullptr);
    EXPECT_EQ(special->gameObject().name, "Special0");
    EXPECT_EQ(pool->specialBullets[0].size(), 1u);
    special->Active();
    EXPECT_FALSE(pool->DeactiveAllBullet());
    pool->Clear();
    EXPECT_TRUE(pool->DeactiveAllBullet());

    // Past the special templates: an ordinary bullet.
    for (int index : {1, 5, -1}) {
        // Nothing activates the ordinary bullet between passes, so 1, 5 and -1 all lead to the
        // same first inactive one.
        Bullet* ordinary = pool->GetSpecialBullet(index);
        EXPECT_EQ(ordinary, pool->bullets[0].get()) << index;
    }
}

TEST_F(BulletPool, WithoutATemplateItSaysSoInsteadOfCrashing) {
    pool->bulletPrf = nullptr;
    // With every bullet busy the pool has to grow, and that is the step that needs the template.
    for (const auto& b : pool->bullets) b->Active();
    engine::LogCapture log;
    EXPECT_EQ(pool->GetBullet(), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "IngredientManager: no bullet template"));
}

}  // namespace
