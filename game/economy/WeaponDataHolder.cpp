/*
 * Finds the list for a weapon class, then a record by its position there. GetWeapon refuses an
 * unknown class before it looks at the index. The pointers lead into this object's own lists, so a
 * record pointer holds only while its list is not resized.
 */
#include "game/economy/WeaponDataHolder.h"

#include <utility>

#include "engine/core/Log.h"

const std::vector<WeaponInfo>* WeaponDataHolder::GetList(LevelWeapon levelWeapon) const {
    switch (levelWeapon) {
        case LevelWeapon::Pistols: return &pistolsList;
        case LevelWeapon::SubmachineGuns: return &subMachineList;
        case LevelWeapon::SuperGuns: return &superList;
        case LevelWeapon::AutoGuns: return &autoGunList;
    }
    // Reached when a number outside 0 to 3 was cast to the class type.
    return nullptr;
}

std::vector<WeaponInfo>* WeaponDataHolder::GetList(LevelWeapon levelWeapon) {
    // as_const picks the const overload; without it this call would recurse forever. Casting const
    // away is allowed because this object is not const here.
    return const_cast<std::vector<WeaponInfo>*>(std::as_const(*this).GetList(levelWeapon));
}

const WeaponInfo* WeaponDataHolder::GetWeapon(LevelWeapon levelWeapon, int weaponIndex) const {
    const std::vector<WeaponInfo>* list = GetList(levelWeapon);
    if (!list) {
        engine::Log::Error("levelWeapon out of range");
        return nullptr;
    }
    // A negative index would read before the list; it is refused like one past its end.
    if (weaponIndex < 0) {
        engine::Log::Error("weaponIndex < 0");
        return nullptr;
    }
    if (weaponIndex >= static_cast<int>(list->size())) {
        switch (levelWeapon) {
            case LevelWeapon::Pistols: engine::Log::Error("weaponIndex>= pistolsList.Count"); break;
            case LevelWeapon::SubmachineGuns: engine::Log::Error("weaponIndex>= subMachineList.Count"); break;
            case LevelWeapon::SuperGuns: engine::Log::Error("weaponIndex>= superList.Count"); break;
            case LevelWeapon::AutoGuns: engine::Log::Error("weaponIndex>= autoGunList.Count"); break;
        }
        return nullptr;
    }
    return &(*list)[weaponIndex];
}
