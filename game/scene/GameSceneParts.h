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
// Cross-promotion in the dialogs, the more-games grid and the reminders (called by BuildInterface).
bool BuildPromotion(engine::Scene& scene, engine::Transform& canvas, const GameSceneOptions& options);

// The challenge level list and the challenge tutorial, direct children of `canvas`, from
// data/scene/challenge.json (called by BuildInterface).
bool BuildChallengePanels(engine::Scene& scene, engine::Transform& canvas, const GameSceneOptions& options);
