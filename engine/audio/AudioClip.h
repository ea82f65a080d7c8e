#pragma once
// A sound in memory: mono or stereo float samples at the mixer's rate (44100 Hz), with a name.
// Clips are shared (std::shared_ptr) so that a voice still sounding keeps its samples alive.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AudioClip {
public:
    static constexpr int kSampleRate = 44100;
    // Longest clip accepted, in seconds: a bound on what outside bytes can make us allocate.
    static constexpr double kMaxSeconds = 300;

    /// Loads a 16-bit PCM WAV file (in the page also Ogg Vorbis: engine/audio/ClipCodec.h), resampled to
    /// 44100 Hz. Null, with an error logged that names the file and the fault, when it is missing,
    /// unreadable or not such a file. The name is the file's stem.
    static std::shared_ptr<AudioClip> Load(const std::filesystem::path& path);
    /// The same from bytes in memory.
    static std::shared_ptr<AudioClip> FromWav(std::string name, std::string_view bytes);
    /// From interleaved samples (1 or 2 channels) at `sampleRate`, resampled to 44100 Hz.
    /// Null (error logged) for a bad channel count or rate, no samples, or a clip over kMaxSeconds.
    static std::shared_ptr<AudioClip> FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> samples);

    const std::string& name() const { return name_; }
    int channels() const { return channels_; }
    int frequency() const { return kSampleRate; }
    // Frames: one sample per channel.
    int64_t frames() const { return static_cast<int64_t>(samples_.size()) / channels_; }
    // Seconds.
    float length() const { return static_cast<float>(frames()) / kSampleRate; }
    const std::vector<float>& samples() const { return samples_; }  // interleaved

private:
    static std::shared_ptr<AudioClip> Make(std::string_view shownName, std::string name, int channels, int sampleRate,
                                           std::vector<float> samples);
    AudioClip(std::string name, int channels, std::vector<float> samples)
        : name_(std::move(name)), channels_(channels), samples_(std::move(samples)) {}

    std::string name_;
    int channels_;
    std::vector<float> samples_;
};

}  // namespace engine
