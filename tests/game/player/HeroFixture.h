/*
 * Builds a scene in which a test can drive the hero frame by frame and read the outcome. SetUp
 * creates and fills the managers, then the hero, and starts the pool and the hero last. A test
 * usually lays Ground, calls Place to show the hero, then acts through the short accessors. These
 * go through the game's singletons without a null check, so they work only between SetUp and
 * TearDown.
 */
#pragma once
// The main-mode hero on a strip of ground, with the real engine, Box2D, skeletons and the managers
// he talks to: the action clock, slow motion, the level flow, the bullet pool with real bullets, the
// no-ammo popups, the skin and weapon catalogues. Frames are fixed at 1/60 s; the random source is seeded.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/LineRenderer.h"
#include "game/core/GameManager.h"
#include "game/core/WeaponPref.h"
#include "game/economy/SkinDataHolder.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/IngredientManager.h"
#include "game/levelflow/SlowMotion.h"
#include "game/opponents/OpponentPrefabs.h"
#include "game/player/HeroPrefab.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerEffectController.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerWeapon.h"
#include "game/presentation/EffectNoAmmo.h"
#include "game/presentation/UIEffectManager.h"
#include "tests/support/HeadlessFixture.h"

class HeroFixture : public testing_support::HeadlessFixture {
protected:
    // Created before the engine starts and released after it stops, so messages from both ends are
    // captured too.
    std::unique_ptr<engine::LogCapture> log;
    std::filesystem::path dataFolder = KORVANE_DATA_DIR;
    // These three point at objects created in the scene; the fixture never deletes them, and SetUp
    // fills them again for each test.
    GameManager* boot = nullptr;
    PlayerController* hero = nullptr;
    engine::GameObject* noAmmos = nullptr;

    void SetUp() override {
        HeadlessFixture::SetUp();
        log = std::make_unique<engine::LogCapture>();
        StartEngine();
        OpponentPrefabs::SetupLayers();
        engine::Scene& scene = engine->scene();

        boot = Manager<GameManager>("GameManager");
        boot->SetEnabled(false);  // holds the test switches; the managers here are started by hand
        boot->isTestSound = false;

        auto* weapons = Manager<WeaponDataHolder>("WeaponDataHolder");
        // The last three numbers are damage per bullet, bullets per shot and magazine size:
        // pistol_1 does 2 damage, fires 1 bullet and holds 3. Each id equals the position in its
        // list, which is what Place takes as its index.
        weapons->pistolsList = {Weapon(LevelWeapon::Pistols, 0, "pistol_0", 1, 1, 5),
                                Weapon(LevelWeapon::Pistols, 1, "pistol_1", 2, 1, 3)};
        weapons->subMachineList = {Weapon(LevelWeapon::SubmachineGuns, 0, "smg_0", 1, 3, 8)};
        weapons->superList = {Weapon(LevelWeapon::SuperGuns, 0, "super_0", 3, 1, 4)};
        weapons->autoGunList = {Weapon(LevelWeapon::AutoGuns, 0, "auto_0", 1, 1, 3)};
        auto* skins = Manager<SkinDataHolder>("SkinDataHolder");
        // Ids run from 0 to 11 and names from "01" to "12". The zero is added while i is below 9,
        // so id 8 gives "09" and id 9 gives "10".
        for (int i = 0; i < 12; ++i) {
            SkinInfo s;
            s.idSkin = i;
            s.animSkin = (i < 9 ? "0" : "") + std::to_string(i + 1);
            skins->iconSkinList.push_back(s);
        }

        auto* pool = Manager<IngredientManager>("IngredientManager");
        pool->bulletsParent = scene.CreateGameObject("Bullets", &pool->transform());
        // The captured name is itself a reference to the engine's scene, so the factory still
        // works after SetUp has returned.
        pool->bulletPrf = [&scene](engine::Transform* parent) { return OpponentPrefabs::CreateBullet(scene, parent); };

        auto* ui = Manager<UIEffectManager>("UIEffectManager");
        noAmmos = scene.CreateGameObject("NoAmmos", &ui->transform());
        ui->effectNoAmmosParent = noAmmos;
        // Popups that stay up, so that every empty-magazine cue shows as one more active popup.
        ui->effectNoAmmoPrf = [&scene](engine::Transform* parent) {
            engine::GameObject* go = scene.CreateGameObject("EffectNoAmmo", parent);
            go->AddComponent<EffectNoAmmo>()->deactiveTime = 0;
            // Created hidden, so ActivePopups counts a popup only once something has shown it.
            go->SetActive(false);
            return go;
        };

        Manager<ActionTimeController>("ActionTimeController")->OnStart();
        Manager<SlowMotion>("SlowMotion")->OnStart();
        Manager<GameplayController>("GameplayController");

        HeroSettings settings;
        // A failed load fails the test but does not stop SetUp here; the null check on the hero
        // below does stop it, before anything uses him.
        EXPECT_TRUE(LoadHeroSettings(dataFolder, settings));
        CreateHero(scene, settings, dataFolder);
        hero = PlayerController::instance.get();
        ASSERT_NE(hero, nullptr);
        // Starts only now that the parent and the bullet factory are set.
        pool->OnStart();
        hero->OnStart();
    }

    void TearDown() override {
        // The engine goes down first, while the log capture and the base fixture are still in
        // place.
        StopEngine();
        log.reset();
        HeadlessFixture::TearDown();
    }

    template <class T>
    T* Manager(const char* name) {
        // Each manager gets a root object of its own, and only OnStart calls written out in SetUp
        // start it by hand.
        return engine->scene().CreateGameObject(name)->AddComponent<T>();
    }

    static WeaponInfo Weapon(LevelWeapon c, int id, const char* attachment, int damage, int perShot, int magazine) {
        WeaponInfo w;
        w.levelWeapon = c;
        w.idWeapon = id;
        w.attachmentName = attachment;
        w.damagePerBullet = damage;
        w.bulletPerOneShoot = perShot;
        w.totalBullet = magazine;
        return w;
    }

    // A solid box of the level, tagged; `center` and `size` in world units.
    engine::GameObject* Wall(const char* tag, engine::Vector2 center, engine::Vector2 size) {
        // The tag doubles as the object's name.
        engine::GameObject* go = engine->scene().CreateGameObject(tag);
        go->tag = tag;
        go->transform().SetPosition(center);
        go->AddComponent<engine::BoxCollider2D>(size);
        return go;
    }
    // The centre lies 5 below the surface and the box is 10 high, so with top = 0 it fills y from
    // -10 to 0 and x from -200 to 200.
    engine::GameObject* Ground(float top = 0) { return Wall("Ground", {0, top - 5}, {400, 10}); }

    // The hero shown at `position` (feet) with the saved weapon and skin, standing.
    void Place(engine::Vector2 position = {0, 0}, LevelWeapon weaponClass = LevelWeapon::Pistols, int index = 0) {
        // Neither Active nor Setup is given a weapon, so the choice has to be saved before they
        // run.
        WeaponPref::SetCurrentLevelWeapon(static_cast<int>(weaponClass));
        WeaponPref::SetCurrentWeapon(index);
        hero->Active();
        hero->Setup(nullptr, -1);
        // Comes last, so the position asked for is the one the hero is left with.
        Movement().SetupPosition(position);
    }

    PlayerMovement& Movement() { return *PlayerMovement::instance; }
    PlayerAimController& Aim() { return *PlayerAimController::instance; }
    PlayerAnimController& Anim() { return *PlayerAnimController::instance; }
    PlayerFire& Fire() { return *hero->playerFire; }
    engine::RigidBody2D& Body() { return *hero->rigi; }
    engine::SkeletonAnimation& Figure() { return *Anim().anim; }
    engine::LineRenderer& Line() { return *Aim().aimLineRenderer; }
    engine::Vector2 HeroPosition() const {
        const engine::Vector3 p = hero->transform().position();
        return {p.x, p.y};
    }
    // An empty track gives an empty string, so a comparison with a name fails cleanly instead of
    // following a null pointer.
    std::string TrackName(int track) {
        engine::TrackEntry* e = Figure().state().GetCurrent(track);
        return e ? e->animationName() : std::string();
    }

    // Bullets in flight, in the pool's order.
    std::vector<Bullet*> FlyingBullets() const {
        // The pool also keeps idle bullets and weak references that may have expired; both are
        // skipped.
        std::vector<Bullet*> out;
        for (const auto& b : IngredientManager::instance->bullets)
            if (b && b->IsActive()) out.push_back(b.get());
        return out;
    }
    // Looks only at direct children and at their own active flag, so hiding a parent would not
    // change the count.
    int ActivePopups() const {
        int n = 0;
        for (engine::Transform* c : noAmmos->transform().children()) n += c->gameObject().activeSelf() ? 1 : 0;
        return n;
    }

    // An action point in the scene (no contact area: tests hand it to the hero).
    ActionTrigger* Trigger(const char* name) {
        engine::GameObject* go = engine->scene().CreateGameObject(name);
        return go->AddComponent<ActionTrigger>();
    }
};
