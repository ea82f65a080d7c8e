#pragma once
// The weapon catalogue: four class lists of authored records, read-only at run time.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/economy/WeaponInfo.h"

class WeaponDataHolder : public engine::Component, public engine::SingleInstance<WeaponDataHolder> {
public:
    std::vector<WeaponInfo> pistolsList;
    std::vector<WeaponInfo> subMachineList;
    std::vector<WeaponInfo> superList;
    std::vector<WeaponInfo> autoGunList;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }

    // The record, or null with an error logged when the class or the index is out of range.
    const WeaponInfo* GetWeapon(LevelWeapon levelWeapon, int weaponIndex) const;
    // The class list; null outside the four classes.
    const std::vector<WeaponInfo>* GetList(LevelWeapon levelWeapon) const;
    std::vector<WeaponInfo>* GetList(LevelWeapon levelWeapon);
};
