// WAV files: what we write reads back; what is broken is refused without a crash (ASan watches).
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "AudioTestRun.h"
#include "engine/core/Log.h"

using namespace engine;
using namespace audiotest;

namespace {

// Builds WAV files byte by byte as strings and feeds them to the reader, next to tests that go
// through real files. The small helpers nest: little-endian numbers make up a format body, Chunk
// puts an id and a size in front of it, and Riff wraps the chunks in the outer header. Mono joins
// them into a valid 52-byte file, which the failure tests then cut or alter. Refusals are checked
// by their exact error text, either from the parser or in the log.
std::string U16(uint16_t v) { return {char(v & 255), char(v >> 8)}; }
std::string U32(uint32_t v) { return U16(uint16_t(v)) + U16(uint16_t(v >> 16)); }
std::string Chunk(const std::string& id, const std::string& body) { return id + U32(uint32_t(body.size())) + body; }
// An align of 0 means the block size is worked out: one channel of 16 bits gives 2 bytes. Passing
// another value writes a header that contradicts itself, as the bad block size case needs.
std::string Fmt(uint16_t format, uint16_t channels, uint32_t rate, uint16_t bits, uint16_t align = 0) {
    if (align == 0) align = uint16_t(channels * bits / 8);
    return U16(format) + U16(channels) + U32(rate) + U32(rate * align) + U16(align) + U16(bits);
}
// The RIFF size counts what follows it, so it includes the four bytes of "WAVE" but not the first
// eight bytes.
std::string Riff(const std::string& chunks) { return "RIFF" + U32(uint32_t(4 + chunks.size())) + "WAVE" + chunks; }
// Four mono frames: 0, 0.5, -0.5, -1.
std::string Frames4() { return U16(0) + U16(16384) + U16(uint16_t(-16384)) + U16(0x8000); }
std::string Mono(const std::string& data = Frames4()) {
    return Riff(Chunk("fmt ", Fmt(1, 1, 44100, 16)) + Chunk("data", data));
}

// One damaged file: a label shown on failure, the bytes, and the exact message the parser must
// give.
struct Broken {
    const char* what;
    std::string bytes;
    const char* error;
};

}  // namespace

TEST(WavFile, WhatIsWrittenReadsBack) {
    // The process id in the directory name keeps test processes running at the same time out of
    // each other's files.
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-wav-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    const std::vector<float> stereo = {0.f, 0.25f, -0.25f, 0.5f, 1.f, -1.f, 2.f, -3.f};  // the last two clamp
    ASSERT_TRUE(WriteWav(dir / "Stereo.wav", 2, kRate, stereo));
    // No partial file may stay behind once the write has succeeded.
    EXPECT_FALSE(std::filesystem::exists(dir / "Stereo.wav.part"));
    auto clip = AudioClip::Load(dir / "Stereo.wav");
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->name(), "Stereo");
    EXPECT_EQ(clip->channels(), 2);
    EXPECT_EQ(clip->frames(), 4);
    const std::vector<float> expected = {0.f, 0.25f, -0.25f, 0.5f, 1.f, -1.f, 1.f, -1.f};
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_NEAR(clip->samples()[i], expected[i], 1.f / 32767) << i;
    std::filesystem::remove_all(dir);
}

TEST(WavFile, OtherRatesAreResampledTo44100) {
    for (int rate : {22050, 48000, 11025}) {
        std::vector<float> s(rate);  // one second of 1 kHz
        for (int i = 0; i < rate; ++i) s[i] = 0.5f * std::sin(2 * kPi * 1000.f * i / rate);
        auto clip = AudioClip::FromSamples("tone", 1, rate, s);
        ASSERT_TRUE(clip);
        // One second of input must become one second at the engine rate, 44100 frames give or take
        // one, whatever rate it came in.
        EXPECT_NEAR(clip->frames(), kRate, 1) << rate;
        EXPECT_NEAR(clip->length(), 1.f, 1e-4f);
        int crossings = 0;
        for (int64_t i = 1; i < clip->frames(); ++i)
            crossings += (clip->samples()[i - 1] < 0) != (clip->samples()[i] < 0);
        // A 1 kHz sine changes sign twice a cycle, so one second holds about 2000 changes. Samples
        // relabelled without resampling would miss this count.
        EXPECT_NEAR(crossings, 2000, 2) << "the pitch stays";
    }
}

TEST(WavFile, AcceptsTheVariantsWritersProduce) {
    // The 16 basic bytes are followed by the extension size 22, made up of 2 for valid bits, 4 for
    // the channel mask and 16 for the GUID.
    const std::string extensible = Fmt(0xFFFE, 1, 44100, 16) + U16(22) + U16(16) + U32(4) + U16(1) +
                                   std::string(14, '\x01');  // sub-format GUID starting with PCM
    // The first case has a chunk of odd length 3, followed by a pad byte that its size does not
    // count. A reader that fails to skip the pad would look for the next id one byte too early.
    const std::string cases[] = {
        Riff(Chunk("LIST", "abc") + std::string(1, '\0') + Chunk("fmt ", Fmt(1, 1, 44100, 16)) + Chunk("data", Frames4())),
        Riff(Chunk("fmt ", extensible) + Chunk("data", Frames4())),
        Mono(Frames4() + "\x7f"),  // a partial last frame is dropped
        Riff(Chunk("fmt ", Fmt(1, 1, 44100, 16)) + Chunk("data", Frames4()) + Chunk("LIST", "tail")),
    };
    for (const std::string& bytes : cases) {
        std::string error;
        auto wav = ParseWav(bytes, &error);
        ASSERT_TRUE(wav) << error;
        ASSERT_EQ(wav->samples.size(), 4u);
        EXPECT_EQ(wav->samples[1], 0.5f);
        EXPECT_EQ(wav->samples[3], -1.f);
    }
}

TEST(WavFile, RefusesBrokenFilesSayingWhy) {
    const std::string full = Mono();
    // Most rows change one thing in a valid file. Cutting at 16 bytes leaves 4 of the 8 bytes of a
    // chunk header after the 12-byte RIFF header. The size 0xFFFFFFFF would wrap a 32-bit end
    // offset, so it has to be compared with the bytes that remain.
    const Broken cases[] = {
        {"empty", "", "too short for a WAV header"},
        {"not RIFF", "RIFX" + full.substr(4), "not a RIFF/WAVE file"},
        {"not WAVE", full.substr(0, 8) + "AVI " + full.substr(12), "not a RIFF/WAVE file"},
        {"cut in the data", full.substr(0, full.size() - 3), "chunk runs past the end of the file"},
        {"cut in a chunk header", full.substr(0, 16), "truncated chunk header"},
        {"huge chunk", Riff("fmt " + U32(0xFFFFFFFF) + Fmt(1, 1, 44100, 16)), "chunk runs past the end of the file"},
        {"short format", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 16).substr(0, 14)) + Chunk("data", Frames4())),
         "format chunk too short"},
        {"8-bit", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 8)) + Chunk("data", Frames4())), "not 16-bit samples"},
        {"float", Riff(Chunk("fmt ", Fmt(3, 1, 44100, 32)) + Chunk("data", Frames4())), "not PCM"},
        {"three channels", Riff(Chunk("fmt ", Fmt(1, 3, 44100, 16)) + Chunk("data", Frames4())),
         "only mono and stereo are supported"},
        {"rate 0", Riff(Chunk("fmt ", Fmt(1, 1, 0, 16)) + Chunk("data", Frames4())), "sample rate out of range"},
        {"bad block size", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 16, 4)) + Chunk("data", Frames4())),
         "inconsistent block size"},
        {"data first", Riff(Chunk("data", Frames4()) + Chunk("fmt ", Fmt(1, 1, 44100, 16))), "data before the format chunk"},
        {"no data", Riff(Chunk("fmt ", Fmt(1, 1, 44100, 16))), "no data chunk"},
        {"no format", Riff(Chunk("LIST", "abcd")), "no format chunk"},
        {"no samples", Mono(""), "no samples"},
        {"short extensible", Riff(Chunk("fmt ", Fmt(0xFFFE, 1, 44100, 16)) + Chunk("data", Frames4())),
         "extensible format chunk too short"},
    };
    for (const Broken& c : cases) {
        std::string error;
        EXPECT_FALSE(ParseWav(c.bytes, &error)) << c.what;
        EXPECT_EQ(error, c.error) << c.what;
    }
}

TEST(WavFile, EveryTruncationIsRefused) {
    const std::string full = Mono();
    for (size_t n = 0; n < full.size(); ++n) EXPECT_FALSE(ParseWav(full.substr(0, n))) << n << " bytes";
    // The uncut file must parse, which shows that the refusals above come from the cuts.
    EXPECT_TRUE(ParseWav(full));
}

TEST(WavFile, GarbageNeverCrashesTheReader) {
    // The fixed seed repeats the same inputs on each run, so a failing round can be reproduced.
    std::mt19937 random(7);
    const std::string full = Riff(Chunk("LIST", "ab") + Chunk("fmt ", Fmt(1, 2, 22050, 16)) + Chunk("data", Frames4()));
    for (int round = 0; round < 5000; ++round) {
        std::string bytes = full;
        const int flips = 1 + int(random() % 6);
        for (int i = 0; i < flips; ++i) bytes[random() % bytes.size()] = char(random());
        bytes.resize(random() % (bytes.size() + 1));
        if (auto wav = ParseWav(bytes)) {
            // A 16-bit sample takes two bytes, so more samples than this would mean reading past
            // the input.
            EXPECT_LE(wav->samples.size(), bytes.size() / 2);
        }
    }
}

TEST(WavFile, ALoadThatFailsNamesTheFileAndTheFault) {
    const auto dir = std::filesystem::temp_directory_path() / ("korvane-wav-bad-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    {
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete before Load opens it. Two bytes are missing from the data chunk.
        std::ofstream(dir / "half.wav", std::ios::binary) << Mono().substr(0, Mono().size() - 2);
    }
    LogCapture log;
    EXPECT_FALSE(AudioClip::Load(dir / "half.wav"));
    EXPECT_FALSE(AudioClip::Load(dir / "missing.wav"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "Audio clip '" + (dir / "half.wav").string() +
                                                  "' not loaded: chunk runs past the end of the file"));
    EXPECT_TRUE(log.Contains(LogLevel::Error,
                             "Audio clip '" + (dir / "missing.wav").string() + "' not loaded: cannot read the file"));
    std::filesystem::remove_all(dir);
}
