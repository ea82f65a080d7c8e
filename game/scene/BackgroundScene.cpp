/*
 * Builds the background's scene objects from the layers, weather and clear sky that the scene file
 * describes. BuildBackground creates the parent objects and hands each list of layers to
 * BuildLayers, which passes its entries one by one to BuildLayer; that makes one sprite with a
 * parallax component per strip. One DataReader goes through all of it and collects the errors, so
 * a bad entry is logged and the rest is still built. The manager receives its pointers to the
 * weather parent and the clear sky on the way.
 */
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/BackgroundParallax.h"
#include "game/presentation/EffectLook.h"
#include "game/scene/DataReader.h"
#include "game/scene/GameSceneParts.h"

using nlohmann::json;

namespace {

// One art set drawn as `strips` copies side by side, each `width` apart, wrapping round the camera.
void BuildLayer(DataReader& r, engine::Scene& scene, const engine::ShapeLibrary* sky, const json& l,
                const std::string& at, engine::Transform& parent) {
    // These are the values of a layer that leaves the optional fields out; only "set" is required.
    std::string set;
    float factor = 1, y = 0, base = 0, wrap = 0, drift = 0, scale = 1, width = 0;
    int order = -100, strips = 1;
    bool followY = false;
    engine::Color color = engine::Color::White();
    r.Read(l, at, "set", set, true);
    r.Read(l, at, "factor", factor, false, -10.f, 10.f);
    r.Read(l, at, "y", y, false, -1000.f, 1000.f);
    r.Read(l, at, "followY", followY, false);
    r.Read(l, at, "base", base, false, -1000.f, 1000.f);
    r.Read(l, at, "wrap", wrap, false, 0.f, 1000.f);
    r.Read(l, at, "drift", drift, false, -100.f, 100.f);
    r.Read(l, at, "scale", scale, false, 0.01f, 100.f);
    r.Read(l, at, "order", order, false, -100000, 100000);
    r.Read(l, at, "strips", strips, false, 1, 8);
    r.Read(l, at, "width", width, false, 0.f, 1000.f);
    EffectLook::ReadColor(r, l, at, "color", color);
    const std::vector<engine::VectorShape>* shapes = sky ? sky->Get(set) : nullptr;
    // Checked only when the library was loaded. Otherwise BuildBackground has already reported the
    // unreadable file, and each layer would add an error with the same cause.
    if (sky && !shapes) r.Fail(at + ".set", "no such art set in art/sky.json");
    for (int i = 0; i < strips; ++i) {
        engine::GameObject* go = scene.CreateGameObject(set, &parent);
        go->transform().SetLocalScale({scale, scale, 1});
        auto* sprite = go->AddComponent<engine::SpriteRenderer>();
        if (shapes) sprite->shapes = *shapes;
        sprite->sortingOrder = order;
        sprite->color = color;
        auto* p = go->AddComponent<BackgroundParallax>();
        p->factor = factor;
        // With base 5, width 20 and three strips the copies get the bases 5, 25 and 45.
        p->base = base + width * static_cast<float>(i);
        // Several strips wrap over their whole run, 3 * 20 = 60 in that example, so that a copy
        // re-enters just behind the last one. The file's "wrap" counts only for a single strip.
        p->wrap = strips > 1 ? width * static_cast<float>(strips) : wrap;
        p->drift = drift;
        p->y = y;
        p->followY = followY;
    }
}

void BuildLayers(DataReader& r, engine::Scene& scene, const engine::ShapeLibrary* sky, const json& object,
                 const std::string& where, engine::Transform& parent) {
    // A missing list is no error, since a weather may have only particles; a "layers" that is not
    // a list is logged and skipped.
    const json* layers = r.Member(object, where, "layers", true, false);
    if (!layers) return;
    for (size_t i = 0; i < layers->size(); ++i) {
        const std::string at = where + ".layers[" + std::to_string(i) + "]";
        if ((*layers)[i].is_object())
            BuildLayer(r, scene, sky, (*layers)[i], at, parent);
        else
            r.Fail(at, "expected an object");
    }
}

}  // namespace

// The weather objects under the background manager in BGEffect order (Moon, Rain, Snow), each with its sky,
// skylines and falling particles, the layers that stand behind every level, and the clear sky of a level
// without weather; all from scene/background.json.
bool BuildBackground(engine::Scene& scene, const GameSceneOptions& options, BackgroundManager& manager) {
    // When the file can't be read the reader's root is an empty object: the parents below are
    // still created, just without layers, and the result is false.
    DataReader r(options.dataFolder, "scene/background.json");
    const auto sky = engine::ShapeLibrary::Load(options.dataFolder / "art" / "sky.json");
    if (!sky) r.Fail("", "art/sky.json could not be read");

    engine::GameObject* always = scene.CreateGameObject("Skylines", &manager.transform());
    BuildLayers(r, scene, sky.get(), r.root(), "", always->transform());

    engine::GameObject* bgEffects = scene.CreateGameObject("BGEffects", &manager.transform());
    manager.bgEffectsParent = &bgEffects->transform();
    const json* weather = r.Member(r.root(), "", "weather", false, false);
    for (const char* name : {"Moon", "Rain", "Snow"}) {
        // Created before its data is looked up, so that a weather the file leaves out still takes
        // its place among the children and the order holds.
        engine::GameObject* effect = scene.CreateGameObject(name, &bgEffects->transform());
        const json* w = weather ? r.Member(*weather, "weather", name, false, false) : nullptr;
        if (!w) continue;
        const std::string where = std::string("weather.") + name;
        BuildLayers(r, scene, sky.get(), *w, where, effect->transform());
        // Falling weather comes from emitters just above the view that travel with the camera.
        EffectLook falling;
        falling.Read(r, *w, where, "particles");
        // Without particle layers there is nothing to emit, and the weather consists of its sky
        // alone.
        if (falling.layers.empty()) continue;
        engine::GameObject* emitters = scene.CreateGameObject("Emitters", &effect->transform());
        auto* follow = emitters->AddComponent<BackgroundParallax>();
        follow->factor = 1;
        follow->followY = true;
        // When "emitterHeight" is missing, y keeps the component's own default.
        r.Read(*w, where, "emitterHeight", follow->y, false, -1000.f, 1000.f);
        falling.Build(*emitters, 0);
    }
    // Without a "clear" member manager.clearSky is left untouched.
    if (const json* clear = r.Member(r.root(), "", "clear", false, false)) {
        engine::GameObject* clearSky = scene.CreateGameObject("ClearSky", &manager.transform());
        BuildLayers(r, scene, sky.get(), *clear, "clear", clearSky->transform());
        manager.clearSky = clearSky;
    }
    // One wrong field anywhere makes this false, though all that could be built stays in the
    // scene.
    return r.ok();
}
