#pragma once
// The pieces both kinds of level builder make the same way: plain folder and marker objects, and the
// tanks and weights under "Props".
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/levelflow/LevelFile.h"

namespace levelfile {

// An empty object named `name` under `parent`, at `position` in it.
engine::GameObject* Child(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                          engine::Vector2 position = {});

// The "Props" folder under `parent` with the level's tanks and weights, each named as authored. In
// `chainReaction` tanks a blast arms the tanks it reaches.
engine::GameObject* BuildProps(engine::Scene& scene, engine::Transform& parent, const std::vector<TankRecord>& tanks,
                               const std::vector<WeightRecord>& weights, const std::filesystem::path& data,
                               bool chainReaction);

}  // namespace levelfile
