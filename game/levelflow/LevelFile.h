#pragma once
// A main-mode level as authored in data/levels/NNN.json (docs/level-format.md): plain records read
// with bounds, and the builder that turns them into the LevelMap object tree. A broken file is
// refused with errors naming the file, the object path and the field; it never stops the game.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/levelflow/ActionTimes.h"
#include "game/opponents/EnemyFireTime.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

// The weather of a level; the background manager plays it.
enum class BGEffect : int { None = -1, Moon = 0, Rain = 1, Snow = 2 };

// What the level's earth is made of, so that each stretch of the journey has its own ground; steel stays steel.
enum class GroundLook : int { Earth, Grass, Snow, Stone, Sand, Asphalt };

// Positions are local to the record's parent object unless said otherwise.
struct BalloonRecord {
    engine::Vector2 position{0, 2};  // relative to the enemy it holds
    float radius = 0.4f;
};

struct EnemyRecord {
    std::string name;
    engine::Vector2 position{};
    bool isFlip = false;
    int maxHealth = 1;
    float deadGainVelocity = 2;
    float minExplosionForce = 0.25f;
    float maxExplosionForce = 1.5f;
    std::string colliderAnim = "n2_die_up";
    std::vector<AnimTime> animTimes;
    std::vector<AimTime> aimTimes;
    EnemyFireTime enemyFireTime;
    std::optional<BalloonRecord> balloon;
    std::vector<BossAimAndFireTime> bossAimAndFireTimes;  // the boss only
};

struct HostageRecord {
    std::string name;
    engine::Vector2 position{};
    bool isFlip = false;
    float deadGainVelocity = 2;
    float minExplosionForce = 0.25f;
    float maxExplosionForce = 1.5f;
    std::string colliderAnim = "n2_die_up";
};

struct ActionTriggerRecord : ActionSettings {
    std::string name;
    engine::Vector2 position{};
    engine::Vector2 size{1, 4};     // the trigger area
    std::string nextActionTrigger;  // a sibling's name; empty = none
    std::vector<EnemyRecord> enemies;
    std::vector<HostageRecord> hostages;
};

struct CheckpointRecord {
    std::string name;
    engine::Vector2 position{};
    engine::Vector2 size{1, 4};
    engine::Vector2 spawnPosition{};  // relative to the checkpoint
};

struct MarkerRecord {
    engine::Vector2 position{};
    engine::Vector2 size{1, 4};          // trigger area of the shop and end positions
    engine::Vector2 cameraTarget{};      // the shop only: where the camera looks, relative
};

enum class GeometryShape { Box, Polygon, Edge };

struct GeometryRecord {
    std::string name;
    std::string tag = "Ground";  // solid "Ground" or "Metal", or a "DeactiveZone" trigger that removes bullets
    int layer = 0;
    engine::Vector2 position{};
    float rotation = 0;  // degrees
    GeometryShape shape = GeometryShape::Box;
    engine::Vector2 size{1, 1};           // box
    std::vector<engine::Vector2> points;  // polygon, edge; local
};

struct TankRecord {
    std::string name;
    engine::Vector2 position{};
    float radius = 2;                 // the blast
    float size = 0.6f;                // the body's own radius
    std::vector<int> targetLayers;    // layers the blast reaches
};

struct WeightRecord {
    std::string name;
    engine::Vector2 position{};
    engine::Vector2 size{1, 1};
    engine::Vector2 lockPosition{0, 2};  // the shootable lock, relative to the weight
    float jointDistance = 2;             // rope length between lock and weight
};

struct LevelRecord {
    std::string file;  // as named in errors
    std::filesystem::path dataFolder;  // the data folder it was read from: the figures' skeletons are there
    int levelIndex = 0;
    int level = 0;
    BGEffect bGEffect = BGEffect::None;
    GroundLook groundLook = GroundLook::Earth;
    bool isBoss = false;
    MarkerRecord startPosition;
    std::optional<MarkerRecord> minCamPosition, maxCamPosition;
    std::vector<GeometryRecord> grounds;
    std::vector<ActionTriggerRecord> actionTriggers;
    std::vector<CheckpointRecord> checkpoints;
    MarkerRecord shopPosition;
    MarkerRecord endPosition;
    std::optional<EnemyRecord> boss;
    std::vector<TankRecord> tanks;
    std::vector<WeightRecord> weights;

    const ActionTriggerRecord* FindActionTrigger(std::string_view name) const;
};

class LevelFile {
public:
    // Reads `folder / name`; errors are logged as "name: path.to.field: message". None when anything
    // in the file is wrong: a half level is never played.
    static std::optional<LevelRecord> Load(const std::filesystem::path& folder, const std::string& name);

    // Builds the object tree of `record` under `parent` and returns its root, named "Level_NNN",
    // carrying a LevelMap that keeps the record: the action points with every authored field, the
    // figures and props made by the opponents' prefabs with theirs, the drawn geometry. Nothing is
    // started: the level map's OnCreate does that on the copy being played.
    static engine::GameObject* Build(std::shared_ptr<const LevelRecord> record, engine::Scene& scene,
                                     engine::Transform* parent);

    // One piece of geometry as a child of `parent`: its collider with tag and layer, drawn as the ground
    // `look` or as steel when solid. Challenge levels are built with it too.
    static engine::GameObject* BuildGeometry(const GeometryRecord& g, engine::Scene& scene, engine::Transform& parent,
                                             GroundLook look = GroundLook::Earth);

    // The file name of a level index: 7 -> "007.json".
    static std::string FileName(int levelIndex);
};
