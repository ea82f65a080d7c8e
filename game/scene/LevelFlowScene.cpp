#include "game/scene/GameSceneParts.h"

bool BuildLevelFlow(engine::Scene& /*scene*/, const GameSceneOptions& /*options*/) { return true; }
