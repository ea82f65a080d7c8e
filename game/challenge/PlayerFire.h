#pragma once
// The challenge hero's magazine: one shot per release (an automatic weapon also fires while held),
// no reload; every shot takes one bullet of the magazine however many bullets it launches.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SInt.h"
#include "game/economy/WeaponInfo.h"

class PlayerAnimController;
class PlayerEffectController;

namespace Ricolet {

class PlayerFire : public engine::Component {
public:
    engine::Weak<::PlayerAnimController> playerAnimController;
    engine::Weak<::PlayerEffectController> playerEffectController;
    engine::Weak<engine::GameObject> gunTip;
    float fireTime = 0.02f;        // game seconds between shots; also the empty cue's repeat while held
    float autoGunFireTime = 0.2f;  // game seconds between shots of an automatic weapon
    float fireTimeCooldown = 0;
    float noAmmoTimeCooldown = 0;
    int ammoTotal = 5;
    int ammoLeft = 5;
    SInt damage = 1;
    SInt bulletPerOneShoot = 1;
    bool isAutoGun = false;
    bool isHoldFire = false;
    LevelWeapon levelWeapon = LevelWeapon::Pistols;
    int idWeapon = 0;

    void OnStart();
    void Setup(const WeaponInfo& weaponInfo);
    void Fire();
    void HoldFire();
    void StopShooting() { StopAllRoutines(); }
    void Update() override;

private:
    void Shoot(float cooldown);
    void NoAmmoCue();
    engine::Routine DoFire();
};

}  // namespace Ricolet
