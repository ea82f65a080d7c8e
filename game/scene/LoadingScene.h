#pragma once
// The first scene: the loading screen, which loads the game scene behind its bar.
#include "engine/core/SceneLoad.h"
#include "game/scene/GameScene.h"

namespace engine {
class Scene;
}

// The game scene as a load: parsing the game's data and warming the figure cache step by step, then
// building the scene.
engine::SceneRecipe GameSceneRecipe(const GameSceneOptions& options);

void BuildLoadingScene(engine::Scene& scene, const GameSceneOptions& options);
