// A player's first session in the real game, in a window: the loading screen, the home screen, the
// settings (music off), the first level played by the bot, the win panel, home again - each screen
// captured with F12 and looked at. Clicks land where the app says its buttons are (--print-screens).
// Then the binary is started again on the same data folder and must find the same progress, gold
// and music switch.
#include "WindowGame.h"

using namespace window_game;

TEST(FlowOnScreen, LoaderHomeSettingsPlayEndHomeAndARestartKeepsTheState) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run, Debian packages xvfb and xdotool)";
    const fs::path out = SCREEN_OUT, data = out / "flow-data", shots = out / "flow-shots";
    fs::remove_all(data);
    fs::remove_all(shots);

    RunningGame game(WindowArgs({"--autoplay"}, data, shots), out / "flow-run1.txt");
    ASSERT_NO_FATAL_FAILURE(game.AwaitWindow());
    const fs::path loader = Shoot(shots, 1);

    Report home;
    ASSERT_NO_FATAL_FAILURE(
        AwaitScreen(game, "UIHomePanel", 1, {"SettingButton", "PlayButton"}, "the home screen never came", home));
    const fs::path homeShot = Shoot(shots, 2);
    Click(home.buttons["SettingButton"]);

    Report settings;
    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UISettingPanel", 1,
                                        {"Frame/MusicRow/Switch/OffButton", "Frame/CloseButton"},
                                        "the settings never opened", settings));
    const fs::path settingsShot = Shoot(shots, 3);
    Click(settings.buttons["Frame/MusicRow/Switch/OffButton"]);
    Click(settings.buttons["Frame/CloseButton"]);

    ASSERT_NE(game.WaitFor("Screen UIHomePanel", 2), "") << "the settings never closed";
    fs::path playing;
    ASSERT_NO_FATAL_FAILURE(PlayToWin(game, home.buttons["PlayButton"], shots, 4, playing));
    Report end;
    ASSERT_NO_FATAL_FAILURE(AwaitScreen(game, "UIEndGamePanel", 1, {"UIWinGamePanel/Frame/HomeButton"},
                                        "no end panel after the win", end));
    const fs::path endShot = Shoot(shots, 5);
    Click(end.buttons["UIWinGamePanel/Frame/HomeButton"]);

    ASSERT_NE(game.WaitFor("Screen UIHomePanel", 3), "") << "the win panel's home button did not lead home";
    const fs::path homeAgain = Shoot(shots, 6);
    EXPECT_EQ(game.Stop(), 0);

    {
        SCOPED_TRACE("loader");
        const screen::Picture pic = Look(loader);
        EXPECT_GT(pic.Share(40, 315, 500, 385, Gold), 0.2f);  // the title
        EXPECT_GT(pic.Share(0, 0, 540, 960, Dark), 0.8f);     // on the night-blue ground
    }
    screen::Picture homePic, homeAgainPic;
    for (const auto& [shot, pic] : {std::pair{homeShot, &homePic}, std::pair{homeAgain, &homeAgainPic}}) {
        SCOPED_TRACE(shot.filename().string());
        *pic = Look(shot);
        EXPECT_GT(pic->Share(150, 620, 390, 680, Orange), 0.5f);  // the play button
        EXPECT_GT(pic->Share(20, 30, 60, 75, Gold), 0.2f);        // the header's coin
        EXPECT_GT(pic->Share(160, 260, 380, 305, White), 0.1f);   // the level label
        EXPECT_GT(pic->Colours(430, 580), 200u);                  // the level behind, hero and skyline
    }
    // The level label moved on ("LEVEL 1" -> "LEVEL 2") and so did the chapter strip.
    if (homePic.width == 540 && homeAgainPic.width == 540) {
        auto changed = [&](int y0, int y1) {
            int n = 0;
            for (int y = y0; y < y1; ++y)
                for (int x = 0; x < 540; ++x) {
                    const Pixel a = homePic.At(x, y), b = homeAgainPic.At(x, y);
                    n += (a.r != b.r || a.g != b.g || a.b != b.b) ? 1 : 0;
                }
            return n;
        };
        EXPECT_GT(changed(255, 310), 100);
        EXPECT_GT(changed(380, 420), 50);
    }
    {
        SCOPED_TRACE("settings");
        const screen::Picture pic = Look(settingsShot);
        EXPECT_GT(pic.Share(185, 90, 355, 120, Gold), 0.1f);    // its title
        EXPECT_GT(pic.Share(325, 230, 430, 260, Green), 0.4f);  // the music switch, still on when shot
        EXPECT_LT(pic.Share(150, 620, 390, 680, Orange), 0.05f);
    }
    {
        SCOPED_TRACE("play");
        const screen::Picture pic = Look(playing);
        EXPECT_GT(pic.Share(100, 820, 440, 880, Brass), 0.05f);  // the full magazine
        EXPECT_LT(pic.Share(150, 620, 390, 680, Orange), 0.05f);  // the home screen has gone
    }
    {
        SCOPED_TRACE("end");
        const screen::Picture pic = Look(endShot);
        EXPECT_GT(pic.Share(90, 105, 450, 175, Orange), 0.4f);  // the "completed" banner
        EXPECT_GT(pic.Share(100, 620, 440, 690, Green), 0.4f);  // the bonus offer
        EXPECT_GT(pic.Share(190, 710, 430, 780, Orange), 0.4f); // the next button
    }

    // The save after the session: level 1 won, the win's gold, music off.
    const nlohmann::json first = DumpSave(KORVANE_SAVE_TOOL, data, out / "flow-save1.json");
    ASSERT_TRUE(first.is_object()) << "the save tool could not read the save";
    EXPECT_EQ(first.value("levelIndex", -1), 1);
    EXPECT_EQ(first.value("highestLevelIndex", -1), 1);
    EXPECT_GT(first.value("gold", 0), 500);
    EXPECT_FALSE(first.value("musicOn", true));

    // A second start of the binary on the same folder finds it all and keeps it.
    const fs::path second = out / "flow-run2.txt";
    ASSERT_EQ(screen::RunProgram({"/bin/sh", "-c",
                                  std::string(KORVANE_APP) + " --headless --quick-load --frames 300 --seed 2 --loopback-services --data-dir '" +
                                      data.string() + "' > '" + second.string() + "' 2>&1"}),
              0);
    const std::string log2 = ReadAll(second);
    EXPECT_NE(log2.find("GameDataManager Loading"), std::string::npos) << log2;
    EXPECT_EQ(log2.find("First login"), std::string::npos) << "the second start did not find the save";
    const nlohmann::json again = DumpSave(KORVANE_SAVE_TOOL, data, out / "flow-save2.json");
    ASSERT_TRUE(again.is_object());
    for (const char* key : {"levelIndex", "highestLevelIndex", "gold", "musicOn", "gameResults"})
        EXPECT_EQ(again[key], first[key]) << key;
    // The switch the settings panel reads: "Music" 1 is off.
    const nlohmann::json prefs = nlohmann::json::parse(ReadAll(data / "prefs.json"), nullptr, false);
    ASSERT_TRUE(prefs.is_object());
    EXPECT_EQ(prefs["int"].value("Music", 0), 1);
}

// Cross-promotion and reminders as a player meets them: with one of the maker's games installed on
// this desktop (its application entry in the XDG folder the game is given), the settings dialog
// promotes the next one; hiding the window (the desktop's minimise) sends the game to the background,
// and `korvane --notifications` on the same data folder lists the eight reminders it left.
TEST(FlowOnScreen, TheSettingsPromoteAGameAndHidingTheWindowLeavesEightReminders) {
    if (!getenv("DISPLAY")) GTEST_SKIP() << "no X display (run under xvfb-run, Debian packages xvfb and xdotool)";
    const fs::path out = SCREEN_OUT, data = out / "promote-data", shots = out / "promote-shots", desktop = out / "promote-xdg";
    fs::remove_all(data);
    fs::remove_all(shots);
    fs::remove_all(desktop);
    fs::create_directories(desktop / "applications");
    std::ofstream(desktop / "applications" / "korvane-skyraid.desktop")
        << "[Desktop Entry]\nType=Application\nName=Sky Raid\nExec=/bin/true %U\n";
    // The game's desktop is the test's: its own entries only, and no session bus to show anything on.
    setenv("XDG_DATA_HOME", desktop.c_str(), 1);
    setenv("XDG_DATA_DIRS", (desktop / "none").c_str(), 1);
    setenv("DBUS_SESSION_BUS_ADDRESS", ("unix:path=" + (desktop / "no-bus").string()).c_str(), 1);

    RunningGame game(WindowArgs({"--quick-load"}, data, shots), out / "promote-run.txt");
    ASSERT_NO_FATAL_FAILURE(game.AwaitWindow());
    std::string log = game.WaitFor("Screen UIHomePanel");
    ASSERT_NE(log, "") << "the home screen never came";
    Click(ButtonsOf(log, "UIHomePanel")["SettingButton"]);
    log = game.WaitFor("Screen UISettingPanel");
    ASSERT_NE(log, "") << "the settings never opened";
    EXPECT_TRUE(ButtonsOf(log, "UISettingPanel").count("Promote_tankbrawl/GetButton")) << log;
    EXPECT_FALSE(ButtonsOf(log, "UISettingPanel").count("Promote_skyraid/GetButton")) << "an installed game is promoted";
    const fs::path settings = Shoot(shots, 1);
    ASSERT_EQ(screen::RunProgram({"/usr/bin/xdotool", "search", "--name", "^Korvane$", "windowunmap", "%1"}), 0);
    ASSERT_NE(game.WaitFor("NOTI test: methods were performed!", 8), "") << "hiding the window scheduled nothing";
    EXPECT_EQ(game.Stop(), 0);
    unsetenv("XDG_DATA_HOME");
    unsetenv("XDG_DATA_DIRS");
    unsetenv("DBUS_SESSION_BUS_ADDRESS");
    {
        SCOPED_TRACE("settings with a promotion");
        const screen::Picture pic = Look(settings);
        EXPECT_GT(pic.Share(185, 90, 355, 120, Gold), 0.1f);    // the dialog's title
        const auto warm = [](Pixel p) { return p.r > 200 && p.g > 80 && p.b < 100; };
        EXPECT_GT(pic.Share(72, 778, 148, 856, warm), 0.3f);    // the tank game's orange tile
        EXPECT_GT(pic.Share(390, 795, 470, 840, Green), 0.4f);  // its GET button
    }

    const fs::path listing = out / "promote-list.txt";
    ASSERT_EQ(screen::RunProgram({"/bin/sh", "-c",
                                  std::string(KORVANE_APP) + " --notifications --data-dir '" + data.string() + "' > '" +
                                      listing.string() + "' 2>&1"}),
              0);
    std::istringstream lines(ReadAll(listing));
    std::vector<std::string> reminders;
    for (std::string line; std::getline(lines, line);) reminders.push_back(line);
    ASSERT_EQ(reminders.size(), 8u) << ReadAll(listing);
    for (size_t i = 0; i < reminders.size(); ++i) {
        EXPECT_EQ(reminders[i].rfind(std::to_string(i) + "  ", 0), 0u) << reminders[i];
        EXPECT_NE(reminders[i].find("  Korvane: "), std::string::npos) << reminders[i];
    }
}
