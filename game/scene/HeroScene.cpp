#include "game/scene/GameSceneParts.h"

bool BuildHero(engine::Scene& /*scene*/, const GameSceneOptions& /*options*/) { return true; }
