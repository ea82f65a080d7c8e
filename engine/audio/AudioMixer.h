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
    // clamped to [-1, 1], to `out`.
    void EndBlock(float* out, int frames);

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
};

}  // namespace engine
