#pragma once
// How an effect looks, as the scene data describes it: one or more particle layers (a flash, sparks,
// smoke, ...), each a particle system on a child object of the effect. Read once when the scene is
// built; every instance the pool makes later is dressed from the same description.
//
// A layer in scene/game.json (every member optional; a range is a number or [min, max], a colour
// "#RRGGBB" or "#RRGGBBAA"):
//   {"name": "Sparks", "offset": {"x": 0, "y": 0}, "maxParticles": 64, "sortingOrder": 20,
//    "duration": 1, "looping": false, "playOnAwake": true, "useUnscaledTime": false,
//    "burstCount": 12, "burstTime": 0, "emissionRate": 0,
//    "startLifetime": [0.2, 0.4], "startSpeed": [3, 6], "startSize": [0.05, 0.1], "startRotation": 0,
//    "startColor": "#ffd34e", "directionAngle": 0, "spreadAngle": 360, "emitRadius": 0, "gravityModifier": 1,
//    "colorOverLifetime": [[0, "#ffffff"], [1, "#ffffff00"]], "sizeOverLifetime": [[0, 1], [1, 0]],
//    "shape": {"kind": "Circle"}}
// Shape kinds: "Circle", "Ellipse" (size), "RoundedRect" (size, cornerRadius), "Capsule" (points),
// "Polygon" (points), each 1 unit across; the particle's size scales it and its colour tints it.
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"
#include "engine/render/Gradient.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/Shape.h"

class DataReader;
namespace engine {
class GameObject;
}

class EffectLook {
public:
    struct Layer {
        std::string name = "Particles";
        engine::Vector2 offset{};
        int maxParticles = 64;
        int sortingOrder = 20;
        float duration = 1;
        bool looping = false, playOnAwake = true, useUnscaledTime = false;
        int burstCount = 0;
        float burstTime = 0, emissionRate = 0;
        engine::FloatRange startLifetime{1}, startSpeed{5}, startSize{0.2f}, startRotation{0};
        engine::Color startColor = engine::Color::White();
        float directionAngle = 0, spreadAngle = 0, emitRadius = 0, gravityModifier = 0;
        engine::Gradient colorOverLifetime;
        engine::Curve sizeOverLifetime;
        engine::VectorShape shape;

        Layer() {
            shape.kind = engine::ShapeKind::Circle;
            shape.radius = 0.5f;
        }
    };

    std::vector<Layer> layers;

    // Reads the array `field` of `object` (at `where`); faults go to `r`, and the layers read stay.
    void Read(DataReader& r, const nlohmann::json& object, const std::string& where, const char* field);
    // Adds one child per layer under `root`, on `layer` (the object layer), and returns the systems made.
    std::vector<engine::ParticleSystem*> Build(engine::GameObject& root, int layer) const;

    // "#RRGGBB" or "#RRGGBBAA"; false when it is neither.
    static bool ParseColor(const std::string& text, engine::Color& out);
    static void ReadColor(DataReader& r, const nlohmann::json& object, const std::string& where, const char* field,
                          engine::Color& out);
    // Keys [[time, value], ...] with times from 0 to 1 in order and values in [lo, hi]; absent: `out` stays.
    static void ReadCurve(DataReader& r, const nlohmann::json& object, const std::string& where, const char* field,
                          engine::Curve& out, float lo, float hi);
};
