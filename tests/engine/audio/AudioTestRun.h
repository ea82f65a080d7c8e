#pragma once
// A headless engine with the dump back end: frames of 1/60 s (735 sound frames each), then the WAV
// that a player would have heard, read back from the file.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Engine.h"

namespace audiotest {

constexpr int kRate = engine::AudioClip::kSampleRate;
constexpr int kFrameSamples = kRate / 60;  // 735

// A folder of its own for each test, removed afterwards.
inline std::filesystem::path TempDir() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(info->test_suite_name()) + "." + info->name();
    for (char& c : name)
        if (c == '/') c = '_';
    auto dir = std::filesystem::temp_directory_path() / ("korvane-audio-" + std::to_string(getpid()) + "-" + name);
    std::filesystem::create_directories(dir);
    return dir;
}

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// A mono clip holding `value` throughout: its level in the dump is exact.
inline std::shared_ptr<engine::AudioClip> Constant(float value, float seconds) {
    return engine::AudioClip::FromSamples("constant", 1, kRate,
                                          std::vector<float>(static_cast<size_t>(seconds * kRate), value));
}

inline std::shared_ptr<engine::AudioClip> Tone(float hz, float amplitude, float seconds) {
    std::vector<float> s(static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < s.size(); ++i) s[i] = amplitude * std::sin(2 * engine::kPi * hz * i / kRate);
    return engine::AudioClip::FromSamples("tone", 1, kRate, std::move(s));
}

// Interleaved stereo samples of the dump, with helpers over spans of sound frames.
struct Dump {
    std::vector<float> samples;
    int64_t frames() const { return static_cast<int64_t>(samples.size() / 2); }
    float left(int64_t f) const { return samples[2 * f]; }
    float right(int64_t f) const { return samples[2 * f + 1]; }
    float Peak(int64_t from, int64_t to) const {
        float p = 0;
        for (int64_t f = from; f < std::min(to, frames()); ++f)
            p = std::max({p, std::fabs(left(f)), std::fabs(right(f))});
        return p;
    }
    // Root mean square of both channels together.
    float Rms(int64_t from, int64_t to) const {
        double sum = 0;
        int64_t n = 0;
        for (int64_t f = from; f < std::min(to, frames()); ++f, n += 2)
            sum += left(f) * left(f) + right(f) * right(f);
        return n ? static_cast<float>(std::sqrt(sum / n)) : 0.f;
    }
};

struct AudioRun : ::testing::Test {
    std::filesystem::path dir = TempDir();
    std::filesystem::path wav = dir / "heard.wav";
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>();
    std::unique_ptr<engine::AudioSystem> audio;

    void SetUp() override {
        audio = std::make_unique<engine::AudioSystem>(wav.string());
        engine->AddSystem(audio.get());
    }
    void TearDown() override {
        audio.reset();
        engine.reset();
        std::filesystem::remove_all(dir);
    }

    engine::AudioMixer& mixer() { return audio->mixer(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) engine->Frame(1.0 / 60);
    }
    engine::AudioSource* Source(const std::string& group, std::shared_ptr<const engine::AudioClip> clip = nullptr,
                                engine::Vector3 at = {}) {
        engine::GameObject* go = engine::CreateGameObject("source");
        go->transform().SetPosition(at);
        auto* s = go->AddComponent<engine::AudioSource>();
        s->group = group;
        s->clip = std::move(clip);
        return s;
    }
    // Ends the run and reads back what was heard.
    Dump Heard() {
        EXPECT_TRUE(audio->Finish());
        std::string error;
        auto data = engine::ParseWav(ReadFile(wav), &error);
        EXPECT_TRUE(data) << error;
        if (!data) return {};
        EXPECT_EQ(data->channels, 2);
        EXPECT_EQ(data->sampleRate, kRate);
        return {std::move(data->samples)};
    }
};

}  // namespace audiotest
