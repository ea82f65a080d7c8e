/*
 * Keeps bullets for reuse in one ordinary pool and one pool per special template. OnStart fills
 * the ordinary pool from the bullets already under bulletsParent and leaves the special pools
 * empty; the getters then choose a pool and let Take reuse or make a bullet. A bullet counts as
 * free once it is inactive, so Clear has only to deactivate, and the bullet stays in its pool.
 */
#include "game/levelflow/IngredientManager.h"

#include "engine/core/Log.h"

void IngredientManager::OnStart() {
    ++startCount;
    bullets.clear();
    if (bulletsParent)
        for (engine::Transform* child : bulletsParent->transform().children())
            if (Bullet* bullet = child->gameObject().GetComponent<Bullet>()) {
                bullet->OnCreate();
                bullets.emplace_back(bullet);
            }
    specialBullets.assign(specialBulletPrfs.size(), {});
}

// Nothing marks a reused bullet as taken: until it becomes active, another call returns the same
// one. Entries whose bullet is gone are skipped.
Bullet* IngredientManager::Take(std::vector<engine::Weak<Bullet>>& pool, const engine::Prefab& prefab) {
    for (const engine::Weak<Bullet>& bullet : pool)
        if (bullet && !bullet->IsActive()) return bullet.get();
    if (!prefab) {
        engine::Log::Error("IngredientManager: no bullet template");
        return nullptr;
    }
    engine::Transform* parent = bulletsParent ? &bulletsParent->transform() : nullptr;
    engine::GameObject* go = gameObject().scene().Instantiate(prefab, parent);
    Bullet* bullet = go ? go->GetComponent<Bullet>() : nullptr;
    if (!bullet) {
        engine::Log::Error("IngredientManager: the bullet template made no bullet");
        return nullptr;
    }
    bullet->OnCreate();
    pool.emplace_back(bullet);
    return bullet;
}

Bullet* IngredientManager::GetBullet() { return Take(bullets, bulletPrf); }

Bullet* IngredientManager::GetSpecialBullet(int specialIndex) {
    // With three special templates, index 3 or -1 falls back to an ordinary bullet.
    if (specialIndex < 0 || specialIndex >= static_cast<int>(specialBulletPrfs.size())) return GetBullet();
    // Covers a call made before OnStart has sized the pools.
    if (specialBullets.size() < specialBulletPrfs.size()) specialBullets.resize(specialBulletPrfs.size());
    const auto i = static_cast<size_t>(specialIndex);
    return Take(specialBullets[i], specialBulletPrfs[i]);
}

void IngredientManager::Clear() {
    for (const engine::Weak<Bullet>& bullet : bullets)
        if (bullet && bullet->IsActive()) bullet->Deactive();
    for (const auto& pool : specialBullets)
        for (const engine::Weak<Bullet>& bullet : pool)
            if (bullet && bullet->IsActive()) bullet->Deactive();
}

bool IngredientManager::DeactiveAllBullet() const {
    for (const engine::Weak<Bullet>& bullet : bullets)
        if (bullet && bullet->IsActive()) return false;
    for (const auto& pool : specialBullets)
        for (const engine::Weak<Bullet>& bullet : pool)
            if (bullet && bullet->IsActive()) return false;
    return true;
}
