/*
 * Keeps weapon and skin ownership, the equipped items and the order of unlocking in the preference
 * store, with no state of its own in memory. An unlock sets a flag under a key built from the
 * item's id, and for weapons its class, then appends the id to an order string and equips the
 * item; a repeated unlock stops at the flag. The equipped weapon is held in two steps: the current
 * class, and a current weapon stored separately for each class.
 */
#include "game/core/WeaponPref.h"

#include <string_view>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/presentation/AudioManager.h"
#include "game/services/AnalyticsManager.h"

using engine::PlayerPrefs;

namespace {
std::string UnlockKey(LevelWeapon levelWeapon, int idWeapon) {
    return "Unlock" + std::string(LevelWeaponName(levelWeapon)) + std::to_string(idWeapon);
}
std::string OrderKey(LevelWeapon levelWeapon) { return "Order" + std::string(LevelWeaponName(levelWeapon)); }
std::string CurrentWeaponKey(LevelWeapon levelWeapon) { return "CurrentWeapon" + std::string(LevelWeaponName(levelWeapon)); }
std::string UnlockSkinKey(int idSkin) { return "UnlockSkin" + std::to_string(idSkin); }

// The analytics event of a first unlock, by class.
std::string_view UnlockEventFormat(LevelWeapon levelWeapon) {
    switch (levelWeapon) {
        case LevelWeapon::Pistols: return "PistolGun_{0:000}";
        case LevelWeapon::SubmachineGuns: return "SubGun_{0:000}";
        case LevelWeapon::SuperGuns: return "SpecialGun_{0:000}";
        case LevelWeapon::AutoGuns: return "AutoGun_{0:000}";
    }
    // UnlockWeapon turns away a class without a name before it asks for a format.
    return {};
}

// Whether the order string "0,3,1," holds `id`.
bool OrderHolds(std::string_view order, int id) {
    // The comma is part of the comparison and whole entries are compared, so looking for 1 in
    // "0,11," finds nothing, where a plain text search would hit the end of "11,".
    const std::string entry = std::to_string(id) + ",";
    for (size_t start = 0; start < order.size();) {
        const size_t comma = order.find(',', start);
        // Digits after the last comma do not count as an entry.
        if (comma == std::string_view::npos) return false;
        if (order.substr(start, comma - start + 1) == entry) return true;
        start = comma + 1;
    }
    return false;
}

// Appends "id," unless the string holds the id already.
void AppendOrder(std::string_view key, int id) {
    const std::string order = PlayerPrefs::GetString(key, "");
    // With "0,3," stored, a new id 1 gives "0,3,1,", so the string lists ids in the order they
    // were unlocked.
    if (!OrderHolds(order, id)) PlayerPrefs::SetString(key, order + std::to_string(id) + ",");
}
}  // namespace

void WeaponPref::SetupOnFirstLogin() {
    if (!PlayerPrefs::HasKey("FirstLogin")) {
        engine::Log::Info("First login");
        UnlockWeapon(LevelWeapon::Pistols, 0);
        SetUnlockSkin(0);
        // Written last: if the setup is cut short, it runs again at the next start, and items
        // already unlocked are passed over.
        PlayerPrefs::SetInt("FirstLogin", 1);
    }
    // Test mode goes through the catalogues at every start, not just the first, so entries added
    // later are unlocked too.
    if (!GameManager::instance || !GameManager::instance->isTestMode) return;
    // Each unlock equips its item, so the last weapon of the last class and the last skin end up worn.
    if (const WeaponDataHolder* weapons = WeaponDataHolder::instance) {
        for (int c = 0; c < kLevelWeaponCount; ++c) {
            const auto levelWeapon = static_cast<LevelWeapon>(c);
            const int count = static_cast<int>(weapons->GetList(levelWeapon)->size());
            for (int id = 0; id < count; ++id) UnlockWeapon(levelWeapon, id);
        }
    }
    if (const SkinDataHolder* skins = SkinDataHolder::Instance) {
        for (const SkinInfo& skin : skins->iconSkinList) SetUnlockSkin(skin.idSkin);
    }
}

void WeaponPref::UnlockWeapon(LevelWeapon levelWeapon, int idWeapon) {
    if (LevelWeaponName(levelWeapon).empty()) {
        engine::Log::Error("levelWeapon out of range");
        return;
    }
    // Keeps the sound, the equipping and the analytics event to the first unlock.
    if (WeaponIsUnlock(levelWeapon, idWeapon)) return;
    AudioManager::PlayHandle(ClipName::UnlockItem, 1.0f);
    engine::Log::Info("Unlock weapon " + std::string(LevelWeaponName(levelWeapon)) + " Id " + std::to_string(idWeapon));
    PlayerPrefs::SetInt(UnlockKey(levelWeapon, idWeapon), 1);
    SetOrderUnlockWeapon(levelWeapon, idWeapon);
    // The class must be set before the weapon, because SetCurrentWeapon files the id under
    // whatever class is current. The other way round, the id would land in the previously equipped
    // class.
    SetCurrentLevelWeapon(static_cast<int>(levelWeapon));
    SetCurrentWeapon(idWeapon);
    AnalyticsManager::LogEvent(engine::Format(UnlockEventFormat(levelWeapon), idWeapon));
}

bool WeaponPref::WeaponIsUnlock(LevelWeapon levelWeapon, int idWeapon) {
    if (LevelWeaponName(levelWeapon).empty()) return false;
    return PlayerPrefs::GetInt(UnlockKey(levelWeapon, idWeapon), 0) != 0;
}

void WeaponPref::SetOrderUnlockWeapon(LevelWeapon levelWeapon, int idWeapon) {
    if (LevelWeaponName(levelWeapon).empty()) return;
    AppendOrder(OrderKey(levelWeapon), idWeapon);
}

std::string WeaponPref::GetOrderUnlockWeapon(LevelWeapon levelWeapon) {
    if (LevelWeaponName(levelWeapon).empty()) return {};
    return PlayerPrefs::GetString(OrderKey(levelWeapon), "");
}

// Stored unchecked; SetCurrentWeapon and GetCurrentWeapon test the class when they use it.
void WeaponPref::SetCurrentLevelWeapon(int id) { PlayerPrefs::SetInt("CurrentLevelWeapon", id); }
int WeaponPref::GetCurrentLevelWeapon() { return PlayerPrefs::GetInt("CurrentLevelWeapon", 0); }

void WeaponPref::SetCurrentWeapon(int idWeapon) {
    const int levelWeapon = GetCurrentLevelWeapon();
    if (!IsLevelWeapon(levelWeapon)) return;
    PlayerPrefs::SetInt(CurrentWeaponKey(static_cast<LevelWeapon>(levelWeapon)), idWeapon);
}

// Each class remembers its own weapon, so switching class brings back the one last equipped there.
// A stored class out of range gives 0, as does a class with nothing stored.
int WeaponPref::GetCurrentWeapon() {
    const int levelWeapon = GetCurrentLevelWeapon();
    if (!IsLevelWeapon(levelWeapon)) return 0;
    return PlayerPrefs::GetInt(CurrentWeaponKey(static_cast<LevelWeapon>(levelWeapon)), 0);
}

void WeaponPref::SetUnlockSkin(int idSkin) {
    // Without this return a repeated unlock would raise TotalSkinUnlock again, since the counter
    // is stored apart from the flags.
    if (GetUnlockSkin(idSkin)) return;
    engine::Log::Info("Unlock Skin " + std::to_string(idSkin));
    PlayerPrefs::SetInt(UnlockSkinKey(idSkin), 1);
    SetCurrentSkin(idSkin);
    SetOrderUnlockSkin(idSkin);
    PlayerPrefs::SetInt("TotalSkinUnlock", TotalSkinUnlock() + 1);
}

bool WeaponPref::GetUnlockSkin(int idSkin) { return PlayerPrefs::GetInt(UnlockSkinKey(idSkin), 0) != 0; }
void WeaponPref::SetOrderUnlockSkin(int idSkin) { AppendOrder("OrderSkin", idSkin); }
std::string WeaponPref::GetOrderUnlockSkin() { return PlayerPrefs::GetString("OrderSkin", ""); }
int WeaponPref::TotalSkinUnlock() { return PlayerPrefs::GetInt("TotalSkinUnlock", 0); }

bool WeaponPref::WasUnlockAllSkin() {
    const SkinDataHolder* skins = SkinDataHolder::Instance;
    // With no skin catalogue, or an empty one, there is nothing left to unlock, so the answer is
    // true.
    if (!skins) return true;
    for (const SkinInfo& skin : skins->iconSkinList)
        if (!GetUnlockSkin(skin.idSkin)) return false;
    return true;
}

void WeaponPref::SetCurrentSkin(int idSkin) { PlayerPrefs::SetInt("CurrentSkin", idSkin); }
int WeaponPref::CurrentSkin() { return PlayerPrefs::GetInt("CurrentSkin", 0); }
