// The promoted game: the first listed one not installed, chosen at start and at every return to the
// app, shown in the settings and quit dialogs; the list is built in or stored by the remote settings,
// and entries that are odd are left out.
#include <gtest/gtest.h>

#include "PromoteFixture.h"
#include "engine/platform/PlayerPrefs.h"

namespace {

// Runs a PromoteController on game lists given as JSON and on packages the test installs or
// removes, and checks which game it settles on and which dialog objects it turns on. Make fills
// the controller and runs the frame in which it starts, so packages and a stored list have to be
// in place before that call. Afterwards the choice moves when focus is lost and regained, and Show
// turns the current choice into visible objects, which ShownIn reads back as ids.
constexpr const char* kList = R"({"list": [
    {"id": "skyraid", "packagename": "com.maker.skyraid", "idIOS": "100", "namedisplay": "Sky Raid"},
    {"id": "tankbrawl", "packagename": "com.maker.tankbrawl", "idIOS": "200", "namedisplay": "Tank Brawl"},
    {"id": "ricochet", "packagename": "com.maker.ricochet", "idIOS": "300", "namedisplay": "Ricochet"}]})";

class PromoteTest : public PromoteFixture {
protected:
    PromoteController* promote = nullptr;
    // Keyed by game id, so ids come back in alphabetical order whatever the order of the list. A
    // game without a quit object has no entry in quit.
    std::map<std::string, engine::GameObject*> setting, quit;

    // The controller with one settings and one quit object per game of `ids`, started at the next frame.
    void Make(const std::string& list = kList, std::vector<std::string> ids = {"skyraid", "tankbrawl", "ricochet"},
              size_t quitObjects = 3) {
        promote = engine::CreateGameObject("PromoteController")->AddComponent<PromoteController>();
        promote->builtInList = list;
        // A list entry with this package is passed over, and CheckAppInstallation answers true for
        // it although no test installs it.
        promote->excludedPackage = "com.maker.thisgame";
        // The package name takes the place of {0}, so the promoted tankbrawl gives an address
        // ending in id=com.maker.tankbrawl.
        promote->storePageTemplate = "https://play.example.test/details?id={0}";
        for (size_t i = 0; i < ids.size(); ++i) {
            const std::string& id = ids[i];
            promote->homeObjs.push_back({id, nullptr});
            setting[id] = engine::CreateGameObject("Setting_" + id);
            setting[id]->SetActive(false);
            promote->settingObjs.push_back({id, setting[id]});
            // Limits the quit dialog only: with three ids and quitObjects at 2, ricochet gets a
            // settings object but no quit object.
            if (i < quitObjects) {
                quit[id] = engine::CreateGameObject("Quit_" + id);
                quit[id]->SetActive(false);
                promote->quitObjs.push_back({id, quit[id]});
            }
        }
        Frame();
    }
    // Reads each object's own flag, not its parents'. Comparing the whole result with one id
    // therefore also proves that the other games' objects are off.
    std::vector<std::string> ShownIn(const std::map<std::string, engine::GameObject*>& objs) const {
        std::vector<std::string> shown;
        for (const auto& [id, go] : objs)
            if (go->activeSelf()) shown.push_back(id);
        return shown;
    }
    using Ids = std::vector<std::string>;
};

}  // namespace

TEST_F(PromoteTest, TheFirstGameNotInstalledIsPromotedAndInstallingItMovesOnAtTheReturn) {
    // Installed before Make, so the choice at start already has to step over the first entry.
    Install("com.maker.skyraid");
    Make();
    EXPECT_TRUE(log->Contains("Check app installed"));
    EXPECT_EQ(promote->currentPackage, "com.maker.tankbrawl");
    EXPECT_EQ(promote->currentName, "tankbrawl");
    EXPECT_EQ(promote->currentIdIOS, "200");
    promote->Show(PromoteType::Setting);
    promote->Show(PromoteType::Quit);
    EXPECT_TRUE(log->Contains("Show Promote: Setting"));
    EXPECT_EQ(ShownIn(setting), Ids{"tankbrawl"});
    EXPECT_EQ(ShownIn(quit), Ids{"tankbrawl"});
    promote->Show(PromoteType::Pause);  // the pause dialog asks, nothing is shown there
    EXPECT_TRUE(log->Contains("Show Promote: Pause"));

    // The player follows the promotion to the store and installs the game.
    promote->OpenUrl();
    EXPECT_FALSE(GameManager::focusEnable);
    EXPECT_EQ(OpenedURLs(), Ids{"https://play.example.test/details?id=com.maker.tankbrawl"});
    // The package is there from now on, but the choice stays on tankbrawl until focus comes back.
    Install("com.maker.tankbrawl");
    LoseFocus();
    Frame();
    EXPECT_EQ(promote->currentPackage, "com.maker.tankbrawl");  // nothing is chosen while away
    GainFocus();
    Frame();
    EXPECT_EQ(promote->currentPackage, "com.maker.ricochet");
    EXPECT_TRUE(ShownIn(setting).empty());  // the installed game's objects went at once
    EXPECT_TRUE(ShownIn(quit).empty());
    // The return only picks the new game and hides the old one's objects; the new game's object
    // appears with the next Show.
    promote->Show(PromoteType::Setting);
    EXPECT_EQ(ShownIn(setting), Ids{"ricochet"});
}

TEST_F(PromoteTest, WithEveryListedGameInstalledNothingIsPromoted) {
    Make();
    // Both dialogs show skyraid first, so their being empty later proves that objects are turned
    // off again, not just never turned on.
    promote->Show(PromoteType::Setting);
    promote->Show(PromoteType::Quit);
    EXPECT_EQ(ShownIn(setting), Ids{"skyraid"});
    for (const char* p : {"com.maker.skyraid", "com.maker.tankbrawl", "com.maker.ricochet"}) Install(p);
    LoseFocus();
    GainFocus();
    Frame();
    EXPECT_EQ(promote->currentPackage, "");
    // Removes the line logged by the first Show, which would otherwise be found by the check that
    // a Show without a candidate logs none.
    log->Clear();
    promote->Show(PromoteType::Setting);
    promote->Show(PromoteType::Quit);
    EXPECT_TRUE(ShownIn(setting).empty());
    EXPECT_TRUE(ShownIn(quit).empty());
    EXPECT_FALSE(log->Contains("Show Promote: Setting"));
    // Uninstalled again, the first game comes back at the next return.
    Uninstall("com.maker.skyraid");
    LoseFocus();
    GainFocus();
    Frame();
    EXPECT_EQ(promote->currentName, "skyraid");
}

TEST_F(PromoteTest, ThisGameIsNeverPromotedAndTheRemoteListReplacesTheBuiltInOne) {
    // Stored before Make, because the controller takes its list at start. Two entries against the
    // three of kList let the size check tell which list was used.
    engine::PlayerPrefs::SetString("listgame", R"({"list": [
        {"id": "self", "packagename": "com.maker.thisgame", "idIOS": "", "namedisplay": "Us"},
        {"id": "ricochet", "packagename": "com.maker.ricochet", "idIOS": "300", "namedisplay": "Ricochet"}]})");
    Make(kList, {"self", "ricochet"});
    // Only the stored list names this package, so finding it shows that defaultListGame holds the
    // stored text and not kList.
    EXPECT_NE(promote->defaultListGame.find("com.maker.thisgame"), std::string::npos);
    ASSERT_EQ(promote->listGame.size(), 2u);
    // The first entry is not installed either, yet it is passed over because its package equals
    // excludedPackage.
    EXPECT_EQ(promote->currentName, "ricochet");
    EXPECT_TRUE(promote->CheckAppInstallation("com.maker.thisgame"));
}

TEST_F(PromoteTest, OddListsAndEntriesShowNothingForThatGameAndSayWhy) {
    struct Case {
        const char* entry;
        const char* why;
    } cases[] = {
        {R"({"id": "two words", "packagename": "com.maker.a"})", "id \"two words\" is not a short name"},
        {R"({"id": "a", "packagename": "com.maker.a; rm -rf ~"})", "packagename \"com.maker.a; rm -rf ~\" is not a package id"},
        {R"({"id": "a", "packagename": "../../../etc/passwd"})", "packagename \"../../../etc/passwd\" is not a package id"},
        {R"({"id": "a", "packagename": "com.maker.a", "idIOS": "1/../2"})", "idIOS \"1/../2\" is not a store id"},
        {R"({"id": "a", "packagename": "com.maker.a", "namedisplay": "line\nbreak"})", "namedisplay \"line?break\" is not a name"},
        {R"({"id": 7, "packagename": "com.maker.a"})", "id is not a text"},
        {R"("com.maker.a")", "is not an object"},
    };
    std::string list = R"({"list": [)";
    // Seven odd entries come first and a good one last, so reading has to go on past each refusal
    // to reach ricochet.
    for (const Case& c : cases) list += std::string(c.entry) + ",";
    list += R"({"id": "ricochet", "packagename": "com.maker.ricochet"}]})";
    Make(list, {"ricochet"});
    ASSERT_EQ(promote->listGame.size(), 1u);
    EXPECT_EQ(promote->currentName, "ricochet");
    // The number in the warning is the entry's position in the text, counted from 0 with the
    // left-out entries included: the entry that is a bare text is game 6.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                                  "Promote: game " + std::to_string(i) + " of the list is left out: " + cases[i].why))
            << cases[i].why;
    // Choosing among the entries recorded no opener call, so no text from the list was passed on
    // that way.
    EXPECT_TRUE(engine::Application::recordedOpenerCalls().empty());

    // Here the list as a whole cannot be used: a list that is an object, a top-level array and a
    // text that breaks off midway all make ParseList return false with out left empty and the same
    // error logged.
    for (const char* broken : {"", "{\"list\": {}}", "[1, 2]", "{\"list\": [ {\"id\": "}) {
        PromoteController::ListGamePromote out;
        log->Clear();
        EXPECT_FALSE(PromoteController::ParseList(broken, out)) << broken;
        EXPECT_TRUE(out.list.empty());
        EXPECT_TRUE(log->Contains(engine::LogLevel::Error,
                                  "Promote: the game list is not an object with an array \"list\"; nothing is promoted"));
    }
}

TEST_F(PromoteTest, AGamePastTheEndOfAPlacesObjectsShowsNothingThere) {
    // With the first two games installed the choice falls on ricochet, the third, while the quit
    // dialog holds objects for the first two only.
    Install("com.maker.skyraid");
    Install("com.maker.tankbrawl");
    Make(kList, {"skyraid", "tankbrawl", "ricochet"}, 2);  // the quit dialog has objects for two games only
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning,
                              "Promote: Quit holds 2 objects for 3 games; the games past it show nothing there"));
    EXPECT_EQ(promote->currentName, "ricochet");
    promote->Show(PromoteType::Quit);
    promote->Show(PromoteType::Setting);
    // No other game's object steps in for the missing one: the quit dialog stays empty and logs
    // why, while the settings dialog shows ricochet as usual.
    EXPECT_TRUE(ShownIn(quit).empty());
    EXPECT_TRUE(log->Contains(engine::LogLevel::Warning, "Promote: no Quit object for \"ricochet\""));
    EXPECT_EQ(ShownIn(setting), Ids{"ricochet"});
}
