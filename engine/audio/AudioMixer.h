#pragma once
// The mixer: named groups, each with a volume parameter in decibels, summed into "Master".
//
//   Master   "MasterVolume"
//   ├ MusicBG  "MusicBGVolume"   with a reverb filter (its dry level muffles the music behind panels)
//   ├ SFX2D    "SFX2DVolume"
//   └ SFX3D    "SFX3DVolume"
//
// 0 dB is unity, -80 dB and below is exactly silent, at most +20 dB. Each group runs its reverb (if it
// has one) and then its volume, so a muted group also mutes its tail. Parameters may be set from the main
// thread at any time; the mixing thread picks them up at its next block and ramps to them without clicks.
#include <array>
#include <atomic>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/AudioLimiter.h"
#include "engine/audio/AudioReverbFilter.h"

namespace engine {

class AudioMixer {
public:
    static constexpr int kMaxGroups = 4;
    static constexpr int kBlockFrames = 256;  // the mixing thread works in blocks of at most this many frames
    static constexpr float kSilentDb = -80.f;
    static constexpr float kMaxDb = 20.f;

    AudioMixer();

    /// Sets an exposed parameter ("MasterVolume", "MusicBGVolume", ...) in dB, clamped to [-80, 20].
    /// False (warning logged) for an unknown name or a value that is not a number.
    bool SetFloat(std::string_view name, float decibels);
    /// The parameter's value in dB. False, and `decibels` untouched, for an unknown name.
    bool GetFloat(std::string_view name, float* decibels) const;

    // Group index by name ("Master" is 0), or -1.
    int FindGroup(std::string_view name) const;
    int groupCount() const { return groupCount_; }
    const std::string& groupName(int group) const { return groups_[group].name; }
    // The reverb filter on a group, or null when it has none.
    AudioReverbFilter* reverb(std::string_view group);

    // ---- Mixing thread ----
    // Clears every group's bus for a block of `frames` (<= kBlockFrames).
    void BeginBlock(int frames);
    // Interleaved stereo bus of a group for the current block; voices add into it.
    float* bus(int group) { return groups_[group].bus.data(); }
    // Runs each group's reverb and volume, sums the children into their parent and writes Master,
    // through the limiter, to `out`.
    void EndBlock(float* out, int frames);

    /// The master limiter keeps the mix below full scale (on by default). Off, the mix is only clamped
    /// at full scale: kept for comparison dumps of what it would sound like without.
    void SetLimiting(bool on) { limiting_.store(on, std::memory_order_relaxed); }
    bool limiting() const { return limiting_.load(std::memory_order_relaxed); }

    /// What reached the limiter since the system started: the mix as it would have been without it.
    struct Meter {
        double sumOfSquares = 0;  // of every sample
        long long samples = 0;
        long long overFullScale = 0;  // samples at or past full scale, that a plain clamp would flatten
        float peak = 0;
        // Over the blocks (256 frames) that stayed below full scale: their sum of squares before and
        // after the limiter, so its effect on the sound that never clipped can be told apart.
        double unclippedSquares = 0, unclippedSquaresLimited = 0;
    };
    /// Main thread; for a device that mixes on its own thread the figures may be a buffer behind.
    Meter unlimitedMeter() const;

    // dB -> linear gain, with -80 dB and below exactly 0.
    static float DbToGain(float decibels);

private:
    struct Group {
        std::string name;
        std::string parameter;
        int parent = -1;
        std::atomic<float> decibels{0};
        float gain = 1;  // as last applied
        std::unique_ptr<AudioReverbFilter> reverb;
        std::array<float, 2 * kBlockFrames> bus{};
    };
    Group* FindParameter(std::string_view name);
    const Group* FindParameter(std::string_view name) const;

    std::array<Group, kMaxGroups> groups_;
    int groupCount_ = 0;
    int frames_ = 0;
    AudioLimiter limiter_;
    std::atomic<bool> limiting_{true};
    std::atomic<double> meterSquares_{0};
    std::atomic<long long> meterSamples_{0}, meterOver_{0};
    std::atomic<float> meterPeak_{0};
    std::atomic<double> meterUnclipped_{0}, meterUnclippedLimited_{0};
};

}  // namespace engine
