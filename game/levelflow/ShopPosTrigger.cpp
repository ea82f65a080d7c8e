#include "game/levelflow/ShopPosTrigger.h"

#include "engine/physics/Collider2D.h"
#include "game/levelflow/GameplayController.h"

void ShopPosTrigger::OnStart(ShopType shopType_) {
    shopType = shopType_;
    if (luckyShop) luckyShop->SetActive(shopType == ShopType::Lucky);
    if (gunShop) gunShop->SetActive(shopType == ShopType::Weapon);
}

void ShopPosTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    // The gameplay controller opens the shop here, or ends a level that has none.
    if (other.gameObject().CompareTag("Player") && GameplayController::instance)
        GameplayController::instance->OnTrigger_Shop(targetCameraFollow);
}
