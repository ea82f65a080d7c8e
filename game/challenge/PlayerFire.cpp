/*
 * Decides when the challenge hero's gun shoots. Setup loads the weapon and frees the trigger, Fire
 * does nothing until the cooldown has run out, and each shot reports its ammunition to
 * PlayerController.
 */
#include "game/challenge/PlayerFire.h"

#include "engine/core/Time.h"
#include "game/challenge/PlayerController.h"

namespace Ricolet {

void PlayerFire::Setup(const WeaponInfo& w) {
    LoadWeapon(w);
    isHoldFire = false;
    fireTimeCooldown = 0;
}

void PlayerFire::Fire() {
    if (fireTimeCooldown > 0) return;
    if (ammoLeft > 0) Shoot();
    else NoAmmoCue();
}

void PlayerFire::OnShot() {
    if (PlayerController* hero = PlayerController::instance.get()) hero->OnFire(ammoLeft, ammoTotal);
}

void PlayerFire::Update() {
    RunDown(engine::Time::deltaTime);
    if (isAutoGun && isHoldFire) HoldFire();
}

}  // namespace Ricolet
