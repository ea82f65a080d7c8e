#pragma once
// A challenge level as authored in data/challenge/NNN.json (docs/level-format.md, "Challenge
// levels"): one fixed screen read into plain records with the main levels' reader, and the builder
// that turns it into the Ricolet::LevelMap object tree.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/levelflow/LevelFile.h"

namespace Ricolet {

struct RockRecord {
    std::string name;
    engine::Vector2 position{};     // the middle of its underside
    engine::Vector2 size{1.2f, 1};
    int maxHealth = 5;              // bullets of damage 1 it takes
};

struct WoodBoxRecord {
    std::string name;
    engine::Vector2 position{};     // the middle of its underside
    engine::Vector2 size{1, 1};
};

struct LevelRecord {
    std::string file;                  // as named in errors
    std::filesystem::path dataFolder;  // the figures' skeletons and the props' art are there
    int levelIndex = 0;
    int level = 0;
    BGEffect bGEffect = BGEffect::None;
    float cameraSize = 10;             // half the height the screen shows, world units
    engine::Vector2 playerPos{};       // where the hero's feet stand
    std::vector<GeometryRecord> grounds;
    std::vector<EnemyRecord> enemys;
    std::vector<HostageRecord> hostages;
    std::vector<TankRecord> tanks;
    std::vector<WeightRecord> weights;
    std::vector<RockRecord> rocks;
    std::vector<WoodBoxRecord> woodBoxes;
};

class LevelFile {
public:
    // Reads `folder / name`; errors are logged as "name: path.to.field: message". None when anything
    // is wrong: a half level is never played.
    static std::optional<LevelRecord> Load(const std::filesystem::path& folder, const std::string& name);

    // Builds the level under `parent` and returns its root "Ricolet_Level_NNN", which carries a
    // Ricolet::LevelMap keeping the record. Nothing is started: the map's OnCreate does that.
    static engine::GameObject* Build(std::shared_ptr<const LevelRecord> record, engine::Scene& scene,
                                     engine::Transform* parent);

    // "challenge/007.json" for index 7.
    static std::string FileName(int levelIndex);
};

}  // namespace Ricolet
