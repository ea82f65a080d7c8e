#pragma once
// One enemy shot: a pooled bullet along the muzzle, with this enemy as its shooter.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class SkeletonAnimation;
}

class EnemyController;
class EnemyAimController;
class EnemyAnimController;
class EnemyEffectController;

class EnemyFire : public engine::Component {
public:
    engine::Weak<EnemyController> enemyController;
    engine::Weak<EnemyAimController> enemyAimController;
    engine::Weak<EnemyAnimController> enemyAnimController;
    engine::Weak<EnemyEffectController> enemyEffectController;
    engine::Weak<engine::GameObject> gunTip;
    // The muzzle on the figure's "gun" bone, in the bone's space. The muzzle follows the gun after
    // every pose; like a follower on a mirrored figure, its right axis points back along the gun
    // while the figure faces left.
    engine::Vector2 muzzleOnGun{0.18f, 0.03f};

    void OnStart();
    void Fired();
    void OnDestroy() override;

private:
    void FollowGun(engine::SkeletonAnimation& figure);
    void Unsubscribe();
    engine::Weak<engine::SkeletonAnimation> followed_;
    int gunBone_ = -1;  // the figure's "gun" bone, looked up once: its rig never changes
    uint32_t followToken_ = 0;
};
