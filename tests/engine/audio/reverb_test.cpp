// The reverb on the music group: clear at a dry level of 0 mB, muffled with a tail at -2500 mB.
#include <gtest/gtest.h>

#include <cmath>

#include "AudioTestRun.h"

using namespace engine;
using namespace audiotest;

namespace {

// Plays short tone bursts through the mixer and compares the level during the burst with what is
// left after it. PlayBurst sets the dry level on the music group's reverb whichever group it plays
// on, so the same helper shows both the effect and its absence elsewhere. It also moves burstEnd
// by the one frame run before Play, so tests read that field after the call.
struct ReverbRun : AudioRun {
    static constexpr int kBurstFrames = 6;  // engine frames: 0.1 s
    int64_t burstEnd = kBurstFrames * kFrameSamples;

    Dump PlayBurst(const char* group, float dryLevel) {
        mixer().reverb("MusicBG")->SetDryLevel(dryLevel);
        Frames(1);
        burstEnd += kFrameSamples;
        AudioSource* s = Source(group, Tone(660, 0.5f, kBurstFrames / 60.f));
        s->Play();
        Frames(60);
        return Heard();
    }
};

}  // namespace

TEST_F(ReverbRun, ClearMusicHasNoTail) {
    const Dump d = PlayBurst("MusicBG", 0);
    EXPECT_NEAR(d.Rms(kFrameSamples, burstEnd), 0.5f / std::sqrt(2.f), 0.005f) << "passes untouched";
    EXPECT_EQ(d.Peak(burstEnd, d.frames()), 0.f);
}

TEST_F(ReverbRun, MuffledMusicIsQuieterAndRingsOnAfterTheClip) {
    const Dump d = PlayBurst("MusicBG", -2500);
    const float direct = d.Rms(kFrameSamples, kFrameSamples + 800);  // before the first echoes arrive
    // 2000 mB is a factor of ten in amplitude, so -2500 mB gives 10^-1.25, about 0.056, and a
    // direct RMS near 0.02.
    EXPECT_NEAR(direct, 0.5f / std::sqrt(2.f) * std::pow(10.f, -2500 / 2000.f), 0.005f);
    const float tailNear = d.Rms(burstEnd, burstEnd + kRate / 4);
    const float tailFar = d.Rms(burstEnd + kRate / 2, burstEnd + 3 * kRate / 4);
    EXPECT_GT(tailNear, 0.01f) << "the tail is audible";
    EXPECT_LT(tailFar, tailNear) << "and dies away";
}

TEST_F(ReverbRun, OnlyTheMusicGroupIsMuffled) {
    const Dump d = PlayBurst("SFX2D", -2500);
    EXPECT_NEAR(d.Rms(kFrameSamples, burstEnd), 0.5f / std::sqrt(2.f), 0.005f);
    EXPECT_EQ(d.Peak(burstEnd, d.frames()), 0.f);
}

TEST_F(ReverbRun, MutingTheMusicAlsoMutesItsTail) {
    mixer().reverb("MusicBG")->SetDryLevel(-2500);
    Frames(1);
    AudioSource* s = Source("MusicBG", Tone(660, 0.5f, 0.1f));
    s->Play();
    Frames(7);
    // The burst covers frames 1 to 7 and the mute comes at frame 8, so just the tail is left to
    // silence. One mixer block is allowed for the ramp.
    mixer().SetFloat("MusicBGVolume", -80);
    Frames(20);
    const Dump d = Heard();
    EXPECT_EQ(d.Peak(8 * kFrameSamples + AudioMixer::kBlockFrames, d.frames()), 0.f);
}

TEST(AudioReverbFilter, KeepsItsParametersInRange) {
    AudioReverbFilter r;
    r.SetDryLevel(-2500);
    // NaN is ignored and the last good value stays, while out-of-range numbers are clamped.
    r.SetDryLevel(std::nanf(""));
    EXPECT_EQ(r.dryLevel(), -2500.f);
    r.SetDryLevel(500);
    EXPECT_EQ(r.dryLevel(), 0.f);
    r.SetDryLevel(-20000);
    EXPECT_EQ(r.dryLevel(), -10000.f);
    r.SetRoomSize(3);
    EXPECT_EQ(r.roomSize(), 1.f);
    r.SetWetMix(0.5f);
    r.SetWetMix(std::nanf(""));
    EXPECT_EQ(r.wetMix(), 0.5f);
}
