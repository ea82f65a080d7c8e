#pragma once
// The real game scene with levels written in code: each record is built into the catalogue by the
// level builder, then played through the game controller as the play button does.
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Scene.h"
#include "game/core/PluginsManager.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/LevelFile.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/LevelMap.h"
#include "game/player/PlayerController.h"
#include "game/ui/UIManager.h"
#include "tests/game/core/GameSceneFixture.h"

class FlowFixture : public GameSceneFixture {
public:
    // Ground from x = -20 to 180 with its top at y = 0; the hero starts at x = 0; shop and end far away.
    static LevelRecord Level() {
        LevelRecord r;
        r.file = "flow.json";
        GeometryRecord ground;
        ground.name = "Ground";
        ground.position = {80, -5};
        ground.size = {200, 10};
        r.grounds.push_back(ground);
        r.startPosition.position = {0, 0.1f};
        r.shopPosition.position = {150, 1};
        r.endPosition.position = {160, 1};
        return r;
    }
    // A trigger area at x that lets the hero run on (nothing stops him unless the case says so).
    static ActionTriggerRecord Action(const std::string& name, float x) {
        ActionTriggerRecord a;
        a.name = name;
        a.position = {x, 1};
        a.size = {0.5f, 4};
        return a;
    }
    static EnemyRecord Enemy(const std::string& name, float x) {
        EnemyRecord e;
        e.name = name;
        e.position = {x, 0};
        e.isFlip = true;
        return e;
    }

protected:
    // Boots the scene with `record` as level `levelIndex` of the catalogue (earlier indices are empty
    // templates that cannot be played), ready to be created.
    void BootWith(LevelRecord record, int levelIndex = 0) {
        Build(0, 40);
        if (HasFatalFailure()) return;
        PluginsManager::instance->useAds = false;  // no advertisement comes between a level and its result
        engine::Transform& parent = LevelManager::instance->levelsParent->transform();
        for (int i = 0; i < levelIndex; ++i) engine->scene().CreateGameObject("Empty", &parent);
        record.levelIndex = levelIndex;
        record.dataFolder = dataFolder;
        LevelFile::Build(std::make_shared<const LevelRecord>(std::move(record)), engine->scene(), &parent);
        Frame();  // the boot lists the catalogue
    }
    // The level built behind the home screen, then the play button.
    void Play(int levelIndex = 0, bool isNewLevel = true) {
        ASSERT_TRUE(Controller().CreateLevel_Korvane(levelIndex, isNewLevel));
        UIManager::instance->OnHomePlayBtClk();
        ASSERT_TRUE(Flow().isPlaying);
    }

    // Runs frames until `done` holds; false when it did not within `maxFrames`.
    bool RunUntil(const std::function<bool()>& done, int maxFrames = 1200) {
        for (int i = 0; i < maxFrames; ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // Log lines that begin with `prefix` (the hero logs each impulse with its vector).
    int LogsStartingWith(std::string_view prefix) const {
        int n = 0;
        for (const engine::LogEntry& e : log->entries()) n += e.text.starts_with(prefix);
        return n;
    }

    GameplayController& Flow() { return *GameplayController::instance; }
    PlayerController& Hero() { return *PlayerController::instance; }
    LevelMap& Map() { return *Flow().GetLevelMap(); }
    ActionTrigger& Trigger(const std::string& name) { return *Map().FindActionTrigger(name); }
    ActionTrigger* Current() { return Hero().currentAction.get(); }
    bool IsCurrent(const std::string& name) { return Current() && Current()->gameObject().name == name; }
    float HeroX() { return Hero().transform().position().x; }
};
