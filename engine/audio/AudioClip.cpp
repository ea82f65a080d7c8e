/*
 * Builds clips from raw samples, WAV bytes or a file on disk. FromSamples, FromWav and Load each
 * end in Make, which checks the samples, trims them to whole frames, converts them to the mixer's
 * rate and creates the object. A failure is logged under a name the caller will recognise and
 * comes back as null.
 */
#include "engine/audio/AudioClip.h"

#include <cmath>
#include <fstream>
#include <system_error>

#include "engine/audio/ClipCodec.h"
#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// A WAV file larger than this is refused before it is read.
constexpr uintmax_t kMaxFileBytes = 256u << 20;

void LogFault(std::string_view name, std::string_view why) {
    Log::Error("Audio clip '" + std::string(name) + "' not loaded: " + std::string(why));
}

// Linear interpolation: clips are short effects and music made at 44100 Hz; other rates are rare.
std::vector<float> Resample(const std::vector<float>& in, int channels, int fromRate) {
    const int64_t inFrames = static_cast<int64_t>(in.size()) / channels;
    // Input frames advanced per output frame: 22050 Hz gives 0.5, so 100 input frames become 200.
    const double step = static_cast<double>(fromRate) / AudioClip::kSampleRate;
    const auto outFrames = static_cast<int64_t>(std::ceil(inFrames / step));
    std::vector<float> out(static_cast<size_t>(outFrames * channels));
    for (int64_t f = 0; f < outFrames; ++f) {
        const double x = f * step;
        const auto i = static_cast<int64_t>(x);
        const float t = static_cast<float>(x - i);
        // The last frame has no successor, so it is blended with itself rather than read past the
        // end.
        const int64_t j = std::min(i + 1, inFrames - 1);
        for (int c = 0; c < channels; ++c) {
            const float a = in[i * channels + c], b = in[j * channels + c];
            out[f * channels + c] = a + (b - a) * t;
        }
    }
    return out;
}

// Why these samples cannot make a clip, or null when they can.
const char* Unusable(int channels, int sampleRate, size_t sampleCount) {
    // Must come first: the division below relies on a channel count of 1 or 2.
    if (channels != 1 && channels != 2) return "only mono and stereo are supported";
    if (sampleRate < 1000 || sampleRate > 384000) return "sample rate out of range";
    const size_t frames = sampleCount / channels;
    if (frames == 0) return "no samples";
    // Measured at the source rate, so an overlong clip is refused before resampling allocates
    // anything for it.
    if (static_cast<double>(frames) / sampleRate > AudioClip::kMaxSeconds) return "too long";
    return nullptr;
}

}  // namespace

std::shared_ptr<AudioClip> AudioClip::Make(std::string_view shownName, std::string name, int channels,
                                           int sampleRate, std::vector<float> samples) {
    if (const char* why = Unusable(channels, sampleRate, samples.size())) return LogFault(shownName, why), nullptr;
    samples.resize(samples.size() / channels * channels);  // a partial last frame is dropped
    if (sampleRate != kSampleRate) samples = Resample(samples, channels, sampleRate);
    // The constructor is private, so std::make_shared could not call it.
    return std::shared_ptr<AudioClip>(new AudioClip(std::move(name), channels, std::move(samples)));
}

std::shared_ptr<AudioClip> AudioClip::FromSamples(std::string name, int channels, int sampleRate,
                                                  std::vector<float> samples) {
    // Make takes the log name as a view; it needs its own copy because `name` is moved away in the
    // same call.
    const std::string shown = name;
    return Make(shown, std::move(name), channels, sampleRate, std::move(samples));
}

std::shared_ptr<AudioClip> AudioClip::FromWav(std::string name, std::string_view bytes) {
    std::string error;
    std::optional<WavData> wav = ParseWav(bytes, &error);
    if (!wav) return LogFault(name, error), nullptr;
    const std::string shown = name;
    return Make(shown, std::move(name), wav->channels, wav->sampleRate, std::move(wav->samples));
}

std::shared_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& path) {
    const std::string shown = path.string();
    std::error_code ec;
    const uintmax_t size = std::filesystem::file_size(path, ec);
    // The error_code overload reports a missing file here instead of throwing.
    if (ec) return LogFault(shown, "cannot read the file"), nullptr;
    // Checked before the buffer below is allocated at the file's size.
    if (size > kMaxFileBytes) return LogFault(shown, "file too large"), nullptr;
    std::ifstream in(path, std::ios::binary);
    std::string bytes(static_cast<size_t>(size), '\0');
    if (!in.read(bytes.data(), static_cast<std::streamsize>(bytes.size())))
        return LogFault(shown, "cannot read the file"), nullptr;
    std::string error;
    // Goes through DecodeClip, whereas FromWav calls ParseWav directly.
    std::optional<WavData> wav = DecodeClip(bytes, &error);
    if (!wav) return LogFault(shown, error), nullptr;
    // Errors show the whole path but the clip keeps the stem: "sfx/shot.wav" is named "shot".
    return Make(shown, path.stem().string(), wav->channels, wav->sampleRate, std::move(wav->samples));
}

}  // namespace engine
