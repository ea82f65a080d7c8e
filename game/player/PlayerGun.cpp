/*
 * Keeps the magazine and timing of the hero's gun and launches its bullets. A derived class runs
 * the cooldowns down, asks for shots when its mode allows, and hears back through OnShot and
 * NoAmmoCue. Shoot starts LaunchBullets as a routine, so a shot can outlast the call that began
 * it.
 */
#include "game/player/PlayerGun.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerEffectController.h"

namespace {
constexpr float kBulletInterval = 0.075f;  // real seconds between the bullets of one shot
}

void PlayerGun::OnStart() {
    playerEffectController = GetComponent<PlayerEffectController>();
    playerAnimController = GetComponent<PlayerAnimController>();
    damage = 1;
    bulletPerOneShoot = 1;
    isHoldFire = false;
}

void PlayerGun::LoadWeapon(const WeaponInfo& weaponInfo) {
    // Must come first: the routine reads damage, levelWeapon and idWeapon anew for each bullet, so
    // a shot still launching would go on with the new weapon's values.
    StopShooting();
    ammoTotal = ammoLeft = weaponInfo.totalBullet;
    damage = weaponInfo.damagePerBullet;
    bulletPerOneShoot = weaponInfo.bulletPerOneShoot;
    isAutoGun = weaponInfo.levelWeapon == LevelWeapon::AutoGuns;
    levelWeapon = weaponInfo.levelWeapon;
    idWeapon = weaponInfo.idWeapon;
}

void PlayerGun::HoldTrigger() {
    if (fireTimeCooldown > 0) return;
    if (ammoLeft > 0) {
        Shoot();
    } else if (noAmmoTimeCooldown <= 0) {
        noAmmoTimeCooldown = fireTime;
        NoAmmoCue();
    }
}

void PlayerGun::Shoot() {
    // A shot of several bullets may still be launching its last ones; both run to their end.
    StartRoutine(LaunchBullets());
    fireTimeCooldown = isAutoGun ? autoGunFireTime : fireTime;
    // One unit per shot, whatever its bullet count: three bullets still take the magazine from 5
    // to 4. OnShot follows so that it reports the reduced count.
    --ammoLeft;
    OnShot();
}

void PlayerGun::RunDown(float shotStep) {
    if (fireTimeCooldown > 0) fireTimeCooldown -= shotStep;
    if (noAmmoTimeCooldown > 0) noAmmoTimeCooldown -= engine::Time::deltaTime;
}

void PlayerGun::NoAmmoEffect() {
    if (PlayerEffectController* e = playerEffectController.get()) e->NoAmmo();
}

engine::Routine PlayerGun::LaunchBullets() {
    const int count = bulletPerOneShoot;
    for (int i = 0; i < count; ++i) {
        // Looked up again for each bullet because either object may be gone after a wait.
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
        // Runs for each bullet, even if none could be launched, so a shot of three switches guns
        // three times.
        if (PlayerEffectController* e = playerEffectController.get()) e->Shooting();
        co_await engine::WaitRealSeconds(kBulletInterval);
    }
}
