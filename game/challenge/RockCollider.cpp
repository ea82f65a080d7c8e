/*
 * Handles damage and breaking for two obstacles. A rock loses health in steps and changes its look
 * on the way, while a box breaks in one call. Both end by playing their effect at the collider's
 * position and switching off the parent, so OnStart has to find that parent first.
 */
#include "game/challenge/RockCollider.h"

#include "engine/core/GameObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/EffectRockDestroy.h"
#include "game/presentation/EffectWoodBoxDestroy.h"

namespace Ricolet {

void RockCollider::OnStart() {
    trans = &transform();
    if (engine::Transform* parent = transform().parent()) parentObj = &parent->gameObject();
    wasDestroy = false;
    currentHealth = maxHealth;
    // Whole-number division: a maxHealth of 5 gives 3 and 1. Single points of damage then show
    // intact at 4, cracked at 3 and 2, badly cracked at 1, and break the rock at 0.
    level_1Health = 2 * maxHealth / 3;
    level_2Health = maxHealth / 3;
    Show(0);
}

void RockCollider::Show(int sprite) {
    shownSprite = sprite;
    // The index has to stay within 0 to 2, as the array holds three looks.
    if (engine::SpriteRenderer* s = spriteRenderer.get()) s->shapes = rocksSprites[static_cast<size_t>(sprite)];
}

void RockCollider::TakeDamage(engine::Vector3 /*position*/, engine::Vector3 /*direction*/, int damage) {
    // A broken rock takes no more hits, so the effect is not played twice.
    if (wasDestroy) return;
    currentHealth -= damage;
    // Tested from the lowest limit up, because a value under the second limit is under the first
    // one too.
    if (currentHealth <= 0) {
        currentHealth = 0;
        DestroyRock();
    } else if (currentHealth <= level_2Health) {
        Show(2);
    } else if (currentHealth <= level_1Health) {
        Show(1);
    }
}

void RockCollider::DestroyRock() {
    wasDestroy = true;
    if (EffectManager* effects = EffectManager::instance)
        if (EffectRockDestroy* effect = effects->GetEffectRockDestroy()) {
            effect->Setup(transform().position());
            effect->DoEffect();
        }
    if (engine::GameObject* rock = parentObj.get()) rock->SetActive(false);
}

}  // namespace Ricolet

void WoodBoxCollider::OnStart() {
    trans = &transform();
    if (engine::Transform* parent = transform().parent()) parentObj = &parent->gameObject();
}

void WoodBoxCollider::DestroyBox() {
    if (EffectManager* effects = EffectManager::instance)
        if (EffectWoodBoxDestroy* effect = effects->GetEffectWoodBoxDestroy()) {
            effect->Setup(transform().position());
            effect->DoEffect();
        }
    if (engine::GameObject* box = parentObj.get()) box->SetActive(false);
}
