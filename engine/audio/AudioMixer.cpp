/*
 * Mixes the groups one block at a time. BeginBlock clears the buses, voices add their sound into
 * them, and EndBlock applies reverb and volume, folds children into parents, meters the result and
 * sends it through the limiter. Volume parameters and meter figures cross between threads as
 * relaxed atomics, while the buses and the applied gains belong to the mixing side.
 */
#include "engine/audio/AudioMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {
namespace {

// `parent` is an index into the same table, with -1 for the root.
struct GroupLayout {
    const char* name;
    const char* parameter;
    int parent;
    bool reverb;
};
// Parents come before their children, so mixing the table backwards sums children first.
constexpr GroupLayout kLayout[AudioMixer::kMaxGroups] = {
    {"Master", "MasterVolume", -1, false},
    {"MusicBG", "MusicBGVolume", 0, true},
    {"SFX2D", "SFX2DVolume", 0, false},
    {"SFX3D", "SFX3DVolume", 0, false},
};

}  // namespace

AudioMixer::AudioMixer() {
    for (const GroupLayout& l : kLayout) {
        Group& g = groups_[groupCount_++];
        g.name = l.name;
        g.parameter = l.parameter;
        g.parent = l.parent;
        if (l.reverb) g.reverb = std::make_unique<AudioReverbFilter>();
    }
}

float AudioMixer::DbToGain(float decibels) {
    // Written as a negated comparison so that a value that is not a number also gives silence.
    if (!(decibels > kSilentDb)) return 0.f;
    // 20 dB is a gain of 10, and -20 dB is 0.1.
    return std::pow(10.f, std::min(decibels, kMaxDb) / 20.f);
}

AudioMixer::Group* AudioMixer::FindParameter(std::string_view name) {
    for (int i = 0; i < groupCount_; ++i)
        if (groups_[i].parameter == name) return &groups_[i];
    return nullptr;
}
const AudioMixer::Group* AudioMixer::FindParameter(std::string_view name) const {
    // The cast only shares the lookup; nothing is modified through it.
    return const_cast<AudioMixer*>(this)->FindParameter(name);
}

bool AudioMixer::SetFloat(std::string_view name, float decibels) {
    Group* g = FindParameter(name);
    if (!g) {
        Log::Warning("Audio mixer has no parameter '" + std::string(name) + "'");
        return false;
    }
    // Has to precede the clamp, which would let such a value through. Infinities are accepted and
    // end at the range's limits.
    if (std::isnan(decibels)) {
        Log::Warning("Audio mixer parameter '" + std::string(name) + "' not set: not a number");
        return false;
    }
    // Relaxed order is enough because the value stands alone: no other data is published with it.
    g->decibels.store(std::clamp(decibels, kSilentDb, kMaxDb), std::memory_order_relaxed);
    return true;
}

bool AudioMixer::GetFloat(std::string_view name, float* decibels) const {
    const Group* g = FindParameter(name);
    if (!g) return false;
    // A null pointer is allowed and turns the call into a test for whether the parameter exists.
    if (decibels) *decibels = g->decibels.load(std::memory_order_relaxed);
    return true;
}

int AudioMixer::FindGroup(std::string_view name) const {
    for (int i = 0; i < groupCount_; ++i)
        if (groups_[i].name == name) return i;
    return -1;
}

AudioReverbFilter* AudioMixer::reverb(std::string_view group) {
    const int i = FindGroup(group);
    return i < 0 ? nullptr : groups_[i].reverb.get();
}

// The figures are loaded one by one, so a read during mixing can combine values from neighbouring
// blocks.
AudioMixer::Meter AudioMixer::unlimitedMeter() const {
    Meter m;
    m.sumOfSquares = meterSquares_.load(std::memory_order_relaxed);
    m.samples = meterSamples_.load(std::memory_order_relaxed);
    m.overFullScale = meterOver_.load(std::memory_order_relaxed);
    m.peak = meterPeak_.load(std::memory_order_relaxed);
    m.unclippedSquares = meterUnclipped_.load(std::memory_order_relaxed);
    m.unclippedSquaresLimited = meterUnclippedLimited_.load(std::memory_order_relaxed);
    return m;
}

void AudioMixer::BeginBlock(int frames) {
    // The kept length also bounds EndBlock, so it cannot process frames that were not cleared
    // here.
    frames_ = std::clamp(frames, 0, kBlockFrames);
    for (int i = 0; i < groupCount_; ++i) std::fill_n(groups_[i].bus.begin(), 2 * frames_, 0.f);
}

void AudioMixer::EndBlock(float* out, int frames) {
    frames = std::min(frames, frames_);
    // Runs from the last group to index 0, so Master's own volume is applied after its children
    // have been added.
    for (int i = groupCount_ - 1; i >= 0; --i) {
        Group& g = groups_[i];
        float* bus = g.bus.data();
        if (g.reverb) g.reverb->Process(bus, frames);
        const float target = DbToGain(g.decibels.load(std::memory_order_relaxed));
        // Exact comparison works because the branches below store the target itself as the applied
        // gain.
        if (target == g.gain) {
            if (target != 1.f)
                for (int s = 0; s < 2 * frames; ++s) bus[s] *= target;
        } else if (std::all_of(bus, bus + 2 * frames, [](float v) { return v == 0.f; })) {
            // Nothing sounds in this group yet: take the new level at once, so a group switched off
            // before its first sound never lets a few milliseconds of it out while ramping down.
            g.gain = target;
        } else {
            // Spreads the change over the block: going from 1 to 0.5 in 256 frames moves the gain
            // by about -0.002 per frame, and the last frame lands on the target.
            const float step = (target - g.gain) / std::max(frames, 1);
            float gain = g.gain;
            for (int f = 0; f < frames; ++f) {
                gain += step;
                bus[2 * f] *= gain;
                bus[2 * f + 1] *= gain;
            }
            // Stores the target rather than the summed steps, whose rounding error would start
            // another ramp in the next block.
            g.gain = target;
        }
        if (g.parent >= 0) {
            float* parent = groups_[g.parent].bus.data();
            for (int s = 0; s < 2 * frames; ++s) parent[s] += bus[s];
        }
    }
    // Master's bus now holds the finished mix with its volume applied, so the meter sees the level
    // before the limiter.
    const float* master = groups_[0].bus.data();
    double squares = 0;
    long long over = 0;
    float peak = meterPeak_.load(std::memory_order_relaxed);
    for (int s = 0; s < 2 * frames; ++s) {
        const float v = std::fabs(master[s]);
        if (!std::isfinite(v)) continue;  // the limiter drops it; it must not poison the meter either
        squares += double(v) * v;
        over += v >= 1.f;
        peak = std::max(peak, v);
    }
    // A separate load and store loses nothing, since this method is the only writer of the meter.
    meterSquares_.store(meterSquares_.load(std::memory_order_relaxed) + squares, std::memory_order_relaxed);
    meterSamples_.fetch_add(2 * frames, std::memory_order_relaxed);
    meterOver_.fetch_add(over, std::memory_order_relaxed);
    meterPeak_.store(peak, std::memory_order_relaxed);

    std::copy_n(master, 2 * frames, out);
    if (limiting_.load(std::memory_order_relaxed)) limiter_.Process(out, frames);
    else limiter_.Bypass(out, frames);
    // Such a block can still be changed by the limiter: its peaks may lie between the ceiling and
    // full scale, or the gain may still be recovering from an earlier one.
    if (over == 0) {
        double limited = 0;
        for (int s = 0; s < 2 * frames; ++s) limited += double(out[s]) * out[s];
        meterUnclipped_.store(meterUnclipped_.load(std::memory_order_relaxed) + squares, std::memory_order_relaxed);
        meterUnclippedLimited_.store(meterUnclippedLimited_.load(std::memory_order_relaxed) + limited,
                                     std::memory_order_relaxed);
    }
}

}  // namespace engine
