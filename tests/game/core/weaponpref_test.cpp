// Weapon and skin ownership in the preference store, the unlock order strings, the analytics names of
// first unlocks, and the three switches.
#include <string>

#include "GameSceneFixture.h"
#include "game/core/PrefInfo.h"
#include "game/core/WeaponPref.h"
#include "game/presentation/AudioManager.h"

using engine::PlayerPrefs;

using WeaponPrefTest = GameSceneFixture;

// The order string lists ids as they were first unlocked, each followed by a comma. The calls
// bring 3, 0, 3, 1 and again 0; the repeats change nothing, which leaves "3,0,1,".
TEST_F(WeaponPrefTest, UnlockOrderStringsGrowInUnlockOrderAndHoldEachIdOnce) {
    Boot();
    WeaponPref::UnlockWeapon(LevelWeapon::SubmachineGuns, 3);
    WeaponPref::UnlockWeapon(LevelWeapon::SubmachineGuns, 0);
    WeaponPref::UnlockWeapon(LevelWeapon::SubmachineGuns, 3);
    WeaponPref::UnlockWeapon(LevelWeapon::SubmachineGuns, 1);
    // Writing the order directly must refuse a known id just as an unlock does.
    WeaponPref::SetOrderUnlockWeapon(LevelWeapon::SubmachineGuns, 0);
    EXPECT_EQ(WeaponPref::GetOrderUnlockWeapon(LevelWeapon::SubmachineGuns), "3,0,1,");
    EXPECT_EQ(PlayerPrefs::GetString("OrderSubmachineGuns"), "3,0,1,");
    // No pistol is unlocked here: pistol 0 is already owned after the first boot.
    EXPECT_EQ(WeaponPref::GetOrderUnlockWeapon(LevelWeapon::Pistols), "0,");
    EXPECT_TRUE(WeaponPref::WeaponIsUnlock(LevelWeapon::SubmachineGuns, 1));
    EXPECT_FALSE(WeaponPref::WeaponIsUnlock(LevelWeapon::SubmachineGuns, 2));

    // Ids of several digits stay whole: 1 is not taken for a part of 11.
    WeaponPref::SetOrderUnlockSkin(11);
    WeaponPref::SetOrderUnlockSkin(1);
    // The leading 0 is the skin owned from the first boot.
    EXPECT_EQ(WeaponPref::GetOrderUnlockSkin(), "0,11,1,");
}

TEST_F(WeaponPrefTest, AFirstUnlockPlaysTheClipAndSendsTheEventOfItsClass) {
    Boot();
    struct Case {
        LevelWeapon levelWeapon;
        int id;
        const char* event;
        const char* logLine;
    };
    // The event pads the id to three digits, 3 to 003 and 12 to 012, while the log line keeps it
    // plain. The event's class name is also not the enum's: SuperGuns is sent as SpecialGun.
    const Case cases[] = {
        {LevelWeapon::Pistols, 3, "LogEvent: PistolGun_003", "Unlock weapon Pistols Id 3"},
        {LevelWeapon::SubmachineGuns, 5, "LogEvent: SubGun_005", "Unlock weapon SubmachineGuns Id 5"},
        {LevelWeapon::SuperGuns, 2, "LogEvent: SpecialGun_002", "Unlock weapon SuperGuns Id 2"},
        {LevelWeapon::AutoGuns, 12, "LogEvent: AutoGun_012", "Unlock weapon AutoGuns Id 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        // Clips and log are emptied for each class, so the counts below belong to this case alone.
        AudioManager::instance->playedClips.clear();
        log->Clear();
        WeaponPref::UnlockWeapon(c.levelWeapon, c.id);
        // The second unlock of the same id must be silent; the counts of 1 below would become 2 if
        // it were not.
        WeaponPref::UnlockWeapon(c.levelWeapon, c.id);
        EXPECT_EQ(log->Count(c.event), 1);
        EXPECT_EQ(log->Count(c.logLine), 1);
        ASSERT_EQ(AudioManager::instance->playedClips.size(), 1u);
        EXPECT_EQ(AudioManager::instance->playedClips[0].clipName, ClipName::UnlockItem);
        EXPECT_EQ(AudioManager::instance->playedClips[0].volume, 1.0f);
    }
}

TEST_F(WeaponPrefTest, UnlockingEquipsTheWeaponAndKeepsEachClassOwnCurrentWeapon) {
    Boot();
    WeaponPref::UnlockWeapon(LevelWeapon::AutoGuns, 4);
    // Unlocking also equips: the class is stored by its number, 3 for AutoGuns, and the weapon
    // under a key of its own class. The pistol key keeps its 0.
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentLevelWeapon", -1), 3);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWeaponAutoGuns", -1), 4);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWeaponPistols", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("UnlockAutoGuns4", 0), 1);
    EXPECT_EQ(WeaponPref::GetCurrentWeapon(), 4);

    WeaponPref::SetCurrentLevelWeapon(0);
    // GetCurrentWeapon reads the key of the current class, so switching to class 0 brings back
    // pistol 0 while auto gun 4 stays remembered.
    EXPECT_EQ(WeaponPref::GetCurrentWeapon(), 0);

    // A class outside the four: nothing written, nothing read.
    WeaponPref::SetCurrentLevelWeapon(7);
    WeaponPref::SetCurrentWeapon(2);
    EXPECT_EQ(WeaponPref::GetCurrentWeapon(), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWeaponPistols", -1), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("CurrentWeaponAutoGuns", -1), 4);
    // With no class name to append, the key would be the bare "CurrentWeapon"; it must not be
    // created.
    EXPECT_FALSE(PlayerPrefs::HasKey("CurrentWeapon"));
}

TEST_F(WeaponPrefTest, SkinUnlocksEquipCountAndCompleteTheCatalogue) {
    Boot();
    // Emptied so that the check below speaks of the skin unlock only, which plays no clip, unlike
    // a weapon's first unlock.
    AudioManager::instance->playedClips.clear();
    WeaponPref::SetUnlockSkin(4);
    WeaponPref::SetUnlockSkin(4);
    EXPECT_EQ(log->Count("Unlock Skin 4"), 1);
    EXPECT_TRUE(AudioManager::instance->playedClips.empty());
    EXPECT_EQ(WeaponPref::CurrentSkin(), 4);
    EXPECT_EQ(WeaponPref::GetOrderUnlockSkin(), "0,4,");
    // Skin 0 from the first boot and skin 4 make two.
    EXPECT_EQ(WeaponPref::TotalSkinUnlock(), 2);
    EXPECT_TRUE(WeaponPref::GetUnlockSkin(4));
    EXPECT_FALSE(WeaponPref::GetUnlockSkin(5));

    EXPECT_FALSE(WeaponPref::WasUnlockAllSkin());
    // Ids 0 and 4 are already owned and must not count twice: the total ends at 12, not 14.
    for (int id = 0; id < 12; ++id) WeaponPref::SetUnlockSkin(id);
    EXPECT_TRUE(WeaponPref::WasUnlockAllSkin());
    EXPECT_EQ(WeaponPref::TotalSkinUnlock(), 12);
}

TEST_F(WeaponPrefTest, SwitchesAreStoredInverted) {
    Boot();
    struct Case {
        const char* key;
        void (*set)(bool);
        bool (*is)();
    };
    const Case cases[] = {
        {"Music", PrefInfo::SetMusic, PrefInfo::isMusic},
        {"Sound", PrefInfo::SetSound, PrefInfo::isSound},
        {"Vibration", PrefInfo::SetVibra, PrefInfo::isVibra},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        EXPECT_FALSE(PlayerPrefs::HasKey(c.key));
        EXPECT_TRUE(c.is());  // missing means on
        c.set(false);
        // Off is stored as 1 and on as 0, so the 0 read for a missing key means on. Changing the
        // stored sense would flip the switches of existing saves.
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 1);
        EXPECT_FALSE(c.is());
        c.set(true);
        EXPECT_EQ(PlayerPrefs::GetInt(c.key, -1), 0);
        EXPECT_TRUE(c.is());
    }
}

TEST_F(WeaponPrefTest, UnlocksSurviveARestart) {
    Boot();
    WeaponPref::UnlockWeapon(LevelWeapon::SuperGuns, 1);
    WeaponPref::SetUnlockSkin(7);
    Restart();
    EXPECT_TRUE(WeaponPref::WeaponIsUnlock(LevelWeapon::SuperGuns, 1));
    // Class 2 is SuperGuns, made current by the unlock itself.
    EXPECT_EQ(WeaponPref::GetCurrentLevelWeapon(), 2);
    EXPECT_EQ(WeaponPref::CurrentSkin(), 7);
    EXPECT_FALSE(log->Contains("First login") && log->Count("First login") > 1);
    EXPECT_EQ(log->Count("First login"), 1);
}
