#pragma once
// The challenge hero's magazine: one shot per release (an automatic weapon also fires while held),
// no reload; every shot takes one bullet of the magazine however many bullets it launches.
#include "game/player/PlayerGun.h"

namespace Ricolet {

class PlayerFire : public ::PlayerGun {
public:
    // fireTime and autoGunFireTime count in game seconds here.
    PlayerFire() { fireTime = 0.02f; }

    void Setup(const WeaponInfo& weaponInfo);
    void Fire();
    void HoldFire() { HoldTrigger(); }
    void Update() override;

private:
    void OnShot() override;
    void NoAmmoCue() override { NoAmmoEffect(); }
};

}  // namespace Ricolet
