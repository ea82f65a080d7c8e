#pragma once
// One authored weapon record and the four weapon classes.
#include <cstdint>
#include <string>
#include <string_view>

enum class LevelWeapon : int32_t {
    Pistols = 0,
    SubmachineGuns = 1,
    SuperGuns = 2,
    AutoGuns = 3,
};

inline constexpr int kLevelWeaponCount = 4;

// The class name as it appears in preference keys ("UnlockPistols0"); empty outside the four classes.
std::string_view LevelWeaponName(LevelWeapon levelWeapon);
bool IsLevelWeapon(int value);

struct WeaponInfo {
    LevelWeapon levelWeapon = LevelWeapon::Pistols;
    int idWeapon = 0;  // position in its class list
    std::string spriteWeapon;
    std::string nameWeapon;
    int damagePerBullet = 1;
    int bulletPerOneShoot = 1;
    int totalBullet = 1;  // magazine size
    int price = 0;
    // Clip names, resolved by the audio code; empty = the hero's default sound.
    std::string shootingClip;
    std::string reloadingClip;
    std::string attachmentName;  // drawn in the "gun" and "gun2" slots
};
