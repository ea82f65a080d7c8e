// Mixer groups in decibels, heard through the dump back end.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "AudioTestRun.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {

// Checks mixer decibel settings by measuring what reaches the dump back end. A table of GroupCase
// rows drives one parameterized test that sets a parameter, plays a looping tone on a group and
// compares the measured loudness with the expected gain. The plain fixture tests look at a level
// just above muting, at clamping and refusal of values, and at a change made while a clip sounds.
struct GroupCase {
    const char* parameter;
    float decibels;
    const char* playsOn;
    float expectedGain;
};

class GroupVolume : public AudioRun, public ::testing::WithParamInterface<GroupCase> {};

}  // namespace

TEST_P(GroupVolume, ScalesWhatTheGroupPlays) {
    const GroupCase c = GetParam();
    ASSERT_TRUE(mixer().SetFloat(c.parameter, c.decibels));
    // This frame lets the new gain settle before the source starts; otherwise the muted cases
    // could catch the ramp down from full level.
    Frames(1);
    // Quiet enough that a +6 dB boost stays under the master limiter's ceiling.
    AudioSource* s = Source(c.playsOn, Tone(440, 0.4f, 1));
    s->loop = true;
    s->Play();
    Frames(30);
    const Dump d = Heard();
    const int64_t from = 2 * kFrameSamples, to = 30 * kFrameSamples;
    const float reference = 0.4f / std::sqrt(2.f);
    // The table holds a literal 0 for muted rows, so comparing floats exactly is sound here. The
    // RMS branch would let a leak of up to 0.01 pass.
    if (c.expectedGain == 0) {
        EXPECT_EQ(d.Peak(0, d.frames()), 0.f) << "a muted group is silent, not merely quiet";
    } else {
        EXPECT_NEAR(d.Rms(from, to) / reference, c.expectedGain, 0.01f);
    }
}

// Gain is 10^(dB/20), so -6 gives 0.501 and 6 gives 1.995. From -80 down the gain is exactly 0,
// not the 0.0001 of the formula.
INSTANTIATE_TEST_SUITE_P(
    Decibels, GroupVolume,
    ::testing::Values(GroupCase{"SFX2DVolume", 0, "SFX2D", 1}, GroupCase{"SFX2DVolume", -6, "SFX2D", 0.501f},
                      GroupCase{"MusicBGVolume", -20, "MusicBG", 0.1f}, GroupCase{"SFX3DVolume", 6, "SFX3D", 1.995f},
                      GroupCase{"SFX2DVolume", -80, "SFX2D", 0}, GroupCase{"SFX2DVolume", -200, "SFX2D", 0},
                      GroupCase{"SFX2DVolume", -80, "SFX3D", 1},  // another group plays on
                      GroupCase{"MasterVolume", -80, "MusicBG", 0}, GroupCase{"MasterVolume", -80, "SFX2D", 0},
                      GroupCase{"MasterVolume", -80, "SFX3D", 0}, GroupCase{"MasterVolume", -80, "Master", 0},
                      GroupCase{"MasterVolume", -6, "SFX2D", 0.501f}));

TEST_F(AudioRun, JustAboveMinus80DecibelsIsStillHeard) {
    ASSERT_TRUE(mixer().SetFloat("SFX2DVolume", -70));
    Frames(1);
    AudioSource* s = Source("SFX2D", Constant(0.9f, 0.5f));
    s->Play();
    Frames(10);
    const float heard = Heard().Peak(0, 10 * kFrameSamples);
    // 0.9 * 10^-3.5 is about 0.000285, roughly nine 16-bit steps, so a tolerance of one step still
    // tells it from silence.
    EXPECT_NEAR(heard, 0.9f * std::pow(10.f, -70 / 20.f), 1.f / 32768);
    EXPECT_GT(heard, 0.f);
}

TEST_F(AudioRun, ParametersAreClampedAndBadOnesRefused) {
    LogCapture log;
    float db = 1;
    EXPECT_TRUE(mixer().GetFloat("MasterVolume", &db));
    EXPECT_EQ(db, 0.f);

    EXPECT_TRUE(mixer().SetFloat("MusicBGVolume", -200));
    mixer().GetFloat("MusicBGVolume", &db);
    EXPECT_EQ(db, -80.f);
    EXPECT_TRUE(mixer().SetFloat("MusicBGVolume", std::numeric_limits<float>::infinity()));
    mixer().GetFloat("MusicBGVolume", &db);
    EXPECT_EQ(db, 20.f);

    EXPECT_TRUE(mixer().SetFloat("SFX2DVolume", -12));
    EXPECT_FALSE(mixer().SetFloat("SFX2DVolume", std::nanf("")));
    mixer().GetFloat("SFX2DVolume", &db);
    EXPECT_EQ(db, -12.f) << "a value that is not a number leaves the parameter as it was";

    EXPECT_FALSE(mixer().SetFloat("SFXVolume", 0));
    // The 5 is a marker: a refused read must leave the caller's variable untouched.
    db = 5;
    EXPECT_FALSE(mixer().GetFloat("SFXVolume", &db));
    EXPECT_EQ(db, 5.f);
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Audio mixer has no parameter 'SFXVolume'"));
}

TEST_F(AudioRun, AVolumeChangeWhilePlayingRampsWithoutAClick) {
    AudioSource* s = Source("SFX2D", Constant(0.5f, 1));
    s->Play();
    Frames(10);
    mixer().SetFloat("SFX2DVolume", -80);
    Frames(10);
    const Dump d = Heard();
    float jump = 0;
    // An abrupt mute would show as a step of 0.5 between neighbouring samples.
    for (int64_t f = 1; f < d.frames(); ++f) jump = std::max(jump, std::fabs(d.left(f) - d.left(f - 1)));
    EXPECT_LT(jump, 0.01f);
    EXPECT_EQ(d.Peak(11 * kFrameSamples, d.frames()), 0.f);
}
