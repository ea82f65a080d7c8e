#include "game/challenge/PlayerController.h"
#include "engine/core/Scene.h"
#include "game/player/HeroPrefab.h"
#include "game/scene/GameSceneParts.h"

// The main-mode hero with his scene values from scene/hero.json.
bool BuildHero(engine::Scene& scene, const GameSceneOptions& options) {
    HeroSettings settings;
    const bool ok = LoadHeroSettings(options.dataFolder, settings);
    engine::GameObject* hero = CreateHero(scene, settings, options.dataFolder);
    if (hero) Ricolet::PlayerController::AddTo(*hero);  // the same hero stands in the challenge levels
    return ok;
}
