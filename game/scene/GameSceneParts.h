#pragma once
// The game scene is built by subsystem: each part makes its own objects and reads its own scene file
// in data/scene/. BuildGameScene calls them in this order, after the managers above them exist.
#include "game/scene/GameScene.h"

namespace engine {
class Scene;
}
class BackgroundManager;

bool BuildBackground(engine::Scene& scene, const GameSceneOptions& options, BackgroundManager& manager);
bool BuildLevelFlow(engine::Scene& scene, const GameSceneOptions& options);  // action clock, tutorial
bool BuildHero(engine::Scene& scene, const GameSceneOptions& options);       // the main-mode hero
bool BuildInterface(engine::Scene& scene, const GameSceneOptions& options);  // canvas and panels
bool BuildServices(engine::Scene& scene, const GameSceneOptions& options);   // ads, analytics, remote config
