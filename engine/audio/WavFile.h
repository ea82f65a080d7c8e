#pragma once
// 16-bit PCM WAV: a defensive reader for clips and a streaming writer for dumps and generated sounds.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct WavData {
    int channels = 0;
    int sampleRate = 0;
    std::vector<float> samples;  // interleaved, in [-1, 1)
};

/// Reads a RIFF/WAVE file of 16-bit PCM, mono or stereo. Every chunk is checked against the bytes that
/// are really there; on any fault the answer is empty and `error` (when given) says what is wrong.
std::optional<WavData> ParseWav(std::string_view bytes, std::string* error = nullptr);

/// Writes 16-bit PCM frames to a file as they come and fills in the sizes when closed. The file is
/// written beside its final name and renamed over it by Close, so a run that dies leaves no half file.
class WavWriter {
public:
    WavWriter() = default;
    ~WavWriter();
    WavWriter(const WavWriter&) = delete;
    WavWriter& operator=(const WavWriter&) = delete;

    bool Open(const std::filesystem::path& path, int channels, int sampleRate);
    // Interleaved samples, clamped to [-1, 1]. False once a write has failed.
    bool Write(std::span<const float> samples);
    // Completes the header and puts the file in place. False when anything on the way failed.
    bool Close();
    bool isOpen() const { return file_ != nullptr; }

private:
    std::FILE* file_ = nullptr;
    std::filesystem::path path_;
    std::filesystem::path partPath_;
    int channels_ = 0;
    int sampleRate_ = 0;
    uint64_t dataBytes_ = 0;
    bool failed_ = false;
    int16_t buffer_[2048];
};

/// Writes a whole clip at once (tools). False on failure.
bool WriteWav(const std::filesystem::path& path, int channels, int sampleRate, std::span<const float> samples);

}  // namespace engine
