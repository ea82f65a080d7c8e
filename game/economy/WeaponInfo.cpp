/*
 * Turns a weapon class into its name and tells whether a plain number is one of the classes, 0 to
 * 3.
 */
#include "game/economy/WeaponInfo.h"

std::string_view LevelWeaponName(LevelWeapon levelWeapon) {
    switch (levelWeapon) {
        case LevelWeapon::Pistols: return "Pistols";
        case LevelWeapon::SubmachineGuns: return "SubmachineGuns";
        case LevelWeapon::SuperGuns: return "SuperGuns";
        case LevelWeapon::AutoGuns: return "AutoGuns";
    }
    return {};
}

bool IsLevelWeapon(int value) { return value >= 0 && value < kLevelWeaponCount; }
