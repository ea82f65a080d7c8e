#pragma once
// The hero's gun as both modes fire it: the magazine of the weapon carried, the cooldowns between shots
// and of the empty cue, and the bullets of one shot launched from the gun's tip one after another.
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SInt.h"
#include "game/economy/WeaponInfo.h"

class PlayerAnimController;
class PlayerEffectController;

class PlayerGun : public engine::Component {
public:
    engine::Weak<PlayerAnimController> playerAnimController;
    engine::Weak<PlayerEffectController> playerEffectController;
    engine::Weak<engine::GameObject> gunTip;
    float fireTime = 0.075f;       // seconds between shots; also the empty cue's repeat while held
    float autoGunFireTime = 0.2f;  // seconds between shots of an automatic weapon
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

    // Ends a shot whose bullets are still being launched.
    void StopShooting() { StopAllRoutines(); }

    void OnStart();

protected:
    // A full magazine of `weaponInfo`, its damage, bullets per shot and kind; a shot still launching ends.
    void LoadWeapon(const WeaponInfo& weaponInfo);
    // The trigger held: a shot when the gun is ready and loaded, else the empty cue at most every fireTime.
    void HoldTrigger();
    // One shot: its bullets launch, the weapon kind's cooldown starts, the magazine loses one.
    void Shoot();
    // The cooldowns run down; the one between shots by `shotStep` (real or game time, by mode).
    void RunDown(float shotStep);

    // The hero hears of a shot and of an empty magazine.
    virtual void OnShot() = 0;
    virtual void NoAmmoCue() = 0;
    void NoAmmoEffect();

private:
    engine::Routine LaunchBullets();
};
