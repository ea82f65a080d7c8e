#include "game/challenge/PlayerFire.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/challenge/PlayerController.h"
#include "game/levelflow/Bullet.h"
#include "game/levelflow/IngredientManager.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerEffectController.h"

namespace Ricolet {

namespace {
constexpr float kBulletInterval = 0.075f;  // real seconds between the bullets of one shot
}

void PlayerFire::OnStart() {
    playerAnimController = GetComponent<::PlayerAnimController>();
    playerEffectController = GetComponent<::PlayerEffectController>();
    damage = 1;
    bulletPerOneShoot = 1;
    isHoldFire = false;
}

void PlayerFire::Setup(const WeaponInfo& w) {
    StopShooting();
    ammoTotal = ammoLeft = w.totalBullet;
    damage = w.damagePerBullet;
    bulletPerOneShoot = w.bulletPerOneShoot;
    isHoldFire = false;
    isAutoGun = w.levelWeapon == LevelWeapon::AutoGuns;
    levelWeapon = w.levelWeapon;
    idWeapon = w.idWeapon;
    fireTimeCooldown = 0;
}

void PlayerFire::Fire() {
    if (fireTimeCooldown > 0) return;
    if (ammoLeft > 0) Shoot(isAutoGun ? autoGunFireTime : fireTime);
    else NoAmmoCue();
}

void PlayerFire::HoldFire() {
    if (fireTimeCooldown > 0) return;
    if (ammoLeft > 0) {
        Shoot(autoGunFireTime);
    } else if (noAmmoTimeCooldown <= 0) {
        noAmmoTimeCooldown = fireTime;
        NoAmmoCue();
    }
}

void PlayerFire::Shoot(float cooldown) {
    StartRoutine(DoFire());
    fireTimeCooldown = cooldown;
    --ammoLeft;
    if (PlayerController* hero = PlayerController::instance.get()) hero->OnFire(ammoLeft, ammoTotal);
}

void PlayerFire::NoAmmoCue() {
    if (::PlayerEffectController* effects = playerEffectController.get()) effects->NoAmmo();
}

engine::Routine PlayerFire::DoFire() {
    const int count = bulletPerOneShoot;
    for (int i = 0; i < count; ++i) {
        engine::GameObject* tip = gunTip.get();
        IngredientManager* pool = IngredientManager::instance.get();
        if (tip && pool) {
            engine::Vector2 dir = tip->transform().right().normalized();
            if (playerAnimController && playerAnimController->isFlip) dir = dir * -1.f;
            Bullet* bullet = levelWeapon == LevelWeapon::SuperGuns ? pool->GetSpecialBullet(idWeapon) : pool->GetBullet();
            if (bullet) {
                bullet->Setup(tip->transform().position(), engine::Vector3(dir), true, damage, nullptr);
                bullet->Active();
            }
        }
        if (::PlayerEffectController* effects = playerEffectController.get()) effects->Shooting();
        co_await engine::WaitRealSeconds(kBulletInterval);
    }
}

void PlayerFire::Update() {
    if (fireTimeCooldown > 0) fireTimeCooldown -= engine::Time::deltaTime;
    if (noAmmoTimeCooldown > 0) noAmmoTimeCooldown -= engine::Time::deltaTime;
    if (isAutoGun && isHoldFire) HoldFire();
}

}  // namespace Ricolet
