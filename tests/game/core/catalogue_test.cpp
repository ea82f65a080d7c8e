// The weapon and skin catalogues as the scene builds them from data/catalogue.
#include <fstream>
#include <set>
#include <string>

#include "GameSceneFixture.h"
#include "game/economy/SkinDataHolder.h"
#include "game/core/WeaponPref.h"
#include "game/economy/WeaponDataHolder.h"

using engine::LogLevel;

using CatalogueTest = GameSceneFixture;

// Ids and attachment names both follow from the place in the list, so moving an entry in the data
// changes them. The third pistol, for example, has id 2 and attachment "pistol_2".
TEST_F(CatalogueTest, HoldsEveryClassWithItsAttachmentsAndIdsByPosition) {
    Boot();
    const WeaponDataHolder& w = *WeaponDataHolder::instance;
    struct Case {
        LevelWeapon levelWeapon;
        size_t atLeast;
        const char* attachmentPrefix;
    };
    // The sizes are lower bounds, so a class may gain weapons without touching this test, but may
    // not shrink below them.
    for (Case c : {Case{LevelWeapon::Pistols, 6, "pistol_"}, Case{LevelWeapon::SubmachineGuns, 6, "smg_"},
                   Case{LevelWeapon::SuperGuns, 4, "super_"}, Case{LevelWeapon::AutoGuns, 4, "auto_"}}) {
        SCOPED_TRACE(std::string(LevelWeaponName(c.levelWeapon)));
        const std::vector<WeaponInfo>& list = *w.GetList(c.levelWeapon);
        ASSERT_GE(list.size(), c.atLeast);
        for (size_t i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i].levelWeapon, c.levelWeapon);
            EXPECT_EQ(list[i].idWeapon, static_cast<int>(i));
            EXPECT_EQ(list[i].attachmentName, c.attachmentPrefix + std::to_string(i));
            EXPECT_FALSE(list[i].nameWeapon.empty());
            EXPECT_GE(list[i].damagePerBullet, 1);
            EXPECT_GE(list[i].bulletPerOneShoot, 1);
            EXPECT_GE(list[i].totalBullet, 1);
        }
    }
    // Pistol 0 is every new player's weapon.
    EXPECT_EQ(w.pistolsList[0].price, 0);
}

TEST_F(CatalogueTest, OutOfRangeLookupsNameTheirListAndAnswerNothing) {
    Boot();
    const WeaponDataHolder& w = *WeaponDataHolder::instance;
    struct Case {
        LevelWeapon levelWeapon;
        int index;
        const char* error;
    };
    // The size of a list is the first index past its end, so these cases sit right on the
    // boundary. The class is tested on both sides of its range too, with 4 and -1.
    const Case cases[] = {
        {LevelWeapon::Pistols, static_cast<int>(w.pistolsList.size()), "weaponIndex>= pistolsList.Count"},
        {LevelWeapon::SubmachineGuns, static_cast<int>(w.subMachineList.size()), "weaponIndex>= subMachineList.Count"},
        {LevelWeapon::SuperGuns, static_cast<int>(w.superList.size()), "weaponIndex>= superList.Count"},
        {LevelWeapon::AutoGuns, 99, "weaponIndex>= autoGunList.Count"},
        {static_cast<LevelWeapon>(4), 0, "levelWeapon out of range"},
        {static_cast<LevelWeapon>(-1), 0, "levelWeapon out of range"},
        {LevelWeapon::Pistols, -1, "weaponIndex < 0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        // Two cases expect the same text, so without clearing, the message of the first would
        // satisfy the second.
        log->Clear();
        EXPECT_EQ(w.GetWeapon(c.levelWeapon, c.index), nullptr);
        EXPECT_TRUE(log->Contains(LogLevel::Error, c.error));
    }
    // Index 3 is the last one that four super guns guarantee, which shows that the bound check
    // does not refuse the final entry.
    const WeaponInfo* super = w.GetWeapon(LevelWeapon::SuperGuns, 3);
    ASSERT_NE(super, nullptr);
    EXPECT_EQ(super->attachmentName, "super_3");
}

// The skeleton skin is the position plus one, padded to two digits: index 2 gives "03" and index
// 11 gives "12".
TEST_F(CatalogueTest, SkinsAreNumberedByPositionWithTwoDigitSkeletonSkins) {
    Boot();
    const SkinDataHolder& s = *SkinDataHolder::Instance;
    // An assertion that stops the test, since GetSkin(11) is dereferenced below and a shorter list
    // would answer null.
    ASSERT_GE(s.GetSkinCount(), 12);
    const SkinInfo* third = s.GetSkin(2);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(third->idSkin, 2);
    EXPECT_EQ(third->animSkin, "03");
    EXPECT_EQ(s.GetSkin(11)->animSkin, "12");
    std::set<std::string> names;
    for (const SkinInfo& skin : s.iconSkinList) names.insert(skin.skinName);
    // A set drops duplicates, so equal sizes mean that no two skins share a name.
    EXPECT_EQ(names.size(), s.iconSkinList.size());

    EXPECT_EQ(s.GetSkin(s.GetSkinCount()), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "skinIndex>= iconSkinList.Count"));
    EXPECT_EQ(s.GetSkin(-1), nullptr);
    EXPECT_TRUE(log->Contains(LogLevel::Error, "skinIndex < 0"));
}

TEST_F(CatalogueTest, ABrokenCatalogueIsReportedByFileAndFieldAndTheGameStillStarts) {
    // A data folder of our own: the shipped files, with one price spoilt.
    const std::filesystem::path data = folder / "data";
    std::filesystem::create_directories(data);
    std::filesystem::copy(dataFolder, data, std::filesystem::copy_options::recursive);
    std::string weapons = *engine::Files::ReadAll(data / "catalogue/weapons.json");
    const size_t at = weapons.find("\"price\": 7000");
    ASSERT_NE(at, std::string::npos);
    // 13 is the exact length of the text searched for, so the JSON stays well formed and only the
    // type of the value is wrong.
    weapons.replace(at, 13, "\"price\": \"a lot\"");
    ASSERT_TRUE(engine::Files::WriteAtomic(data / "catalogue/weapons.json", weapons));
    dataFolder = data;

    // The engine is made by hand because the fixture's Build asserts that BuildGameScene succeeds,
    // and here it has to return false.
    engine = std::make_unique<engine::Engine>();
    EXPECT_FALSE(BuildGameScene(engine->scene(), {dataFolder}));
    EXPECT_TRUE(log->Contains(LogLevel::Error,
                              "catalogue/weapons.json: SuperGuns[0].price: expected a whole number from 0 to 1000000"));
    EXPECT_TRUE(WeaponDataHolder::instance->pistolsList.empty());  // all or nothing
    // The skins are still complete, so a fault in the weapons file does not empty the other
    // catalogue.
    EXPECT_EQ(SkinDataHolder::Instance->GetSkinCount(), 12);
    Frame();
    EXPECT_TRUE(GameManager::wasLoaded);
    // The boot still grants pistol 0 although the pistol list is empty.
    EXPECT_EQ(WeaponPref::GetOrderUnlockWeapon(LevelWeapon::Pistols), "0,");
}

// Challenge levels open in blocks: with 20 main-mode levels per block and 20 levels a block, a highest
// main-mode index of 45 opens challenge levels 0-39, and level 40 asks for 60 completed levels.
TEST_F(CatalogueTest, ChallengeLevelsOpenInBlocksOfTheMainModeProgress) {
    Boot();
    Ricolet::LevelManager& levels = *Ricolet::LevelManager::instance;
    Data().highestLevelIndex = 45;
    EXPECT_TRUE(levels.WasUnlockLevel(39));
    EXPECT_FALSE(levels.WasUnlockLevel(40));
    EXPECT_EQ(levels.GetNormalLevelIndexRequire(40), 60);
    // Without an argument the question is about the highest challenge level reached. With two
    // blocks open, 39 is the last index allowed and 40 the first refused.
    Data().highestLevelIndex_Ricolet = 39;
    EXPECT_TRUE(levels.WasUnlockLevel());
    Data().highestLevelIndex_Ricolet = 40;
    EXPECT_FALSE(levels.WasUnlockLevel());

    // The value is picked up by the next call without a restart. Level 40 was refused above and
    // now opens, as the main-mode index of 45 is already past it.
    engine::PlayerPrefs::SetInt("Unlock_Ricolet_Level", 0);  // a broken remote value opens level by level
    EXPECT_TRUE(levels.WasUnlockLevel(40));
}
