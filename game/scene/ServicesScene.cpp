#include "game/scene/GameSceneParts.h"

bool BuildServices(engine::Scene& /*scene*/, const GameSceneOptions& /*options*/) { return true; }
