// The opponents' part of the game scene: the physics layers and the bullet pool, with the values of
// data/scene/opponents.json.
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "game/levelflow/IngredientManager.h"
#include "game/opponents/OpponentPrefabs.h"
#include "game/scene/DataReader.h"
#include "game/scene/GameSceneParts.h"

bool BuildOpponents(engine::Scene& scene, const GameSceneOptions& options) {
    OpponentPrefabs::SetupLayers();
    DataReader r(options.dataFolder, "scene/opponents.json");
    OpponentPrefabs::BulletSettings bullet;
    // Bullets made before play, so that the first shots of a level create nothing.
    int premadeBullets = 24;
    r.Read(r.root(), "", "premadeBullets", premadeBullets, false, 0, 1000);
    if (const nlohmann::json* b = r.Member(r.root(), "", "Bullet", false, false)) {
        r.Read(*b, "Bullet", "mass", bullet.mass, false, 0.001f, 100.f);
        r.Read(*b, "Bullet", "radius", bullet.radius, false, 0.001f, 1.f);
        r.Read(*b, "Bullet", "bounciness", bullet.bounciness, false, 0.f, 1.f);
        r.Read(*b, "Bullet", "trailTime", bullet.trailTime, false, 0.f, 10.f);
        r.Read(*b, "Bullet", "trailWidth", bullet.trailWidth, false, 0.f, 1.f);
    }

    // The managers claim their instances only when the scene first runs.
    IngredientManager* pool = nullptr;
    for (engine::Transform* root : scene.roots())
        if ((pool = root->gameObject().GetComponent<IngredientManager>())) break;
    if (!pool) return r.ok();
    engine::GameObject* parent = scene.CreateGameObject("Bullets", &pool->transform());
    pool->bulletsParent = parent;
    pool->bulletPrf = [&scene, bullet](engine::Transform* at) { return OpponentPrefabs::CreateBullet(scene, at, bullet); };
    for (int i = 0; i < premadeBullets; ++i) OpponentPrefabs::CreateBullet(scene, &parent->transform(), bullet);
    return r.ok();
}
