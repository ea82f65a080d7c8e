#include "game/player/PlayerFire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerEffectController.h"

namespace {
constexpr float kBulletInterval = 0.075f;  // real seconds between the bullets of one shot
}

void PlayerFire::OnStart() {
    playerAimController = GetComponent<PlayerAimController>();
    playerEffectController = GetComponent<PlayerEffectController>();
    playerAnimController = GetComponent<PlayerAnimController>();
    damage = 1;
    bulletPerOneShoot = 1;
    isHoldFire = false;
}

void PlayerFire::Setup(const WeaponInfo& weaponInfo) {
    StopShooting();
    ammoTotal = ammoLeft = weaponInfo.totalBullet;
    damage = weaponInfo.damagePerBullet;
    bulletPerOneShoot = weaponInfo.bulletPerOneShoot;
    isAutoGun = weaponInfo.levelWeapon == LevelWeapon::AutoGuns;
    levelWeapon = weaponInfo.levelWeapon;
    idWeapon = weaponInfo.idWeapon;
}

void PlayerFire::Setup(engine::GameObject* tip) { gunTip = tip; }

void PlayerFire::Reload() {
    ammoLeft = ammoTotal;
    if (PlayerEffectController* e = playerEffectController.get()) e->Reloading();
}

bool PlayerFire::CanShoot() const {
    const PlayerAimController* aim = playerAimController.get();
    return aim && aim->isAiming && aim->drawAimLine;
}

void PlayerFire::OnFire() {
    if (fireTimeCooldown <= 0 && CanShoot()) {
        if (ammoLeft <= 0) {
            NoAmmoCue();
        } else {
            Shoot();
        }
    }
    isHoldFire = true;
}

void PlayerFire::CancelFire() { isHoldFire = false; }

void PlayerFire::HoldFire() {
    if (!CanShoot()) {
        isHoldFire = false;
        return;
    }
    if (fireTimeCooldown > 0) return;
    if (ammoLeft > 0) {
        Shoot();
    } else if (noAmmoTimeCooldown <= 0) {
        noAmmoTimeCooldown = fireTime;
        NoAmmoCue();
    }
}

void PlayerFire::Shoot() {
    // A shot of several bullets may still be launching its last ones; both run to their end.
    StartRoutine(ShootRoutine());
    fireTimeCooldown = isAutoGun ? autoGunFireTime : fireTime;
    --ammoLeft;
    if (PlayerController* hero = PlayerController::instance.get()) hero->OnFire(ammoLeft, ammoTotal);
}

void PlayerFire::NoAmmoCue() {
    if (PlayerEffectController* e = playerEffectController.get()) e->NoAmmo();
    if (PlayerController* hero = PlayerController::instance.get()) hero->NoAmmo();
}

void PlayerFire::StopShooting() { StopAllRoutines(); }

engine::Routine PlayerFire::ShootRoutine() {
    const int count = bulletPerOneShoot;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* tip = gunTip.get();
        IngredientManager* pool = IngredientManager::instance.get();
        if (tip && pool) {
            engine::Vector2 dir = tip->transform().right();
            if (playerAnimController && playerAnimController->isFlip) dir = dir * -1.f;
            Bullet* bullet = levelWeapon == LevelWeapon::SuperGuns ? pool->GetSpecialBullet(idWeapon) : pool->GetBullet();
            if (bullet) {
                bullet->Setup(tip->transform().position(), engine::Vector3(dir), true, damage, nullptr);
                bullet->Active();
            }
        }
        if (PlayerEffectController* e = playerEffectController.get()) e->Shooting();
        co_await engine::WaitRealSeconds(kBulletInterval);
    }
}

void PlayerFire::Update() {
    if (fireTimeCooldown > 0) fireTimeCooldown -= engine::Time::unscaledDeltaTime;
    if (noAmmoTimeCooldown > 0) noAmmoTimeCooldown -= engine::Time::deltaTime;
    if (isAutoGun && isHoldFire) HoldFire();
}
