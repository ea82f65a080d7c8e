#include "game/scene/GameSceneParts.h"

bool BuildInterface(engine::Scene& /*scene*/, const GameSceneOptions& /*options*/) { return true; }
