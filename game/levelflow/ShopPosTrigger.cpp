#include "game/levelflow/ShopPosTrigger.h"

#include "engine/physics/Collider2D.h"

void ShopPosTrigger::OnStart(ShopType shopType_) {
    shopType = shopType_;
    if (luckyShop) luckyShop->SetActive(shopType == ShopType::Lucky);
    if (gunShop) gunShop->SetActive(shopType == ShopType::Weapon);
}

void ShopPosTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (other.gameObject().CompareTag("Player")) onShopReached.Invoke(targetCameraFollow);
}
