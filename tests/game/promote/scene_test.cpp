// Promotion and reminders in the real game scene (headless, the shipped data): the settings dialog's
// promotion card, the more-games grid opened from the home screen, and the reminders written when the
// app goes to the background. The package manager is the desktop one over the test's folders.
#include <gtest/gtest.h>

#include "PromoteFixture.h"
#include "engine/core/Input.h"
#include "engine/services/DesktopNotificationService.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/core/SInt.h"
#include "game/scene/GameScene.h"
#include "game/services/LocalNotificationManager.h"
#include "game/services/MoreGameController.h"
#include "game/ui/UIManager.h"
#include "game/ui/UISettingPanel.h"

namespace {

// Boots the whole game scene from the shipped data, works it with taps and focus changes, and
// reads back the dialogs, opener calls, logged events and written reminders. Boot builds the scene
// and finds the canvas, which Node needs to look objects up by path; TapOn turns such an object
// into a screen position and lets the tap take effect. Packages that should count at start are
// installed before Boot. TearDown clears the scene while the notification service still exists,
// and drops the service after it.
class PromoteSceneTest : public PromoteFixture {
protected:
    // Null until Boot has found it. The scene owns it, so it is gone once the scene is cleared.
    engine::Transform* canvas = nullptr;

    void Boot() {
        // A fixed seed makes each run start from the same keys.
        SInt::SeedKeys(7);
        auto packages = PromoteController::packageManager;
        const bool built = BuildGameScene(engine->scene(), {KORVANE_DATA_DIR});
        // Turns logged errors into test failures when the build fails, so the reason is seen
        // before the assert below ends Boot.
        for (const engine::LogEntry& e : log->entries())
            if (!built && e.level == engine::LogLevel::Error) ADD_FAILURE() << e.text;
        ASSERT_TRUE(built);
        PromoteController::packageManager = packages;  // the test's folders, not this machine's
        // These first frames come after the package manager is put back, so what starts in them
        // already asks the test's folders.
        Frames(2);
        for (engine::Transform* t : engine->scene().roots())
            if (t->gameObject().name == "Canvas") canvas = t;
        ASSERT_TRUE(canvas);
    }
    void TearDown() override {
        if (engine) engine->scene().Clear();
        LocalNotificationManager::service.reset();
        PromoteFixture::TearDown();
    }
    // Null when the canvas has nothing at this path; TapOn reports that as a failure and Shown as
    // not shown.
    engine::GameObject* Node(std::string_view path) {
        engine::Transform* t = canvas->Find(path);
        return t ? &t->gameObject() : nullptr;
    }
    // Taps the middle of the object's rectangle, converted from canvas to screen by its own
    // canvas, so the object needs a RectTransform. The frames afterwards let the tap be handled
    // before the test looks.
    void TapOn(engine::GameObject* go) {
        ASSERT_TRUE(go);
        const auto* rect = go->GetComponent<engine::RectTransform>();
        const engine::Vector2 mid = rect->worldRect().center();
        Tap(rect->canvas()->WorldToScreen({mid.x, mid.y, 0}));
        Frames(2);
    }
    // Counts the parents too: a card that is switched on inside a closed dialog is not shown.
    static bool Shown(engine::GameObject* go) { return go && go->activeInHierarchy(); }
};

}  // namespace

TEST_F(PromoteSceneTest, TheSettingsDialogPromotesTheFirstGameNotInstalledAndItsButtonOpensTheStore) {
    // Makes tankbrawl, the second game, the one to promote from the start.
    Install("com.korvane.skyraid");
    Boot();
    TapOn(Node("UIHomePanel/SettingButton"));
    ASSERT_TRUE(UISettingPanel::instance && UISettingPanel::instance->gameObject().activeInHierarchy());
    EXPECT_FALSE(Shown(Node("UISettingPanel/Promote_skyraid")));
    EXPECT_TRUE(Shown(Node("UISettingPanel/Promote_tankbrawl")));
    EXPECT_FALSE(Shown(Node("UISettingPanel/Promote_ricochet")));
    EXPECT_EQ(Node("UISettingPanel/Promote_tankbrawl/Name")->GetComponent<engine::Text>()->text, "TANK BRAWL");
    TapOn(Node("UISettingPanel/Promote_tankbrawl/GetButton"));
    EXPECT_FALSE(GameManager::focusEnable);
    EXPECT_EQ(OpenedURLs(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.korvane.tankbrawl"});

    // The quit dialog promotes the same game.
    TapOn(Node("UISettingPanel/Frame/CloseButton"));
    // The settings dialog is closed first, and the quit button is then reached from the home
    // screen.
    TapOn(Node("UIHomePanel/QuitButton"));
    Frames(10);
    EXPECT_TRUE(Shown(Node("UIQuitGamePanel/Promote_tankbrawl")));
    EXPECT_FALSE(Shown(Node("UIQuitGamePanel/Promote_skyraid")));
}

TEST_F(PromoteSceneTest, TheMoreGamesGridShowsEachGameWithItsButtonAndThisGameWithNone) {
    Boot();
    engine::GameObject* overlay = Node("MoreGames");
    ASSERT_TRUE(overlay);
    EXPECT_FALSE(Shown(overlay));
    TapOn(Node("UIHomePanel/MoreGameButton"));
    ASSERT_TRUE(Shown(overlay));
    // The back button is off while the grid is open and has to be on again after the close button,
    // as checked at the end.
    EXPECT_FALSE(UIManager::instance->backBtAble);
    auto* controller = overlay->GetComponent<MoreGameController>();
    // The cells follow the order of the list: skyraid first, tankbrawl second and this game last,
    // at index 3.
    ASSERT_EQ(controller->items.size(), 4u);
    GameItem* sky = controller->items[0].get();
    GameItem* tank = controller->items[1].get();
    GameItem* self = controller->items[3].get();
    EXPECT_EQ(sky->nameGame->text, "SKY RAID");
    EXPECT_FLOAT_EQ(tank->star->fillAmount(), 0.5f);  // rated 4.5
    // With no package installed, tankbrawl offers the download only. This game's cell offers
    // neither button, and the cell itself cannot be pressed.
    EXPECT_TRUE(Shown(&tank->downloadBtn->gameObject()));
    EXPECT_FALSE(Shown(&tank->openBtn->gameObject()));
    EXPECT_FALSE(Shown(&self->openBtn->gameObject()));
    EXPECT_FALSE(Shown(&self->downloadBtn->gameObject()));
    EXPECT_FALSE(self->button->interactable);

    Frames(30);  // analytics is up
    // From here on, event lines in the log can only come from the taps below.
    log->Clear();
    TapOn(&self->gameObject());
    EXPECT_TRUE(engine::Application::recordedOpenerCalls().empty());
    EXPECT_FALSE(log->Contains("LogEvent: ad_sg_moregame_korvane_click"));
    EXPECT_FALSE(log->Contains("LogEvent: ad_sg_moregame_korvane_open"));

    TapOn(&tank->downloadBtn->gameObject());
    EXPECT_TRUE(log->Contains("LogEvent: ad_sg_moregame_tankbrawl_click"));
    EXPECT_EQ(OpenedURLs(), std::vector<std::string>{"https://play.google.com/store/apps/details?id=com.korvane.tankbrawl"});

    // Installed from the store: at the return the cell offers to open it, and opening launches it.
    Install("com.korvane.skyraid");
    LoseFocus();
    GainFocus();
    Frames(2);
    EXPECT_TRUE(Shown(&sky->openBtn->gameObject()));
    EXPECT_FALSE(Shown(&sky->downloadBtn->gameObject()));
    // Starting to record again empties the record, so the store page opened for tankbrawl is not
    // counted in the single call expected below.
    engine::Application::RecordOpenedURLsForTests(true);
    TapOn(&sky->openBtn->gameObject());
    EXPECT_TRUE(log->Contains("LogEvent: ad_sg_moregame_skyraid_open"));
    ASSERT_EQ(engine::Application::recordedOpenerCalls().size(), 1u);
    // Opening runs the installed game's own file from the test's folder, with no arguments.
    EXPECT_EQ(engine::Application::recordedOpenerCalls()[0], std::vector<std::string>{(bin / "app-com.korvane.skyraid").string()});

    // Gone again before the tap: the maker's page instead.
    Uninstall("com.korvane.skyraid");
    engine::Application::RecordOpenedURLsForTests(true);
    // Focus was not lost since the removal, so the cell still shows its open button. The tap has
    // to look for the package again and find it gone.
    TapOn(&sky->openBtn->gameObject());
    EXPECT_EQ(OpenedURLs(), std::vector<std::string>{GameManager::developerPageLink});

    TapOn(Node("MoreGames/Frame/CloseButton"));
    EXPECT_FALSE(Shown(overlay));
    EXPECT_TRUE(UIManager::instance->backBtAble);
}

TEST_F(PromoteSceneTest, GoingToTheBackgroundWritesEightRemindersForTheNotificationsList) {
    Boot();
    LoseFocus();
    Frame();
    // Describe reads the folder, so the schedule has to be written out before it is called.
    ASSERT_TRUE(LocalNotificationManager::service->Flush());
    const std::vector<std::string> lines = engine::DesktopNotificationService::Describe(folder);
    ASSERT_EQ(lines.size(), 8u);
    // A line starts with the reminder's id and two spaces, followed further on by the title and a
    // colon.
    EXPECT_EQ(lines[0].rfind("0  ", 0), 0u) << lines[0];
    EXPECT_NE(lines[0].find("  Korvane: "), std::string::npos) << lines[0];
}
