// A level copy built ahead of the frame that swaps levels: the same tree as a fresh copy, woken by the
// take, and the random sequence as a fresh build would have left it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/levels/CatalogueFixture.h"
#include "engine/core/Random.h"
#include "engine/render/ParticleSystem.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"

namespace {

constexpr int kBusy = 54;  // tanks, weights, a crowd: every kind of part a level has

class PreparedCopy : public CatalogueFixture {
protected:
    engine::GameObject* play = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        StartEngine();
        MakeCatalogue();
        ASSERT_TRUE(manager->LoadLevels(KORVANE_DATA_DIR));
        manager->OnStart();
        play = engine->scene().CreateGameObject("Play");
    }

    // Every object's path and components, depth first, and whether each part is awake and live.
    static std::vector<std::string> Shape(engine::GameObject& root) {
        std::vector<std::string> out;
        std::vector<engine::Transform*> stack{&root.transform()};
        while (!stack.empty()) {
            engine::Transform* t = stack.back();
            stack.pop_back();
            std::string line = t->gameObject().name + (t->gameObject().activeInHierarchy() ? " on:" : " off:");
            for (const auto& c : t->gameObject().components())
                line += std::string(" ") + typeid(*c).name() + (c->isActiveAndEnabled() ? "+" : "-");
            out.push_back(line);
            for (int i = t->childCount() - 1; i >= 0; --i) stack.push_back(t->GetChild(i));
        }
        return out;
    }

    // A copy's emitters give away their seeds by what they emit first.
    static std::vector<float> FirstDraws(engine::GameObject& root) {
        std::vector<engine::ParticleSystem*> emitters;
        root.GetComponentsInChildren(emitters, true);
        std::vector<float> draws;
        for (engine::ParticleSystem* e : emitters) {
            e->Emit(1);
            if (e->particleCount() == 0) continue;
            const engine::ParticleSystem::Particle& p = e->particles().back();
            for (float v : {p.velocity.x, p.velocity.y, p.lifetime, p.size, p.rotation}) draws.push_back(v);
            e->Clear();
        }
        return draws;
    }
};

TEST_F(PreparedCopy, IsTheFreshCopyAndLeavesTheRandomSequenceAsAFreshBuildWould) {
    const engine::GameObject& level = *manager->GetLevel(kBusy);
    engine::Random::InitState(11);
    LevelMap* fresh = manager->TakeLevelCopy(level, &play->transform());
    ASSERT_NE(fresh, nullptr);
    const uint64_t afterFresh = engine::Random::State();
    const std::vector<std::string> shape = Shape(fresh->gameObject());
    const std::vector<float> draws = FirstDraws(fresh->gameObject());
    ASSERT_FALSE(draws.empty());
    engine->scene().Destroy(&fresh->gameObject());
    Frame();

    engine::Random::InitState(11);
    const uint64_t seeded = engine::Random::State();
    manager->PrepareCopy(kBusy);
    EXPECT_EQ(engine::Random::State(), seeded);  // built ahead, it drew nothing
    EXPECT_EQ(manager->preparedIndex(), kBusy);
    // Another level's copy is built fresh and leaves the prepared one waiting.
    engine::Random::InitState(12);
    LevelMap* other = manager->TakeLevelCopy(*manager->GetLevel(3), &play->transform());
    ASSERT_NE(other, nullptr);
    EXPECT_EQ(manager->preparedIndex(), kBusy);
    engine->scene().Destroy(&other->gameObject());
    Frame();

    engine::Random::InitState(11);
    LevelMap* taken = manager->TakeLevelCopy(level, &play->transform());
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(engine::Random::State(), afterFresh);
    EXPECT_EQ(manager->preparedIndex(), -1);
    EXPECT_EQ(taken->gameObject().transform().parent(), &play->transform());
    EXPECT_EQ(Shape(taken->gameObject()), shape);
    EXPECT_EQ(FirstDraws(taken->gameObject()), draws);
    // Taken once: the next copy is a fresh one.
    LevelMap* again = manager->TakeLevelCopy(level, &play->transform());
    EXPECT_NE(again, taken);
}

TEST_F(PreparedCopy, AnAskIsBuiltAFewFramesLaterAndATakeBeforeThenCancelsIt) {
    manager->RequestCopy(5);
    Frame();
    EXPECT_EQ(manager->preparedIndex(), -1);  // not in the frame that decided the level
    Frames(2);
    EXPECT_EQ(manager->preparedIndex(), 5);

    // A newer ask replaces the copy; the level is taken before it is built: nothing is built later.
    manager->RequestCopy(7);
    LevelMap* taken = manager->TakeLevelCopy(*manager->GetLevel(7), &play->transform());
    ASSERT_NE(taken, nullptr);
    Frames(5);
    EXPECT_EQ(manager->preparedIndex(), 5);

    // Past the catalogue: nothing to build, the one waiting stays.
    manager->RequestCopy(1000);
    Frames(5);
    EXPECT_EQ(manager->preparedIndex(), 5);
    manager->PrepareCopy(6);
    EXPECT_EQ(manager->preparedIndex(), 6);
    Frame();  // the copy of 5 it replaced goes at the end of the frame
    LevelMap* six = manager->TakeLevelCopy(*manager->GetLevel(6), &play->transform());
    ASSERT_NE(six, nullptr);
    EXPECT_TRUE(six->gameObject().activeInHierarchy());
}

}  // namespace
