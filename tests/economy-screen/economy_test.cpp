// A returning player's economy in a window: the daily missions open by themselves with their three
// missions; WEAPONS, where a submachine gun bought earlier is chosen; SKINS, where an owned skin is put on;
// level 1 played by the bot with both; and, as the win fills the new-skin bar, the free skin offer. Every
// screen is captured with F12 and looked at by regions; the choices must be in the preferences afterwards.
#include "WindowGame.h"

using namespace window_game;

namespace {

bool Jacket(Pixel p) { return p.r > 200 && p.g > 110 && p.g < 160 && p.b < 70; }  // the Riot skin's jacket
bool Silver(Pixel p) { return p.r > 160 && p.r < 215 && std::abs(p.r - p.g) < 12 && std::abs(p.g - p.b) < 12; }

void EditJson(const fs::path& file, const std::function<void(nlohmann::json&)>& edit) {
    nlohmann::json j = nlohmann::json::parse(ReadAll(file));
    edit(j);
    std::ofstream(file) << j.dump(1);
}

}  // namespace

TEST(EconomyOnScreen, MissionsWeaponsSkinsALevelInThemAndTheNewSkinOffer) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run, Debian packages xvfb and xdotool)";
    const fs::path out = SCREEN_OUT, data = out / "economy-data", shots = out / "economy-shots";
    fs::remove_all(data);
    fs::remove_all(shots);

    // A first start makes the save and the preferences; then the player owns what the shop sold him
    // (submachine gun 3, the Riot skin) and has nine tenths of the new-skin bar.
    ASSERT_EQ(screen::RunProgram({KORVANE_APP, "--headless", "--quick-load", "--frames", "60", "--seed", "1", "--loopback-services", "--data-dir",
                                  data.string()}),
              0);
    EditJson(data / "prefs.json", [](nlohmann::json& p) {
        p["int"]["UnlockSubmachineGuns3"] = 1;
        p["string"]["OrderSubmachineGuns"] = "3,";
        p["int"]["UnlockSkin5"] = 1;
        p["string"]["OrderSkin"] = "0,5,";
        p["int"]["TotalSkinUnlock"] = 2;
    });
    ASSERT_NO_FATAL_FAILURE(
        EditSave(data, out / "economy-save.json", [](nlohmann::json& save) { save["newSkinPercent"] = 0.9; }));

    RunningGame game(WindowArgs({"--autoplay"}, data, shots), out / "economy-run.txt");
    ASSERT_NO_FATAL_FAILURE(game.AwaitWindow());

    Report shown;
    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UIDailyMissionPanel", 1, {"Frame/CloseButton"},
                                        "the missions did not open by themselves at a second start", shown));
    const fs::path missions = Shoot(shots, 1);
    Click(shown.buttons["Frame/CloseButton"]);

    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UIHomePanel", 1, {"Menu/Gun/GunButton", "Menu/Mission/DailyMissionButton"},
                                        "closing the missions did not lead home", shown));
    const Point play = shown.buttons["PlayButton"], skinsButton = shown.buttons["Menu/Skin/SkinButton"],
                gunsButton = shown.buttons["Menu/Gun/GunButton"];
    Click(shown.buttons["Menu/Mission/DailyMissionButton"]);
    ASSERT_NO_FATAL_FAILURE(
        AwaitScreen(game, "UIDailyMissionPanel", 2, {}, "MISSIONS did not open the daily missions", shown));
    Click(shown.buttons["Frame/CloseButton"]);
    ASSERT_NE(game.WaitFor("Screen UIHomePanel", 2), "");
    Click(gunsButton);

    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UIWeaponPanel", 1, {"Tabs/SubMachineTab/View/Content/WeaponButton0"},
                                        "WEAPONS did not open the weapon panel", shown));
    EXPECT_FALSE(shown.buttons.count("Tabs/SuperTab/View/Content/WeaponButton0")) << "no super gun is owned";
    Click(shown.buttons["Tabs/SubMachineTab/View/Content/WeaponButton0"]);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const fs::path weapons = Shoot(shots, 2);
    Click(shown.buttons["ExitButton"]);

    ASSERT_NE(game.WaitFor("Screen UIHomePanel", 3), "") << "the weapon panel's exit did not lead home";
    Click(skinsButton);
    ASSERT_NO_FATAL_FAILURE(
        AwaitScreen(game, "UISkinInventoryPanel", 1, {"Grid/Riot"}, "SKINS did not open the skin panel", shown));
    Click(shown.buttons["Grid/Riot"]);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    const fs::path skins = Shoot(shots, 3);
    Click(shown.buttons["ExitButton"]);

    ASSERT_NE(game.WaitFor("Screen UIHomePanel", 4), "") << "the skin panel's exit did not lead home";
    fs::path playing;
    ASSERT_NO_FATAL_FAILURE(PlayToWin(game, play, shots, 4, playing));
    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UINewSkinPanel", 1, {"Frame/GetSkinButton"},
                                        "the full new-skin bar did not open the offer", shown));
    const fs::path offer = Shoot(shots, 5);
    Click(shown.buttons["Frame/GetSkinButton"]);
    std::this_thread::sleep_for(std::chrono::seconds(1));
    EXPECT_EQ(game.Stop(), 0);

    const nlohmann::json prefs = nlohmann::json::parse(ReadAll(data / "prefs.json"));
    EXPECT_EQ(prefs["int"]["CurrentLevelWeapon"], 1);
    EXPECT_EQ(prefs["int"]["CurrentWeaponSubmachineGuns"], 3);
    EXPECT_EQ(prefs["int"]["UnlockSkin1"], 1) << "the free offer is the first locked skin, worn at once";
    EXPECT_EQ(prefs["int"]["CurrentSkin"], 1);

    {
        SCOPED_TRACE("missions");
        const screen::Picture pic = Look(missions);
        EXPECT_GT(pic.Share(140, 148, 400, 172, Gold), 0.2f);  // its title
        for (int y : {430, 565, 700}) EXPECT_GT(pic.Share(270, y, 298, y + 28, Gold), 0.2f) << y;  // a coin per mission
        EXPECT_LT(pic.Share(60, 815, 480, 850, Gold), 0.01f);  // and no fourth
        EXPECT_GT(pic.Share(60, 490, 340, 520, Dark), 0.3f);   // the empty progress of the first
    }
    {
        SCOPED_TRACE("weapons");
        const screen::Picture pic = Look(weapons);
        EXPECT_GT(pic.Share(185, 180, 355, 210, Gold), 0.2f);  // its title
        EXPECT_GT(pic.Share(76, 612, 90, 678, Gold), 0.5f);    // the chosen gun's button is the current one
        EXPECT_LT(pic.Share(76, 508, 90, 570, Gold), 0.1f);    // the pistol's no longer
        EXPECT_GT(pic.Share(160, 345, 225, 380, Silver), 0.015f);  // the silver gun in the figure's hands
        EXPECT_GT(pic.Share(450, 412, 490, 440, Gold), 0.1f);  // its magazine, 30
    }
    {
        SCOPED_TRACE("skins");
        const screen::Picture pic = Look(skins);
        EXPECT_GT(pic.Share(245, 335, 290, 385, Jacket), 0.3f);  // the figure wears the orange jacket
        EXPECT_GT(pic.Share(150, 475, 162, 585, Gold), 0.5f);    // the Riot button is the current one
        EXPECT_LT(pic.Share(276, 600, 386, 710, Jacket), 0.01f);  // locked buttons show no figure
    }
    {
        SCOPED_TRACE("play");
        const screen::Picture pic = Look(playing);
        EXPECT_GT(pic.Share(0, 420, 540, 600, Jacket), 0.001f);  // the hero runs in the jacket
        EXPECT_GT(pic.Share(0, 420, 540, 600, Silver), 0.0003f);  // with the silver gun
    }
    {
        SCOPED_TRACE("offer");
        const screen::Picture pic = Look(offer);
        EXPECT_GT(pic.Share(180, 148, 360, 172, Gold), 0.2f);  // its title
        EXPECT_GT(pic.Share(150, 630, 390, 680, Green), 0.5f);  // the free button
        EXPECT_GT(pic.Share(180, 565, 360, 595, White), 0.1f);  // the skin's name
    }
}
