#pragma once
// Turns the player's touch into shots: a press fires when an aim window shows its line, an automatic
// weapon keeps firing while held, and each shot takes one unit from the magazine.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SInt.h"
#include "game/economy/WeaponInfo.h"

class PlayerAimController;
class PlayerEffectController;
class PlayerAnimController;

class PlayerFire : public engine::Component {
public:
    engine::Weak<PlayerAimController> playerAimController;
    engine::Weak<PlayerEffectController> playerEffectController;
    engine::Weak<PlayerAnimController> playerAnimController;
    engine::Weak<engine::GameObject> aimTrans;
    engine::Weak<engine::GameObject> gunTip;
    float fireTime = 0.075f;       // real seconds between shots; also the empty cue's repeat while held
    float autoGunFireTime = 0.2f;  // real seconds between shots of an automatic weapon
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
    void Setup(engine::GameObject* gunTip);
    void Reload();
    void OnFire();
    void CancelFire();
    void HoldFire();
    // Ends a shot whose bullets are still being launched.
    void StopShooting();

    void Update() override;

private:
    bool CanShoot() const;
    void Shoot();
    void NoAmmoCue();
    engine::Routine ShootRoutine();
};
