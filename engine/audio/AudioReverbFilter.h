#pragma once
// A small Schroeder/Freeverb reverb on a mixer group: eight damped comb filters and four all-pass
// filters per side. The dry level is in millibels, as the game moves it: 0 leaves the group clear and
// untouched, -2500 muffles it, the dry signal pushed down and the damped reverb tail brought up. The wet
// part follows the dry level (wet = wetMix x (1 - dry gain)), so a clear group carries no tail at all.
//
// Parameters may be set from the main thread at any time; Process runs on the mixing thread.
#include <atomic>
#include <vector>

namespace engine {

class AudioReverbFilter {
public:
    AudioReverbFilter();

    // Millibels, clamped to [-10000, 0]. Here and below, a value that is not finite is ignored.
    void SetDryLevel(float millibels);
    float dryLevel() const { return dryLevel_.load(std::memory_order_relaxed); }
    // 0..1: longer tail with a bigger room.
    void SetRoomSize(float size);
    float roomSize() const { return roomSize_.load(std::memory_order_relaxed); }
    // 0..1: how fast the highs die in the tail.
    void SetDamping(float damping);
    float damping() const { return damping_.load(std::memory_order_relaxed); }
    // 0..1: the tail's level when the dry signal is fully down.
    void SetWetMix(float mix);
    float wetMix() const { return wetMix_.load(std::memory_order_relaxed); }

    /// Filters interleaved stereo frames in place. Mixing thread; no allocation.
    void Process(float* stereo, int frames);
    // Silences the tail (mixing thread, or before mixing starts).
    void Clear();

private:
    struct Comb {
        int offset, size, at = 0;
        float low = 0;
    };
    struct AllPass {
        int offset, size, at = 0;
    };
    float RunSide(int side, float in, float feedback, float damp);

    std::atomic<float> dryLevel_{0};
    std::atomic<float> roomSize_{0.6f};
    std::atomic<float> damping_{0.6f};
    std::atomic<float> wetMix_{1.0f};
    float dryGain_ = 1;  // as last applied, for a click-free ramp
    float wetGain_ = 0;
    std::vector<float> lines_;  // every delay line, allocated once
    Comb combs_[2][8];
    AllPass passes_[2][4];
};

}  // namespace engine
