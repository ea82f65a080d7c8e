#pragma once
// Turns the player's touch into shots: a press fires when an aim window shows its line, an automatic
// weapon keeps firing while held, and each shot takes one unit from the magazine.
#include "game/player/PlayerGun.h"

class PlayerAimController;

class PlayerFire : public PlayerGun {
public:
    engine::Weak<PlayerAimController> playerAimController;
    engine::Weak<engine::GameObject> aimTrans;
    // fireTime and autoGunFireTime count in real seconds here.

    void OnStart();
    void Setup(const WeaponInfo& weaponInfo) { LoadWeapon(weaponInfo); }
    void Setup(engine::GameObject* gunTip);
    void Reload();
    void OnFire();
    void CancelFire();
    void HoldFire();

    void Update() override;

private:
    bool CanShoot() const;
    void OnShot() override;
    void NoAmmoCue() override;
};
