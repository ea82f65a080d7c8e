/*
 * Turns prop records into scene objects under one folder. BuildProps makes the folder through
 * Child, then has OpponentPrefabs create the tanks and weights in it and applies the authored
 * names afterwards. A prefab call that yields nothing is passed over, so the remaining props still
 * get built.
 */
#include "game/levelflow/LevelBuild.h"

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/opponents/ExploseObstance.h"
#include "game/opponents/OpponentPrefabs.h"

namespace levelfile {

engine::GameObject* Child(engine::Scene& scene, const std::string& name, engine::Transform& parent,
                          engine::Vector2 position) {
    engine::GameObject* go = scene.CreateGameObject(name, &parent);
    go->transform().SetLocalPosition({position.x, position.y, 0});
    return go;
}

engine::GameObject* BuildProps(engine::Scene& scene, engine::Transform& parent, const std::vector<TankRecord>& tanks,
                               const std::vector<WeightRecord>& weights, const std::filesystem::path& data,
                               bool chainReaction) {
    engine::GameObject* props = Child(scene, "Props", parent);
    for (const TankRecord& t : tanks)
        if (ExploseObstance* tank = OpponentPrefabs::CreateTank(scene, &props->transform(), t.position, t.radius,
                                                                t.size, t.targetLayers, data)) {
            tank->gameObject().name = t.name;
            tank->chainReaction = chainReaction;
        }
    for (const WeightRecord& w : weights) {
        // The prefab makes one tree under "Props"; its root takes the authored name.
        const int before = props->transform().childCount();
        OpponentPrefabs::CreateWeight(scene, &props->transform(), w.position, w.size, w.lockPosition, w.jointDistance,
                                      data);
        // The count taken before the call is also the index of the new child: with two children
        // already there it is 2, and GetChild(2) is the new root. An unchanged count means there
        // is nothing to rename.
        if (props->transform().childCount() > before) props->transform().GetChild(before)->gameObject().name = w.name;
    }
    return props;
}

}  // namespace levelfile
