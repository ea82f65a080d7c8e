#pragma once
// An interface object's motion as scene data: the states of a UIAnimator, played by name.
//
//   {"useUnscaledTime": true, "defaultState": "Enter",
//    "states": {"Enter": {"duration": 0.3, "scale": [[0, 1.8], [1, 1]], "alpha": [[0, 0], [1, 1]], "next": "Hold"},
//               "Exit": {"duration": 0.3, "offsetY": [[0, 0], [1, 240]], "deactivateAtEnd": true}}}
// Curves are keys [[time, value], ...] over the state's time 0..1; every member is optional.
#include <string>

#include <nlohmann/json.hpp>

class DataReader;
namespace engine {
class GameObject;
class UIAnimator;
}  // namespace engine

// Adds an animator with the motion `field` of `object` (at `where`) to `go`; none when the field is
// absent. Faults go to `r`; a `next` or `defaultState` that names no state is one.
engine::UIAnimator* AddUIMotion(DataReader& r, const nlohmann::json& object, const std::string& where, const char* field,
                                engine::GameObject& go);
