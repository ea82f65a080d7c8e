// The whole mix of shipped levels played by the bot, heard through the dump: music, shots, voices,
// explosions, the win stinger and the panels' sounds together never reach full scale, and the master
// limiter that keeps them below it leaves the loudness where the plain sum had it.
#include <cstdio>

#include "game/autoplay/AutoPlayer.h"
#include "game/core/GameController.h"
#include "game/core/GameLoader.h"
#include "game/scene/LoadingScene.h"
#include "game/ui/UIManager.h"
#include "game/ui/UIRatePanel.h"
#include "game/ui/UIWinGamePanel.h"
#include "tests/game/audio/AudioSceneFixture.h"

namespace {

constexpr double kStep = 1.0 / 30;  // half the frames of a phone's, the same game

struct MixCase {
    const char* name;
    int levelIndex;   // -1: the saved level, started from the home screen after the loader
};

class ShippedMix : public AudioSceneFixture, public ::testing::WithParamInterface<MixCase> {
protected:
    void RunFor(double seconds) {
        for (int i = 0; i < static_cast<int>(seconds / kStep); ++i) Frame(kStep);
    }
    // Ends the dump: no sample at full scale, and where the plain sum did not clip its loudness within
    // 1 dB of it.
    void ExpectHeadroomAndLoudness(const char* name) {
        const engine::AudioMixer::Meter unlimited = audio->mixer().unlimitedMeter();
        const engine::WavData heard = Heard();
        ASSERT_GT(heard.samples.size(), 44100u);
        double squares = 0;
        float peak = 0;
        long long atFullScale = 0;
        for (float v : heard.samples) {
            squares += double(v) * v;
            peak = std::max(peak, std::fabs(v));
            atFullScale += std::fabs(v) >= 32767.f / 32768;
        }
        const double rms = std::sqrt(squares / double(heard.samples.size()));
        const double unlimitedRms = std::sqrt(unlimited.sumOfSquares / double(std::max(unlimited.samples, 1LL)));
        const double change = 20 * std::log10(rms / unlimitedRms);
        // Where the plain sum never clipped, the limiter may only let its hold and release run out.
        const double unclippedChange = 10 * std::log10(unlimited.unclippedSquaresLimited / unlimited.unclippedSquares);
        std::printf("%s: %.1f s, RMS %.2f dBFS (%+.2f dB from the plain sum, %+.2f dB where that did not "
                    "clip), peak %.2f dBFS; the plain sum peaked at %+.2f dBFS with %lld samples at full scale\n",
                    name, double(heard.samples.size()) / 2 / 44100, 20 * std::log10(rms), change, unclippedChange,
                    20 * std::log10(peak), 20 * std::log10(std::max(unlimited.peak, 1e-9f)), unlimited.overFullScale);
        EXPECT_EQ(atFullScale, 0);
        if (unlimited.unclippedSquares > 0) {
            EXPECT_LT(std::fabs(unclippedChange), 1.0);
        }
    }
    // The win panel, or the rate panel that a few levels open before it.
    bool EndPanelShown() const {
        const UIWinGamePanel* win = UIWinGamePanel::instance.get();
        const UIManager* ui = UIManager::instance.get();
        return (win && win->gameObject().activeInHierarchy()) ||
               (ui && ui->ratePanel && ui->ratePanel->gameObject().activeInHierarchy());
    }
};

}  // namespace

TEST_P(ShippedMix, NeverReachesFullScaleAndKeepsItsLoudness) {
    const MixCase c = GetParam();
    StartEngine();
    audio = std::make_unique<engine::AudioSystem>(DumpPath().string());
    engine->AddSystem(audio.get());
    if (c.levelIndex < 0) {
        BuildLoadingScene(engine->scene(), {KORVANE_DATA_DIR});
        for (int i = 0; i < 600 && !(UIManager::instance && UIManager::instance->startCount > 0); ++i) Frame(kStep);
        ASSERT_TRUE(UIManager::instance) << "the loader hands over to the game scene";
        RunFor(1);  // the home screen with its music
    } else {
        ASSERT_TRUE(BuildGameScene(engine->scene(), {KORVANE_DATA_DIR}));
        Frame(kStep);
        ASSERT_TRUE(GameController::instance->CreateLevel_Korvane(c.levelIndex, true));
    }
    for (int i = 0; i < 100 && GameController::instance->isBusy(); ++i) Frame(kStep);
    UIManager::instance->OnHomePlayBtClk();
    auto* bot = engine->scene().CreateGameObject("AutoPlayer")->AddComponent<AutoPlayer>();
    bot->shoots = true;
    for (int i = 0; i < 4000 && bot->result == AutoPlayer::Result::Playing; ++i) Frame(kStep);
    ASSERT_EQ(bot->result, AutoPlayer::Result::Won);
    for (int i = 0; i < 300 && !EndPanelShown(); ++i) Frame(kStep);
    ASSERT_TRUE(EndPanelShown()) << (UIManager::instance->TopPanel() ? UIManager::instance->TopPanel()->gameObject().name : std::string("no panel"));
    RunFor(3);  // the stinger, the panel's sounds

    ExpectHeadroomAndLoudness(c.name);
}

INSTANTIATE_TEST_SUITE_P(Levels, ShippedMix,
                         ::testing::Values(MixCase{"FromTheLoaderToTheWinPanel", -1}, MixCase{"Level3", 3},
                                           MixCase{"Level5WithTanks", 5}, MixCase{"BossLevel9", 9}),
                         [](const auto& info) { return std::string(info.param.name); });

