#pragma once
// A rock's solid collider (tagged "Rock"): bullets bounce off it and chip it; it shows three looks
// (intact, cracked, badly cracked) as its health runs down and breaks when none is left.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/render/Shape.h"

namespace engine {
class SpriteRenderer;
class Transform;
}  // namespace engine

namespace Ricolet {

class RockCollider : public engine::Component {
public:
    engine::Transform* trans = nullptr;
    engine::Weak<engine::GameObject> parentObj;  // the rock, the collider's parent
    engine::Weak<engine::SpriteRenderer> spriteRenderer;
    std::array<std::vector<engine::VectorShape>, 3> rocksSprites;  // intact, cracked, badly cracked
    int maxHealth = 5;
    int level_1Health = 3;  // at or below: cracked
    int level_2Health = 1;  // at or below: badly cracked
    bool wasDestroy = false;
    int currentHealth = 5;
    int shownSprite = 0;

    void Awake() override { OnStart(); }
    void OnStart();
    void TakeDamage(engine::Vector3 position, engine::Vector3 direction, int damage);
    void DestroyRock();

private:
    void Show(int sprite);
};

}  // namespace Ricolet

// A wooden box's solid collider (tagged "WoodBox"): the first bullet breaks it.
class WoodBoxCollider : public engine::Component {
public:
    engine::Transform* trans = nullptr;
    engine::Weak<engine::GameObject> parentObj;  // the box, the collider's parent

    void Awake() override { OnStart(); }
    void OnStart();
    void DestroyBox();
};
