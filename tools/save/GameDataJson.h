#pragma once
// The save record as JSON, for people: every member under its own name in file order, the lists as
// arrays (null when absent), missions as objects, the mission type and reward as plain numbers.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "game/core/GameData.h"

nlohmann::ordered_json ToJson(const GameData& data);

// Every member must be there with a value of its type and range, and nothing else may be; the first
// that is not is named in `error`.
std::optional<GameData> FromJson(const nlohmann::json& json, std::string& error);
