#pragma once
// Weapon and skin ownership, the equipped weapon and skin, and the order in which items were
// unlocked, all in the preference store. Nothing is cached: every read goes to the store.
//
//   "Unlock"{Class}{id}        1 = weapon owned            "Order"{Class}   owned ids in unlock order, "0,3,1,"
//   "CurrentLevelWeapon"       class of the equipped weapon "CurrentWeapon"{Class}  last equipped id of the class
//   "UnlockSkin"{id}           1 = skin owned              "OrderSkin"      owned skin ids in unlock order
//   "TotalSkinUnlock"          skins unlocked so far       "CurrentSkin"    equipped skin
//   "FirstLogin"               present once the first-login setup has run
#include <string>

#include "game/economy/WeaponInfo.h"

class WeaponPref {
public:
    // A new player owns and carries pistol 0 and wears skin 0; test mode unlocks everything.
    static void SetupOnFirstLogin();

    // Owns and equips the weapon; nothing when it is owned already.
    static void UnlockWeapon(LevelWeapon levelWeapon, int idWeapon);
    static bool WeaponIsUnlock(LevelWeapon levelWeapon, int idWeapon);
    static void SetOrderUnlockWeapon(LevelWeapon levelWeapon, int idWeapon);
    static std::string GetOrderUnlockWeapon(LevelWeapon levelWeapon);

    static void SetCurrentLevelWeapon(int id);
    static int GetCurrentLevelWeapon();
    // Within the class of "CurrentLevelWeapon"; nothing (or 0) when that holds no class.
    static void SetCurrentWeapon(int idWeapon);
    static int GetCurrentWeapon();

    // Owns and equips the skin; nothing when it is owned already.
    static void SetUnlockSkin(int idSkin);
    static bool GetUnlockSkin(int idSkin);
    static void SetOrderUnlockSkin(int idSkin);
    static std::string GetOrderUnlockSkin();
    static int TotalSkinUnlock();
    // Every skin of the catalogue is owned (true for an empty catalogue).
    static bool WasUnlockAllSkin();
    static void SetCurrentSkin(int idSkin);
    static int CurrentSkin();
};
