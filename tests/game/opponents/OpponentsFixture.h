/*
 * Builds the stage and the helpers that the opponent tests share. SetUp wires up the bullet pool,
 * the action clock and the action trigger; a test then places figures under the trigger's parents,
 * starts them through the trigger, and fires bullets or steps frames. Figures have to be placed
 * before the trigger starts its groups, or that start does not reach them.
 */
#pragma once
// A bare main-mode stage on the headless engine: real Box2D with the game's layers, the real bullet
// pool and action clock, one action point with its enemy and hostage groups, and a ground.
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/opponents/EnemyAimController.h"
#include "game/opponents/EnemyAnimController.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/HostageController.h"
#include "game/opponents/OpponentPrefabs.h"
#include "tests/support/HeadlessFixture.h"

class OpponentsFixture : public testing_support::HeadlessFixture {
protected:
    const std::filesystem::path dataDir = KORVANE_DATA_DIR;
    // The scene holds these objects; the pointers are good only until TearDown stops the engine.
    IngredientManager* pool = nullptr;
    ActionTimeController* clock = nullptr;
    ActionTrigger* action = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        // A fixed seed makes random picks repeat from run to run.
        engine::Random::InitState(11);
        StartEngine();
        OpponentPrefabs::SetupLayers();
        engine::Scene& scene = engine->scene();
        pool = scene.CreateGameObject("IngredientManager")->AddComponent<IngredientManager>();
        pool->bulletsParent = scene.CreateGameObject("Bullets", &pool->transform());
        pool->bulletPrf = [&scene](engine::Transform* at) { return OpponentPrefabs::CreateBullet(scene, at); };
        // Called by hand once the parent and the bullet factory are set, so both are there when
        // the pool starts.
        pool->OnStart();
        clock = scene.CreateGameObject("ActionTimeController")->AddComponent<ActionTimeController>();
        engine::GameObject* trigger = scene.CreateGameObject("Action");
        action = trigger->AddComponent<ActionTrigger>();
        action->enemiesParent = &scene.CreateGameObject("Enemies", &trigger->transform())->transform();
        action->hostagesParent = &scene.CreateGameObject("Hostages", &trigger->transform())->transform();
        // Centred at -0.5 and 1 high, the box has its top at y = 0, so figures placed at height 0
        // stand on it; it reaches from x = -30 to 30.
        Solid("Ground", {0, -0.5f}, {60, 1});
    }

    void TearDown() override {
        // The engine goes first because the enemies leave the static event as they are destroyed;
        // a handler left behind would carry over into the next test.
        StopEngine();
        // Every enemy took itself off the action clock as it went.
        EXPECT_TRUE(ActionTimeController::onCurrentActionTimeUpdate.empty());
        HeadlessFixture::TearDown();
    }

    engine::GameObject* Solid(const char* tag, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* go = engine->scene().CreateGameObject(tag);
        go->tag = tag;
        go->transform().SetLocalPosition({center.x, center.y, 0});
        go->AddComponent<engine::BoxCollider2D>(size);
        return go;
    }
    // The same box as Solid makes, but as a trigger: it reports contact without blocking anything.
    engine::GameObject* Zone(const char* tag, engine::Vector2 center, engine::Vector2 size) {
        engine::GameObject* go = Solid(tag, center, size);
        go->GetComponent<engine::BoxCollider2D>()->SetTrigger(true);
        return go;
    }

    EnemyController* Enemy(engine::Vector2 at, bool isFlip = false, int maxHealth = 10) {
        EnemyController* e = OpponentPrefabs::CreateEnemy(engine->scene(), action->enemiesParent, at, dataDir, isFlip);
        // Set between creation and start, because the start fills the current health from
        // maxHealth.
        e->maxHealth = maxHealth;
        return e;
    }
    HostageController* Hostage(engine::Vector2 at) {
        return OpponentPrefabs::CreateHostage(engine->scene(), action->hostagesParent, at, dataDir);
    }
    // The action point starts its groups, as the level map does when the level is built.
    void StartGroups() {
        action->OnStart();
        Frame();
    }

    // Setup comes before Active, so the bullet has its direction, side and shooter before it
    // flies. Callers pass dir at unit length and normalize slanted ones.
    Bullet* Shoot(engine::Vector2 from, engine::Vector2 dir, bool isPlayer = true, int damage = 1,
                  EnemyController* shooter = nullptr) {
        Bullet* b = pool->GetBullet();
        b->Setup({from.x, from.y, 0}, {dir.x, dir.y, 0}, isPlayer, damage, shooter);
        b->Active();
        return b;
    }
    int BulletsInFlight() const {
        int n = 0;
        for (const auto& b : pool->bullets) n += b && b->IsActive() ? 1 : 0;
        return n;
    }

    static std::string Track0(const EnemyController& e) { return Track(*e.enemyAnimController->anim, 0); }
    static std::string Track(engine::SkeletonAnimation& figure, int track) {
        const engine::TrackEntry* entry = figure.state().GetCurrent(track);
        // An empty track gives an empty string, so a comparison with an animation name fails
        // cleanly instead of crashing.
        return entry ? entry->animationName() : std::string();
    }
    // Runs until `done` or `seconds` of game time have passed; false on time-out.
    template <class F>
    bool RunUntil(F done, double seconds) {
        // The condition is tested before each frame, so one that already holds costs no frame; the
        // test after the loop covers the last frame.
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};
