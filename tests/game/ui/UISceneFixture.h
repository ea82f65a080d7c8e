#pragma once
// The real game scene booted headless, with a catalogue of main-mode levels copied from the shipped first
// level (two checkpoints), so that every screen of the flow can be reached.
#include <fstream>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Input.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levelflow/LevelFile.h"
#include "game/levelflow/LevelManager.h"
#include "game/presentation/AudioManager.h"
#include "game/services/AdNetworkController.h"
#include "game/services/AdsManager.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIPanelAbstract.h"
#include "tests/game/core/GameSceneFixture.h"
#include "tests/game/services/FakeAdNetwork.h"

class UISceneFixture : public GameSceneFixture {
protected:
    std::shared_ptr<FakeAdNetwork> sdk = std::make_shared<FakeAdNetwork>();

    // Boots on the game's data with a levels folder of its own: `levels` copies of the shipped first level,
    // `bosses` the indices marked as boss levels.
    void BootLevels(int levels = 12, const std::set<int>& bosses = {}) {
        namespace fs = std::filesystem;
        const fs::path data = folder / "data";
        fs::create_directories(data / "levels");
        for (const auto& entry : fs::directory_iterator(dataFolder))
            if (entry.path().filename() != "levels") fs::create_symlink(entry.path(), data / entry.path().filename());
        std::ifstream in(dataFolder / "levels" / LevelFile::FileName(0));
        const nlohmann::json first = nlohmann::json::parse(in);
        for (int i = 0; i < levels; ++i) {
            nlohmann::json level = first;
            level["levelIndex"] = i;
            level["level"] = i + 1;
            level["isBoss"] = bosses.count(i) > 0;
            std::ofstream(data / "levels" / LevelFile::FileName(i)) << level.dump();
        }
        StartEngine();
        GameSceneOptions options{data};
        options.loadLevels = true;
        EXPECT_TRUE(BuildGameScene(engine->scene(), options));
        // The ad SDK is the outside boundary: a device with no ad loaded until a test loads one.
        for (engine::Transform* child : AdsManager::instance->transform().children())
            if (auto* provider = child->gameObject().GetComponent<AdNetworkController>()) provider->network = sdk;
        Frame();
    }

    UIManager& Manager() { return *UIManager::instance; }
    UIPanelAbstract* Top() { return Manager().TopPanel(); }
    std::vector<UIPanelAbstract*> List() {
        std::vector<UIPanelAbstract*> out;
        for (const auto& p : Manager().lastPanels) out.push_back(p.get());
        return out;
    }
    static bool Shown(const engine::Component* panel) { return panel && panel->gameObject().activeInHierarchy(); }

    int Clicks() const {
        int n = 0;
        for (const auto& c : AudioManager::instance->playedClips) n += c.clipName == ClipName::ButtonClick;
        return n;
    }
};
