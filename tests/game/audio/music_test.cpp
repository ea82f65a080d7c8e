// The music channel, the player's switches, focus and the muffling ramp, heard through the dump.
#include <cmath>
#include <limits>

#include "AudioSceneFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioReverbFilter.h"
#include "engine/core/Time.h"
#include "game/core/PrefInfo.h"
#include "game/presentation/MusicBGController.h"

using MusicTest = AudioSceneFixture;

// A request for the piece already playing must leave both its position and its volume alone. The
// second request asks for 1.0, so a volume still at 0.5 shows that the whole request was ignored,
// not just the restart.
TEST_F(MusicTest, StartPlaysTheBackgroundAtHalfVolumeAndTheSameMusicIsNotRestarted) {
    Boot(false);
    ASSERT_TRUE(Music().clip);
    EXPECT_EQ(Music().clip->name(), "Background");
    EXPECT_EQ(Music().volume, 0.5f);
    EXPECT_EQ(Audio().currentBgMusic, ClipName::Background);
    Frames(60);
    const float before = Music().time();
    // Sixty frames are one second. The bound gives the later comparison its force: a restarted
    // piece would stand near 0.017 s one frame after the request.
    ASSERT_GT(before, 0.9f);

    Audio().Play(ClipName::Background, 1.0f);
    Frame();
    EXPECT_GT(Music().time(), before) << "the piece plays on uninterrupted";
    EXPECT_EQ(Music().volume, 0.5f) << "the repeated request changes nothing";
}

TEST_F(MusicTest, AnotherPieceReplacesTheMusicAndTheFirstComesBackFromItsStart) {
    Boot(false);
    Frames(60);
    AudioManager::PlayHandle(ClipName::BackgroundBoss, 0.7f);
    Frame();
    EXPECT_EQ(Music().clip->name(), "BackgroundBoss");
    EXPECT_EQ(Audio().currentBgMusic, ClipName::BackgroundBoss);
    EXPECT_LT(Music().time(), 0.05f);
    Frames(60);

    AudioManager::PlayHandle(ClipName::Background, 0.5f);
    Frame();
    EXPECT_EQ(Music().clip->name(), "Background");
    EXPECT_TRUE(Music().isPlaying());
    // Background had run for about a second before it was replaced, so a bound of 0.05 s, three
    // frames, tells a restart from a resumed piece.
    EXPECT_LT(Music().time(), 0.05f) << "restarted, not resumed";
}

TEST_F(MusicTest, MusicSwitchedOffPlaysSilentlyAndIsHeardAtOnceWhenSwitchedOn) {
    // The switches go into the preferences before the boot, because the audio applies them to the
    // channels when it starts.
    PrefInfo::SetMusic(false);
    PrefInfo::SetSound(false);  // nothing but the music in the channel under test
    Boot();
    EXPECT_EQ(Param("MusicBGVolume"), -80.f);
    Frames(59);  // frames 1..59
    EXPECT_TRUE(Music().isPlaying()) << "the music runs on into a silent channel";
    const float position = Music().time();

    Audio().ChangeVolume(true, AudioType::MusicBG);  // the player switches it on
    Frames(30);                                       // frames 60..89
    EXPECT_EQ(Param("MusicBGVolume"), 0.f);
    EXPECT_GT(Music().time(), position) << "the current piece goes on where it was";

    // The boot is frame 0 of the dump and the end of a range is exclusive, so the range 60 to 61
    // is exactly the first frame after the switch.
    const engine::WavData heard = Heard();
    // The boot frame's first block still ramps the mixer down from its initial 0 dB.
    EXPECT_EQ(Peak(heard, 1, 60), 0.f) << "nothing is heard while it is off";
    EXPECT_GT(Peak(heard, 60, 61), 0.01f) << "heard in the very frame it is switched on";
    EXPECT_GT(Peak(heard, 61, 90), 0.05f);
}

TEST_F(MusicTest, StartAppliesTheStoredSwitchesToTheChannels) {
    struct Case {
        bool music, sound;
    };
    for (const Case c : {Case{true, true}, Case{false, true}, Case{true, false}, Case{false, false}}) {
        SCOPED_TRACE(testing::Message() << "music " << c.music << ", sound " << c.sound);
        // The scene is booted four times within one test, so the audio of the previous pass is
        // dropped here and its scene objects are cleared at the end of the loop.
        if (audio) audio.reset();
        PrefInfo::SetMusic(c.music);
        PrefInfo::SetSound(c.sound);
        engine::PlayerPrefs::Save();
        Boot(false);
        EXPECT_EQ(Param("MusicBGVolume"), c.music ? 0.f : -80.f);
        EXPECT_EQ(Param("SFX2DVolume"), c.sound ? 0.f : -80.f);
        EXPECT_EQ(Param("SFX3DVolume"), c.sound ? 0.f : -80.f);
        EXPECT_EQ(Param("MasterVolume"), 0.f);
        engine->scene().Clear();
    }
}

TEST_F(MusicTest, PercentVolumesMapOntoTheDecibelRange) {
    Boot(false);
    struct Case {
        float percent, db;
    };
    // The scale is linear in decibels, -80 + 80 * percent, so 0.25 gives -60. Values outside 0 to
    // 1 are held at the ends, and NaN must come out as silence instead of reaching the mixer.
    for (const Case c : {Case{0, -80}, Case{0.25f, -60}, Case{1, 0}, Case{1.5f, 0}, Case{-2, -80},
                         Case{std::numeric_limits<float>::quiet_NaN(), -80}}) {
        SCOPED_TRACE(c.percent);
        Audio().ChangeVolume(c.percent, AudioType::SFX3D);
        Audio().ChangeMasterVolume(c.percent);
        EXPECT_FLOAT_EQ(Param("SFX3DVolume"), c.db);
        EXPECT_FLOAT_EQ(Param("MasterVolume"), c.db);
    }
    Audio().ChangeMasterVolume(false);
    EXPECT_EQ(Param("MasterVolume"), -80.f);
    Audio().ChangeMasterVolume(true);
    EXPECT_EQ(Param("MasterVolume"), 0.f);
}

TEST_F(MusicTest, LosingFocusSilencesAllAndRegainingRestoresMasterButNotAChannelSwitchedOff) {
    PrefInfo::SetSound(false);
    Boot();
    Frames(29);  // frames 1..29
    // Focus acts on the master volume alone. The channels keep their own levels, which is why
    // regaining focus cannot turn on a channel the player switched off.
    LoseFocus();
    Frames(30);  // frames 30..59
    EXPECT_EQ(Param("MasterVolume"), -80.f);
    GainFocus();
    Frames(30);  // frames 60..89
    EXPECT_EQ(Param("MasterVolume"), 0.f);
    EXPECT_EQ(Param("MusicBGVolume"), 0.f);
    EXPECT_EQ(Param("SFX2DVolume"), -80.f) << "the player's switch stays off";

    const engine::WavData heard = Heard();
    EXPECT_GT(Peak(heard, 0, 30), 0.05f);
    // Frames 30 and 60, in which the level changes, are left out of the ranges; silence and sound
    // are required from the frame after.
    EXPECT_EQ(Peak(heard, 31, 60), 0.f);
    EXPECT_GT(Peak(heard, 61, 90), 0.05f);
}

TEST_F(MusicTest, FocusLeavesTheVolumeAloneWhenTheSceneSaysSo) {
    Boot(false);
    Audio().deactiveAudioWhenFocus = false;
    LoseFocus();
    Frame();
    EXPECT_EQ(Param("MasterVolume"), 0.f);
}

TEST_F(MusicTest, TheMuffleRampsInGameTimeAndStandsStillWhilePaused) {
    Boot(false);
    MusicBGController& controller = *MusicBGController::instance;
    engine::AudioReverbFilter& reverb = *MusicBGController::reverbFilter();
    EXPECT_EQ(reverb.dryLevel(), 0.f);
    controller.speedDryLevel = 1200;  // 20 millibels a frame at normal speed

    controller.DecreaseDry();
    Frames(10);
    EXPECT_NEAR(reverb.dryLevel(), -200.f, 0.5f);
    // A ramp driven by real time would go on to -800 during these 30 frames.
    engine::Time::timeScale = 0;
    Frames(30);
    EXPECT_NEAR(reverb.dryLevel(), -200.f, 0.5f) << "paused: the ramp waits";
    engine::Time::timeScale = 0.5f;
    Frames(10);
    EXPECT_NEAR(reverb.dryLevel(), -300.f, 0.5f) << "slowed: half the pace";
    engine::Time::timeScale = 1;
    // 200 frames could cover 4000 millibels, far more than the 2200 left, so the ramp must stop
    // exactly at its limit and clear its own flag.
    Frames(200);
    EXPECT_EQ(reverb.dryLevel(), -2500.f) << "held at the muffled level";
    EXPECT_FALSE(controller.decreaseDry);

    controller.IncreaseDry();
    EXPECT_FALSE(controller.decreaseDry);
    Frames(5);
    EXPECT_NEAR(reverb.dryLevel(), -2400.f, 0.5f);
    // Reversing in mid-ramp must cancel the increase: five frames up gave -2400, and five frames
    // down have to bring back the full -2500.
    controller.DecreaseDry();  // a panel opens again on the way back
    Frames(5);
    EXPECT_NEAR(reverb.dryLevel(), -2500.f, 0.5f);
    controller.IncreaseDry();
    Frames(200);
    EXPECT_EQ(reverb.dryLevel(), 0.f);
    EXPECT_FALSE(controller.increaseDry);
}

TEST_F(MusicTest, TheMuffledMusicIsHeardSofterThanTheClearMusic) {
    Boot();
    // At this speed one frame covers over 16000 millibels, so the whole ramp of 2500 is done in
    // the first frame after the call.
    MusicBGController::instance->speedDryLevel = 1e6f;  // at once
    Frames(59);
    MusicBGController::instance->DecreaseDry();
    Frames(120);
    const engine::WavData heard = Heard();
    auto rms = [&](int from, int to) {
        double sum = 0;
        // Positions are scaled from game frames to samples, with two samples for each audio frame,
        // so e - b is the number of values in the mean.
        const size_t b = static_cast<size_t>(from) * kFramesPerFrame * 2, e = static_cast<size_t>(to) * kFramesPerFrame * 2;
        for (size_t i = b; i < e; ++i) sum += heard.samples[i] * heard.samples[i];
        return std::sqrt(sum / static_cast<double>(e - b));
    };
    // Frames 0 to 59 are clear and 60 to 179 muffled. The first half second after the change is
    // skipped, and the factor 0.7 asks for a drop of about 3 dB.
    EXPECT_LT(rms(90, 180), 0.7 * rms(0, 60));
}
