#pragma once
// The real game scene booted headless with a real audio system: the dump back end writes what the
// player would hear to a WAV file in the test's folder, so a test can listen to stretches of frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameManager.h"
#include "game/core/SInt.h"
#include "game/economy/GoldManager.h"
#include "game/presentation/AudioManager.h"
#include "game/scene/GameScene.h"
#include "tests/support/HeadlessFixture.h"

class AudioSceneFixture : public testing_support::HeadlessFixture {
protected:
    static constexpr int kFramesPerFrame = 735;  // 44100 Hz at 60 frames a second

    std::unique_ptr<engine::LogCapture> log;
    std::unique_ptr<engine::AudioSystem> audio;

    void SetUp() override {
        HeadlessFixture::SetUp();
        SInt::SeedKeys(7);
        engine::DateTime::SetClockForTests(engine::DateTime(2026, 3, 14, 20, 0, 0));
        log = std::make_unique<engine::LogCapture>();
    }

    void TearDown() override {
        if (engine) engine->scene().Clear();
        audio.reset();
        StopEngine();
        GoldManager::onAddGold.Clear();
        GoldManager::onUseGold.Clear();
        GameManager::onApplicationFocus.Clear();
        log.reset();
        engine::DateTime::ResetClockForTests();
        HeadlessFixture::TearDown();
    }

    // Builds the game scene over an audio system ("null" or the dump) and runs the boot frame.
    void Boot(bool dump = true) {
        StartEngine();
        audio = std::make_unique<engine::AudioSystem>(dump ? DumpPath().string() : std::string("null"));
        engine->AddSystem(audio.get());
        ASSERT_TRUE(BuildGameScene(engine->scene(), {KORVANE_DATA_DIR}));
        Frame();
    }

    // Runs frames until the effects of the boot (the first login's unlock sound) have ended.
    void Settle() {
        for (int i = 0; i < 600 && Audio().sfx2DAudio->isPlaying(); ++i) Frame();
        ASSERT_FALSE(Audio().sfx2DAudio->isPlaying());
    }
    // Frames run so far: the next frame's sound is heard at this index of the dump.
    static int Now() { return engine::Time::frameCount; }

    std::filesystem::path DumpPath() const { return folder / "heard.wav"; }
    AudioManager& Audio() { return *AudioManager::instance; }
    engine::AudioSource& Music() { return *Audio().musicBGAudio; }
    float Param(const char* name) {
        float db = 1234;
        EXPECT_TRUE(audio->mixer().GetFloat(name, &db)) << name;
        return db;
    }

    // Ends the dump and reads back what was heard.
    engine::WavData Heard() {
        EXPECT_TRUE(audio->Finish());
        const auto bytes = engine::Files::ReadAll(DumpPath());
        EXPECT_TRUE(bytes);
        std::string error;
        auto wav = bytes ? engine::ParseWav(*bytes, &error) : std::nullopt;
        EXPECT_TRUE(wav) << error;
        return wav ? *wav : engine::WavData{};
    }
    // Loudest sample of the engine frames [from, to) (frame 0 is the boot frame).
    static float Peak(const engine::WavData& wav, int from, int to) {
        float peak = 0;
        const size_t begin = static_cast<size_t>(from) * kFramesPerFrame * 2;
        const size_t end = std::min(wav.samples.size(), static_cast<size_t>(to) * kFramesPerFrame * 2);
        for (size_t i = begin; i < end; ++i) peak = std::max(peak, std::fabs(wav.samples[i]));
        return peak;
    }
};
