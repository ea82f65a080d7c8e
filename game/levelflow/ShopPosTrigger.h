#pragma once
// The shop position of a level copy: shows the decoration of the shop the level opens, and tells
// the level flow when the hero gets there.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/GameMode.h"

class ShopPosTrigger : public engine::Component {
public:
    ShopType shopType = ShopType::None;
    engine::Weak<engine::GameObject> luckyShop, gunShop;
    engine::Transform* targetCameraFollow = nullptr;  // a child, lives as long as this

    void OnStart(ShopType shopType);
    void OnTriggerEnter2D(engine::Collider2D& other) override;
};
