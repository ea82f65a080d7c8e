#pragma once
// The game scene is built by subsystem: each part makes its own objects and reads its own scene file
// in data/scene/. BuildGameScene calls them in this order, after the managers above them exist.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "game/scene/GameScene.h"

namespace engine {
class GameObject;
class Scene;
class Sprite;
class Transform;
}  // namespace engine
class DataReader;
class BackgroundManager;

bool BuildBackground(engine::Scene& scene, const GameSceneOptions& options, BackgroundManager& manager);
bool BuildOpponents(engine::Scene& scene, const GameSceneOptions& options);  // layers and the bullet pool
bool BuildLevelFlow(engine::Scene& scene, const GameSceneOptions& options);  // action clock, tutorial
bool BuildHero(engine::Scene& scene, const GameSceneOptions& options);       // the main-mode hero
bool BuildInterface(engine::Scene& scene, const GameSceneOptions& options);  // canvas and panels
// The shop, pause, settings and dialog panels, each a direct child of `canvas` (called by BuildInterface).
bool BuildDialogPanels(engine::Scene& scene, engine::Transform& canvas, const GameSceneOptions& options);
bool BuildServices(engine::Scene& scene, const GameSceneOptions& options);   // ads, analytics, remote config

// The dialogs' node builder over another scene file of the same format (a "styles" section of its
// own; nodes with an image style, art, text, a button and children), for parts with their own file.
class SceneNodes {
public:
    SceneNodes(const std::filesystem::path& dataFolder, const std::string& file);
    ~SceneNodes();
    DataReader& reader();
    engine::GameObject* Node(const nlohmann::json& node, engine::Transform* parent, std::string_view where,
                             int index = 0);
    std::shared_ptr<engine::Sprite> StyleSprite(std::string_view style, engine::Vector2 size);
    // The dialogs' pop-in, in real time.
    static void PopIn(engine::GameObject* frame);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

// The challenge level list and the challenge tutorial, direct children of `canvas`, from
// data/scene/challenge.json (called by BuildInterface).
bool BuildChallengePanels(engine::Scene& scene, engine::Transform& canvas, const GameSceneOptions& options);
