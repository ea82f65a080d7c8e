// Playing on in the scene a level ended in, as a player does and as the bot's runs do: the end panel is
// still up when the next run starts, and the next run is played for real, by a fresh bot.
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "app/HomeAutoplay.h"
#include "app/LevelRun.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIAnimator.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/levelflow/GameplayController.h"
#include "game/ui/UIEndGamePanel.h"
#include "game/ui/UIHomePanel.h"
#include "game/ui/UILoseGamePanel.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIWinGamePanel.h"
#include "tests/game/core/GameSceneFixture.h"

namespace {

constexpr double kStep = 1.0 / 30;
constexpr int kMaxFrames = 30 * 60 * 3;

class ReplayInOneScene : public GameSceneFixture {
protected:
    void SetUp() override {
        GameSceneFixture::SetUp();
        shippedLevels = true;
    }

    // Runs frames until `done`; false when the bound ran out first.
    template <class Done>
    bool FramesUntil(Done done) {
        for (int i = 0; i < kMaxFrames && !done(); ++i) Frame(kStep);
        return done();
    }

    std::optional<int> Run(app::LevelRun run) {
        std::optional<int> code;
        FramesUntil([&] { return (code = run.AfterFrame(engine->scene())).has_value(); });
        return code;
    }

    // The end panel is up, done popping in, and its buttons answer.
    bool EndPanelUp(bool win) {
        const UIEndGamePanel* end = UIEndGamePanel::instance.get();
        if (!end || !end->gameObject().activeInHierarchy()) return false;
        const engine::GameObject& panel = win ? end->winGamePanel->gameObject() : end->loseGamePanel->gameObject();
        const engine::UIAnimator* popIn = panel.GetComponentInChildren<engine::UIAnimator>();
        return panel.activeInHierarchy() && !(popIn && popIn->isPlaying());
    }

    // A player's tap on the button `name` inside `panel`, where it is drawn.
    void TapButton(const engine::GameObject& panel, std::string_view name) {
        std::vector<engine::Button*> buttons;
        panel.GetComponentsInChildren(buttons);
        for (engine::Button* b : buttons) {
            if (b->gameObject().name != name) continue;
            const auto* rect = b->gameObject().GetComponent<engine::RectTransform>();
            const engine::Vector2 c = rect->worldRect().center();
            Tap(rect->canvas()->WorldToScreen({c.x, c.y, 0}));
            Frame(kStep);
            return;
        }
        ADD_FAILURE() << "no button " << name << " in " << panel.name;
    }
};

// The bot's runs: a run of the level just won, started while its win panel is still up, is played again
// from the start by a bot of its own, not judged by the one that finished.
TEST_F(ReplayInOneScene, ABotRunReplaysTheLevelJustWonWhileItsWinPanelIsUp) {
    Boot();
    ASSERT_EQ(Run(app::LevelRun(0, app::LevelRun::Player::Bot)), 0);
    ASSERT_TRUE(FramesUntil([&] { return EndPanelUp(true); }));
    const AutoPlayer* first = AutoPlayer::instance.get();

    const float start = engine::Time::time;
    ASSERT_EQ(Run(app::LevelRun(0, app::LevelRun::Player::Bot)), 0);
    EXPECT_NE(AutoPlayer::instance.get(), first);
    EXPECT_GT(AutoPlayer::instance->taps, 0);
    EXPECT_GT(engine::Time::time - start, 10);  // played, not read off the last verdict
    EXPECT_EQ(GameplayController::instance->levelIndex, 0);
}

// A player's way: lost, replay, play, won, next, play - every level of it in the one scene, with the
// home screen's bot taking each level the player starts.
TEST_F(ReplayInOneScene, APlayerReplaysALostLevelAndGoesOnFromTheWinPanel) {
    Boot();
    ASSERT_EQ(Run(app::LevelRun(1, app::LevelRun::Player::Passive)), 1);
    ASSERT_TRUE(FramesUntil([&] { return EndPanelUp(false); }));
    engine->scene().Destroy(&AutoPlayer::instance->gameObject());
    Frame(kStep);

    app::HomeAutoplay bots;
    auto playing = [&](int level) {
        return FramesUntil([&] {
            bots.AfterFrame(engine->scene());
            const GameplayController* play = GameplayController::instance.get();
            return play->isPlaying && play->levelIndex == level && AutoPlayer::instance;
        });
    };
    TapButton(UIEndGamePanel::instance->loseGamePanel->gameObject(), "ReplayButton");
    ASSERT_TRUE(FramesUntil([&] { return UIManager::instance->TopPanel() == UIHomePanel::instance.get(); }));
    TapButton(UIHomePanel::instance->gameObject(), "PlayButton");
    ASSERT_TRUE(playing(1));
    ASSERT_TRUE(FramesUntil([&] {
        bots.AfterFrame(engine->scene());
        return AutoPlayer::instance && AutoPlayer::instance->result != AutoPlayer::Result::Playing;
    }));
    EXPECT_EQ(AutoPlayer::instance->result, AutoPlayer::Result::Won);

    ASSERT_TRUE(FramesUntil([&] {
        bots.AfterFrame(engine->scene());
        return EndPanelUp(true);
    }));
    TapButton(UIEndGamePanel::instance->winGamePanel->gameObject(), "NextButton");
    ASSERT_TRUE(FramesUntil([&] {
        bots.AfterFrame(engine->scene());
        return UIManager::instance->TopPanel() == UIHomePanel::instance.get();
    }));
    TapButton(UIHomePanel::instance->gameObject(), "PlayButton");
    ASSERT_TRUE(playing(2));
    EXPECT_EQ(AutoPlayer::instance->result, AutoPlayer::Result::Playing);
}

}  // namespace
