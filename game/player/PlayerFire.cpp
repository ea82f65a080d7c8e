/*
 * Decides when the player's input becomes a shot and leaves the shot itself to the PlayerGun base.
 * OnFire tries one shot at once and marks the trigger held. For automatic weapons Update repeats
 * it through HoldFire until CancelFire or a lost aim clears the mark.
 */
#include "game/player/PlayerFire.h"

#include "engine/core/Time.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerEffectController.h"

void PlayerFire::OnStart() {
    playerAimController = GetComponent<PlayerAimController>();
    PlayerGun::OnStart();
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
    // Set even when the cooldown blocked the press, so an automatic weapon can still fire from
    // Update once it ends.
    isHoldFire = true;
}

void PlayerFire::CancelFire() { isHoldFire = false; }

void PlayerFire::HoldFire() {
    if (!CanShoot()) {
        isHoldFire = false;
        return;
    }
    HoldTrigger();
}

void PlayerFire::OnShot() {
    if (PlayerController* hero = PlayerController::instance.get()) hero->OnFire(ammoLeft, ammoTotal);
}

void PlayerFire::NoAmmoCue() {
    NoAmmoEffect();
    if (PlayerController* hero = PlayerController::instance.get()) hero->NoAmmo();
}

void PlayerFire::Update() {
    // Runs before HoldFire so that a cooldown ending this frame allows a shot in the same frame.
    RunDown(engine::Time::unscaledDeltaTime);
    if (isAutoGun && isHoldFire) HoldFire();
}
