// The back ends: the dump follows the frames sample for sample; null still runs the voices; the SDL
// device mixes on its own thread, and a machine where it cannot open still plays, without sound.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "AudioTestRun.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {

// Covers the choice of audio back end and how far sound advances with each. The string given to
// AudioSystem selects a WAV dump, "null" or "sdl", and backend() tells which one is really in use
// after any fallback. With the dump and with null, engine.Frame() itself moves the sound on by the
// frame's time, so lengths and end points can be checked exactly. With SDL another thread plays
// the voices, so that test can only wait for them to end.
struct FrameTimes {
    double seconds;
    int count;
    int64_t expectedFrames;
};
// AudioRun is already a gtest fixture, so only the parameter interface is added; TestWithParam
// would bring in a second Test base.
class DumpLength : public AudioRun, public ::testing::WithParamInterface<FrameTimes> {};

// Sets an environment variable for one test.
struct ScopedEnv {
    std::string name;
    explicit ScopedEnv(const char* n, const char* value) : name(n) { setenv(n, value, 1); }
    ~ScopedEnv() { unsetenv(name.c_str()); }
};

}  // namespace

TEST_P(DumpLength, HoldsExactlyTheFrameTimesWorthOfSound) {
    const FrameTimes t = GetParam();
    for (int i = 0; i < t.count; ++i) engine->Frame(t.seconds);
    if (t.expectedFrames == 0) {  // a file of no samples: the header alone
        EXPECT_TRUE(audio->Finish());
        // Finish() has to come first, since it completes the file; Heard() does the same before it
        // reads.
        EXPECT_EQ(std::filesystem::file_size(wav), 44u);
        return;
    }
    EXPECT_EQ(Heard().frames(), t.expectedFrames);
}

// Frame times that are no whole number of samples must carry the remainder over. At 1/144 s a
// frame is 306.25 samples; cutting each to 306 would lose 360 over the 1440 frames. At 0.013 s the
// loss would be 30.
INSTANTIATE_TEST_SUITE_P(FrameTimes, DumpLength,
                         ::testing::Values(FrameTimes{1.0 / 60, 60, 44100}, FrameTimes{1.0 / 30, 7, 7 * 1470},
                                           FrameTimes{0.013, 100, 57330},  // 573.3 a frame: no drift
                                           FrameTimes{1.0 / 144, 1440, 441000}, FrameTimes{0, 10, 0}));

TEST(AudioBackends, TheSameRunMakesTheSameFile) {
    const auto dir = TempDir();
    // Each run builds its own engine, sources and clips, so nothing but the code itself could make
    // the two files differ.
    auto run = [&](const char* file) {
        Engine engine;
        AudioSystem audio((dir / file).string());
        engine.AddSystem(&audio);
        auto* music = CreateGameObject("music")->AddComponent<AudioSource>();
        music->group = "MusicBG";
        music->clip = Tone(220, 0.3f, 0.5f);
        music->loop = true;
        music->Play();
        audio.mixer().reverb("MusicBG")->SetDryLevel(-1500);
        auto* fx = CreateGameObject("fx")->AddComponent<AudioSource>();
        fx->group = "SFX2D";
        for (int i = 0; i < 20; ++i) {
            // Seven shots, at frames 0, 3 and so on to 18, each at another pitch and about three
            // frames long.
            if (i % 3 == 0) fx->PlayOneShot(Tone(880 + 10.f * i, 0.2f, 0.05f));
            engine.Frame(1.0 / 60);
        }
        EXPECT_TRUE(audio.Finish());
        return ReadFile(dir / file);
    };
    const std::string first = run("first.wav");
    // Four bytes a frame, for two channels of 16 bits: 44 + 20 * 735 * 4 = 58844.
    EXPECT_EQ(first.size(), 44 + 20 * kFrameSamples * 4u);
    // The whole content is compared, byte for byte.
    EXPECT_EQ(run("second.wav"), first);
    std::filesystem::remove_all(dir);
}

TEST(AudioBackends, NullRunsTheVoicesInStepWithTheFrames) {
    Engine engine;
    AudioSystem audio("null");
    engine.AddSystem(&audio);
    EXPECT_STREQ(audio.backend(), "null");
    auto* s = CreateGameObject("s")->AddComponent<AudioSource>();
    s->clip = Constant(0.5f, 0.25f);
    s->Play();
    // The clip has 0.25 * 44100 = 11025 samples, which is 15 frames of 735. After 14 it is still
    // playing, and the next one ends it.
    for (int i = 0; i < 14; ++i) engine.Frame(1.0 / 60);
    EXPECT_TRUE(s->isPlaying());
    EXPECT_NEAR(s->time(), 14 * kFrameSamples / float(kRate), 1e-6f);
    engine.Frame(1.0 / 60);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio.Finish());
}

TEST(AudioBackends, ADumpThatCannotBeWrittenFallsBackToNullAndSaysSo) {
    Engine engine;
    LogCapture log;
    AudioSystem audio("/nonexistent-folder/heard.wav");
    EXPECT_STREQ(audio.backend(), "null");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio dump '/nonexistent-folder/heard.wav' cannot be written"));
    // Falling back keeps the game running, but Finish() still reports the failure. A missing sound
    // device is treated more mildly: a warning, and Finish() succeeds.
    EXPECT_FALSE(audio.Finish()) << "the asked-for file was not written";
}

TEST(AudioBackends, AnUnknownBackEndIsNoFileName) {
    Engine engine;
    LogCapture log;
    AudioSystem audio("pulse");
    EXPECT_STREQ(audio.backend(), "null");
    EXPECT_TRUE(log.Contains(LogLevel::Warning, "Unknown audio back end 'pulse'; playing without sound"));
    EXPECT_FALSE(std::filesystem::exists("pulse"));
}

TEST(AudioBackends, WithoutASoundDeviceTheGamePlaysOnSilently) {
    // Must be set before the AudioSystem is built, as the device is opened in its constructor.
    ScopedEnv driver("SDL_AUDIODRIVER", "no-such-driver");
    Engine engine;
    LogCapture log;
    AudioSystem audio("sdl");
    engine.AddSystem(&audio);
    EXPECT_STREQ(audio.backend(), "null");
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Warning);
    // With a start position of 0, rfind() can match only at the very beginning, so this is a
    // prefix test. The reason in the brackets comes from SDL and is left open.
    EXPECT_EQ(log.entries()[0].text.rfind("Audio device could not be opened (", 0), 0u) << log.entries()[0].text;
    auto* s = CreateGameObject("s")->AddComponent<AudioSource>();
    s->clip = Constant(0.5f, 0.1f);
    s->Play();
    for (int i = 0; i < 6; ++i) engine.Frame(1.0 / 60);
    EXPECT_FALSE(s->isPlaying());
    EXPECT_TRUE(audio.Finish());
}

TEST(AudioBackends, TheSdlDeviceMixesOnItsOwnThread) {
    ScopedEnv driver("SDL_AUDIODRIVER", "dummy");  // SDL's silent driver still calls back for buffers
    Engine engine;
    AudioSystem audio("sdl");
    engine.AddSystem(&audio);
    // Without this stop a fallback to null would let the rest pass without any device thread at
    // work.
    ASSERT_STREQ(audio.backend(), "sdl");
    auto* s = CreateGameObject("s")->AddComponent<AudioSource>();
    s->clip = Constant(0.5f, 0.05f);
    // Repeated so that the source is also started again after its voices have run out.
    for (int shot = 0; shot < 3; ++shot) {
        s->PlayOneShot(s->clip);
        s->Play();
        // True straight after Play(), before any frame has handed the command over. One-shots
        // count too, so the wait below lasts until both voices are done.
        EXPECT_TRUE(s->isPlaying());
        // The frames hand the commands over; the device's thread plays them out. Generous bound, no timing.
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        // Frames must go on running while waiting, or the commands would not reach the device. The
        // time limit only keeps a hang from blocking the run.
        while (s->isPlaying() && std::chrono::steady_clock::now() < giveUp) {
            engine.Frame(1.0 / 60);
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        EXPECT_FALSE(s->isPlaying());
    }
    EXPECT_TRUE(audio.Finish());
}
