#pragma once
// The bullet pools shared by the hero and the enemies of both modes: the first inactive bullet is
// handed out, a new one is made only when all are busy, and nothing is ever destroyed.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"
#include "game/levelflow/Bullet.h"

class IngredientManager : public engine::Component, public engine::SingleInstance<IngredientManager> {
public:
    engine::Weak<engine::GameObject> bulletsParent;
    engine::Prefab bulletPrf;                       // the ordinary bullet
    std::vector<engine::Prefab> specialBulletPrfs;  // by special index; may be empty
    std::vector<engine::Weak<Bullet>> bullets;
    std::vector<std::vector<engine::Weak<Bullet>>> specialBullets;  // one pool per special template
    int startCount = 0;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();
    // Null only when a bullet has to be made and there is no template that makes one.
    Bullet* GetBullet();
    Bullet* GetSpecialBullet(int specialIndex);
    void Clear();
    // True when no bullet of any pool is in flight.
    bool DeactiveAllBullet() const;

private:
    Bullet* Take(std::vector<engine::Weak<Bullet>>& pool, const engine::Prefab& prefab);
};
