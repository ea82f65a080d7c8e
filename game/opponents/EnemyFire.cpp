/*
 * Keeps the muzzle object on the figure's gun and fires pooled bullets from it. OnStart hooks
 * FollowGun to the figure's updates, so Fired can take position and direction straight from
 * gunTip. The controller's OnStart must have run the animation controller's first, as the figure
 * is taken from there.
 */
#include "game/opponents/EnemyFire.h"

#include "engine/anim/SkeletonAnimation.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/opponents/EnemyAimController.h"
#include "game/opponents/EnemyAnimController.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/EnemyEffectController.h"

void EnemyFire::OnStart() {
    enemyController = GetComponent<EnemyController>();
    enemyAimController = GetComponent<EnemyAimController>();
    enemyAnimController = GetComponent<EnemyAnimController>();
    enemyEffectController = GetComponent<EnemyEffectController>();
    Unsubscribe();
    const EnemyAnimController* anim = enemyAnimController.get();
    if (engine::SkeletonAnimation* figure = anim ? anim->anim.get() : nullptr) {
        followed_ = figure;
        const engine::Bone* gun = figure->skeleton().FindBone("gun");
        // A rig without a "gun" bone gives -1, and FollowGun then leaves the muzzle where it was
        // placed.
        gunBone_ = gun ? figure->skeleton().BoneIndex(*gun) : -1;
        followToken_ = figure->onUpdated.Add([this](engine::SkeletonAnimation& f) { FollowGun(f); });
    }
}

void EnemyFire::OnDestroy() { Unsubscribe(); }

void EnemyFire::Unsubscribe() {
    if (engine::SkeletonAnimation* figure = followed_.get()) figure->onUpdated.Remove(followToken_);
    followed_ = nullptr;
}

void EnemyFire::FollowGun(engine::SkeletonAnimation& figure) {
    engine::GameObject* tip = gunTip.get();
    if (!tip || gunBone_ < 0) return;
    const engine::Transform::Affine m = figure.BoneToWorld(figure.skeleton().bones()[static_cast<size_t>(gunBone_)]);
    const engine::Vector2 p = m.Apply(muzzleOnGun);
    const engine::Vector3 old = tip->transform().position();
    // The muzzle moves in the plane and keeps its own depth.
    tip->transform().SetPosition({p.x, p.y, old.z});
    const engine::Vector2 along{m.a, m.b};
    const bool mirrored = figure.transform().lossyScale().x < 0;
    // On a mirrored figure whose gun points left, along is (-1, 0) and right becomes (1, 0); Fired
    // reverses it again, so the bullet still flies left.
    tip->transform().SetRight(mirrored ? -along : along);
}

void EnemyFire::Fired() {
    engine::GameObject* tip = gunTip.get();
    if (!tip) return;
    engine::Vector2 dir = tip->transform().right().normalized();
    if (const EnemyAnimController* anim = enemyAnimController.get(); anim && anim->isFlip) dir = -dir;
    // Flash and sound come before the pool is asked, so they play even when no bullet is
    // available.
    if (EnemyEffectController* effects = enemyEffectController.get()) effects->Shooting();
    IngredientManager* pool = IngredientManager::instance;
    Bullet* bullet = pool ? pool->GetBullet() : nullptr;
    if (!bullet) return;
    // The bullet is set up in full before Active is called on it.
    bullet->Setup(tip->transform().position(), {dir.x, dir.y, 0}, false, 1, enemyController.get());
    bullet->Active();
}
