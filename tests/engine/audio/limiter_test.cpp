// The master limiter: whatever sums up, nothing leaves at full scale; quiet sound passes untouched;
// loudness stays; nothing is delayed; and the mixer puts it on every road out (the dump here, the sound card alike).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "AudioTestRun.h"
#include "engine/audio/AudioLimiter.h"

using namespace engine;
using namespace audiotest;

namespace {

// Interleaved stereo, both channels alike unless the generator says otherwise.
std::vector<float> Make(int frames, const std::function<float(int)>& value) {
    std::vector<float> s(2 * static_cast<size_t>(frames));
    for (int f = 0; f < frames; ++f) s[2 * f] = s[2 * f + 1] = value(f);
    return s;
}

std::vector<float> Limited(std::vector<float> s, int chunk = 256) {
    AudioLimiter limiter;
    for (size_t at = 0; at < s.size() / 2; at += chunk)
        limiter.Process(s.data() + 2 * at, static_cast<int>(std::min<size_t>(chunk, s.size() / 2 - at)));
    return s;
}

float Peak(const std::vector<float>& s) {
    float p = 0;
    for (float v : s) p = std::max(p, std::fabs(v));
    return p;
}

double Rms(const std::vector<float>& s, size_t from = 0) {
    double sum = 0;
    for (size_t i = 2 * from; i < s.size(); ++i) sum += double(s[i]) * s[i];
    return std::sqrt(sum / double(s.size() - 2 * from));
}

double Db(double ratio) { return 20 * std::log10(ratio); }

float Sine(float hz, int f) { return std::sin(2 * kPi * hz * f / kRate); }

struct LoudCase {
    const char* name;
    std::function<float(int)> value;
};

class LoudSignal : public ::testing::TestWithParam<LoudCase> {};

}  // namespace

TEST_P(LoudSignal, NeverLeavesAboveTheCeiling) {
    const std::vector<float> out = Limited(Make(kRate / 2, GetParam().value));
    EXPECT_LE(Peak(out), AudioLimiter::ceiling());
    EXPECT_LT(AudioLimiter::ceiling(), 32766.f / 32767) << "headroom a 16-bit file can see";
}

INSTANTIATE_TEST_SUITE_P(
    Sums, LoudSignal,
    ::testing::Values(
        LoudCase{"TwoTonesPastFullScale", [](int f) { return 0.8f * Sine(220, f) + 0.8f * Sine(331, f); }},
        LoudCase{"OneSampleSpike", [](int f) { return f == 5000 ? 4.f : 0.1f * Sine(440, f); }},
        LoudCase{"SpikeInTheFirstFrame", [](int f) { return f == 0 ? -3.f : 0.f; }},
        LoudCase{"LoudSquare", [](int f) { return (f / 50) % 2 ? 1.5f : -1.5f; }},
        LoudCase{"StepOutOfSilence", [](int f) { return f < 10000 ? 0.f : 1.2f; }},
        LoudCase{"ExplosionOverMusic",
                 [](int f) {
                     const float music = 0.3f * Sine(110, f) + 0.2f * Sine(660, f);
                     const float t = float(f - 8000) / kRate;
                     return f < 8000 ? music : music + 1.4f * std::exp(-t * 12) * Sine(60 + 40 * std::exp(-t * 5), f);
                 }}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Limiter, QuietSoundPassesExactlyAndOnTime) {
    const std::vector<float> in = Make(20000, [](int f) { return 0.85f * Sine(440, f) + 0.02f * Sine(5000, f); });
    EXPECT_EQ(Limited(in, 100), in);
}

TEST(Limiter, BlockSizeMakesNoDifference) {
    const std::vector<float> in = Make(30000, [](int f) { return 1.3f * Sine(97, f) * Sine(3, f); });
    const std::vector<float> whole = Limited(in, 30000);
    for (int chunk : {1, 7, 64, 256, 511}) EXPECT_EQ(Limited(in, chunk), whole) << chunk;
}

TEST(Limiter, KeepsTheLoudnessOfAMixWithPeaks) {
    // Music at about -17 dBFS with a shot on top every second, the sum past full scale: the
    // limiter touches the shots' peaks only, so the loudness stays within 1 dB of the unclipped mix.
    const auto mix = [](int f) {
        const float music = 0.12f * Sine(110, f) + 0.1f * Sine(440, f) + 0.06f * Sine(1320, f);
        const int inShot = f % kRate;
        const float shot = inShot < 6000 ? 1.0f * std::exp(-inShot / 1500.f) * Sine(900, f) : 0.f;
        return music + shot;
    };
    const std::vector<float> in = Make(3 * kRate, mix);
    const std::vector<float> out = Limited(in);
    EXPECT_GT(Peak(in), 1.1f);
    EXPECT_LE(Peak(out), AudioLimiter::ceiling());
    EXPECT_LT(std::fabs(Db(Rms(out) / Rms(in))), 1.0);
}

TEST(Limiter, LetsGoOnceThePeakHasPassed) {
    // A loud burst, then quiet music: 0.6 s later the music is within 0.01 dB of itself, and
    // a few seconds on untouched again, not held a rounding step below.
    const auto value = [](int f) { return f < 4410 ? 2.f * Sine(300, f) : 0.2f * Sine(300, f); };
    const std::vector<float> in = Make(4 * kRate, value);
    const std::vector<float> out = Limited(in);
    for (int f = kRate * 6 / 10 + 4410; f < 4 * kRate; ++f)
        ASSERT_NEAR(out[2 * f], in[2 * f], 0.0012f * std::fabs(in[2 * f]) + 1e-9f) << f;
    for (int f = 3 * kRate; f < 4 * kRate; ++f) ASSERT_EQ(out[2 * f], in[2 * f]) << f;
}

TEST(Limiter, ASampleThatIsNotANumberIsDroppedAndSpoilsNothing) {
    std::vector<float> in = Make(20000, [](int f) { return 0.5f * Sine(440, f); });
    in[2 * 1000] = std::numeric_limits<float>::quiet_NaN();
    in[2 * 1001 + 1] = std::numeric_limits<float>::infinity();
    const std::vector<float> out = Limited(in);
    EXPECT_EQ(out[2 * 1000], 0.f);
    EXPECT_EQ(out[2 * 1001 + 1], 0.f);
    for (int f = 1002; f < 20000; ++f) ASSERT_EQ(out[2 * f], in[2 * f]) << f;
}

// Every group at 0.6 sums to 1.8 on Master: the dump holds at the ceiling, where without the limiter
// it sits flat at full scale.
TEST_F(AudioRun, GroupsSummingPastFullScaleStayBelowItInTheDump) {
    for (bool limiting : {true, false}) {
        SCOPED_TRACE(limiting ? "limited" : "unlimited");
        mixer().SetLimiting(limiting);
        for (const char* group : {"MusicBG", "SFX2D", "SFX3D"}) Source(group, Constant(0.6f, 1))->Play();
        Frames(40);
        const Dump d = Heard();
        const float peak = d.Peak(0, d.frames());
        if (limiting) {
            EXPECT_LT(peak, 32767.f / 32768);
            EXPECT_NEAR(d.Peak(20 * kFrameSamples, 30 * kFrameSamples), AudioLimiter::ceiling(), 1e-3);
        } else {
            EXPECT_GE(peak, 32767.f / 32768);
        }
        audio.reset();
        engine.reset();
        engine = std::make_unique<Engine>();
        audio = std::make_unique<AudioSystem>(wav.string());
        engine->AddSystem(audio.get());
    }
}
