/*
 * Lets a test describe a level in a few calls, turn it into live objects and fire at it frame by
 * frame. The adding helpers write to the shared record, and BuildLevel makes a copy of it, so
 * whatever is added afterwards is absent from the level already built. Find and Object search the
 * built level and need BuildLevel first, while Shoot needs just the pool that SetUp prepares.
 */
#pragma once
// A bare challenge stage on the headless engine: real Box2D with the game's layers, the real bullet
// pool, a game controller in the challenge mode (so bullets follow its hit table) and a challenge
// level controller that counts the kills; the level itself is built from a record by the level builder.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "game/challenge/EnemyController.h"
#include "game/challenge/GameplayController.h"
#include "game/challenge/HostageController.h"
#include "game/challenge/LevelFile.h"
#include "game/challenge/LevelMap.h"
#include "game/core/GameController.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/opponents/OpponentPrefabs.h"
#include "tests/support/HeadlessFixture.h"

class StageFixture : public testing_support::HeadlessFixture {
protected:
    // These pointers refer to components in the engine's scene and own nothing, so they must not
    // be used once TearDown has stopped the engine.
    IngredientManager* pool = nullptr;
    Ricolet::GameplayController* flow = nullptr;
    Ricolet::LevelMap* map = nullptr;
    Ricolet::LevelRecord level;

    void SetUp() override {
        HeadlessFixture::SetUp();
        // A fixed seed makes anything drawn from the engine's random numbers repeat from run to
        // run.
        engine::Random::InitState(5);
        StartEngine();
        OpponentPrefabs::SetupLayers();
        engine::Scene& scene = engine->scene();
        pool = scene.CreateGameObject("IngredientManager")->AddComponent<IngredientManager>();
        pool->bulletsParent = scene.CreateGameObject("Bullets", &pool->transform());
        // The lambda keeps a reference to the scene, so the pool must not create bullets after the
        // scene is gone. The parent and this factory are both set before OnStart is called.
        pool->bulletPrf = [&scene](engine::Transform* at) { return OpponentPrefabs::CreateBullet(scene, at); };
        pool->OnStart();
        scene.CreateGameObject("GameController")->AddComponent<GameController>()->gameMode = GameMode::Ricolet;
        flow = scene.CreateGameObject("Ricolet_GameplayController")->AddComponent<Ricolet::GameplayController>();
        level.dataFolder = KORVANE_DATA_DIR;
        // The default floor goes into the record like any other ground. Centred at y = -1 and 2
        // high, it has its top at y = 0 and runs from x = -20 to 20.
        Ground("Ground", {0, -1}, {40, 2});
    }

    void TearDown() override {
        StopEngine();
        HeadlessFixture::TearDown();
    }

    void Ground(const char* name, engine::Vector2 center, engine::Vector2 size, const char* tag = "Ground") {
        GeometryRecord g;
        g.name = name;
        g.tag = tag;
        g.position = center;
        g.size = size;
        level.grounds.push_back(g);
    }
    void AddEnemy(const char* name, engine::Vector2 at, int maxHealth = 1, bool isFlip = false) {
        EnemyRecord e;
        e.name = name;
        e.position = at;
        e.maxHealth = maxHealth;
        e.isFlip = isFlip;
        level.enemys.push_back(e);
    }
    void AddHostage(const char* name, engine::Vector2 at) {
        HostageRecord h;
        h.name = name;
        h.position = at;
        h.deadGainVelocity = 5;
        level.hostages.push_back(h);
    }
    void AddTank(const char* name, engine::Vector2 at, float radius) {
        TankRecord t;
        t.name = name;
        t.position = at;
        t.radius = radius;
        level.tanks.push_back(t);
    }

    // Builds the record as a level copy is built and starts its figures; kills count from here.
    void BuildLevel() {
        auto record = std::make_shared<const Ricolet::LevelRecord>(level);
        engine::GameObject* root = Ricolet::LevelFile::Build(record, engine->scene(), nullptr);
        map = root->GetComponent<Ricolet::LevelMap>();
        // The map is set up before its enemies are counted, and the controller gets map and total
        // by hand because no level is created through it here.
        map->OnCreate();
        flow->levelMap = map;
        flow->totalEnemys = map->GetTotalEnemys();
        Frame();
    }
    template <class T>
    T* Find(const std::string& name) const {
        // A name with no match gives null, so a test can also use this to check that an object is
        // missing.
        engine::Transform* t = map->transform().Find(name);
        return t ? t->gameObject().GetComponent<T>() : nullptr;
    }
    engine::GameObject* Object(const std::string& name) const {
        engine::Transform* t = map->transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    }

    Bullet* Shoot(engine::Vector2 from, engine::Vector2 dir, int damage = 1) {
        Bullet* b = pool->GetBullet();
        // The shot is set up before it is activated. The bullet remains the pool's, and the
        // returned pointer is for watching it.
        b->Setup({from.x, from.y, 0}, {dir.x, dir.y, 0}, true, damage, nullptr);
        b->Active();
        return b;
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        // The condition is tested before each frame and once more at the end, so a change in the
        // last frame still counts. With zero seconds it is tested once and no frame runs.
        return done();
    }
};
