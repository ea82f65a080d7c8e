#pragma once
// The real game scene booted headless with challenge levels of the test's own, built by the level
// builder from records: the hero, the play screen's touch surface, the verdicts and the panels are
// the game's.
#include <memory>
#include <vector>

#include "engine/render/Camera.h"
#include "game/challenge/GameplayController.h"
#include "game/challenge/LevelFile.h"
#include "game/challenge/PlayerAimController.h"
#include "game/challenge/PlayerController.h"
#include "game/challenge/PlayerFire.h"
#include "game/ui/UIManager.h"
#include "tests/game/core/GameSceneFixture.h"

class ChallengeSceneFixture : public GameSceneFixture {
protected:
    // Boots with these challenge levels as the catalogue (index = place in the list).
    void BootWith(std::vector<Ricolet::LevelRecord> levels) {
        Build(45, 0);
        engine::Transform& parent = Ricolet::LevelManager::instance->levelsParent->transform();
        for (size_t i = 0; i < levels.size(); ++i) {
            levels[i].levelIndex = static_cast<int>(i);
            levels[i].dataFolder = dataFolder;
            Ricolet::LevelFile::Build(std::make_shared<const Ricolet::LevelRecord>(levels[i]), engine->scene(), &parent)
                ->SetActive(false);
        }
        Frame();
    }
    // A screen with the hero on the left of a ground and a ceiling that takes stray bullets out.
    static Ricolet::LevelRecord Screen() {
        Ricolet::LevelRecord r;
        r.playerPos = {-4, 0};
        GeometryRecord ground;
        ground.name = "Ground";
        ground.position = {0, -2};
        ground.size = {30, 4};
        r.grounds.push_back(ground);
        return r;
    }
    static void AddEnemy(Ricolet::LevelRecord& r, engine::Vector2 at) {
        EnemyRecord e;
        e.name = "Enemy" + std::to_string(r.enemys.size());
        e.position = at;
        e.isFlip = true;
        r.enemys.push_back(e);
    }
    static void AddHostage(Ricolet::LevelRecord& r, engine::Vector2 at) {
        HostageRecord h;
        h.name = "Hostage" + std::to_string(r.hostages.size());
        h.position = at;
        r.hostages.push_back(h);
    }

    // Creates and starts challenge level `index` as the list's button does.
    void Start(int index) {
        ASSERT_TRUE(Controller().CreateLevel_Ricolet(index));
        UIManager::instance->StartPlayFromHome_Ricolet();
        Frames(30);  // the hero has landed on his feet
    }

    Ricolet::GameplayController& Flow() { return *Ricolet::GameplayController::instance; }
    Ricolet::PlayerController& Hero() { return *Ricolet::PlayerController::instance; }
    Ricolet::PlayerFire& Fire() { return *Hero().playerFire; }

    engine::Vector2 ScreenOf(engine::Vector2 world) const {
        const engine::Vector3 s = engine::Camera::main()->WorldToScreenPoint({world.x, world.y, 0});
        return {s.x, s.y};
    }
    engine::Vector2 Shoulder() {
        const engine::Vector3 c = Hero().playerAimController->aimTrans->transform().position();
        return {c.x, c.y};
    }
    // A finger on the play screen at `world`, held a few frames and lifted.
    void ShootAt(engine::Vector2 world, int holdFrames = 4) {
        Press(ScreenOf(world));
        Frames(holdFrames);
        Release(ScreenOf(world));
        Frame();
    }
    template <class F>
    bool RunUntil(F done, double seconds) {
        for (double t = 0; t < seconds; t += kFrame) {
            if (done()) return true;
            Frame();
        }
        return done();
    }
};
