/*
 * Adds a reverb tail to a stereo bus in place. Each side feeds the same mono input to eight
 * parallel combs, sums them and passes the sum through four all-pass filters in series. Every
 * delay line is a slice of one buffer laid out by the constructor. The setters store clamped
 * targets, which Process reads once per call and ramps towards.
 */
#include "engine/audio/AudioReverbFilter.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Delay lengths in frames at 44100 Hz (Jezar's Freeverb tuning); the right side is spread by 23.
constexpr int kCombSizes[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr int kPassSizes[4] = {556, 441, 341, 225};
constexpr int kSpread = 23;
constexpr float kInputGain = 0.015f;
constexpr float kPassFeedback = 0.5f;


}  // namespace

AudioReverbFilter::AudioReverbFilter() {
    int total = 0;
    for (int side = 0; side < 2; ++side) {
        for (int i = 0; i < 8; ++i) {
            // Slices follow one another: the first left comb takes cells 0 to 1115 and the second
            // starts at 1116. The first right comb is 1139 long.
            combs_[side][i] = {total, kCombSizes[i] + side * kSpread};
            total += combs_[side][i].size;
        }
        for (int i = 0; i < 4; ++i) {
            passes_[side][i] = {total, kPassSizes[i] + side * kSpread};
            total += passes_[side][i].size;
        }
    }
    // Sized once here, so processing never has to allocate.
    lines_.assign(static_cast<size_t>(total), 0.f);
}

void AudioReverbFilter::SetDryLevel(float millibels) {
    // A value that is not finite is ignored and the previous setting stays, here and in the other
    // setters.
    if (std::isfinite(millibels)) dryLevel_.store(std::clamp(millibels, -10000.f, 0.f), std::memory_order_relaxed);
}
void AudioReverbFilter::SetRoomSize(float size) {
    if (std::isfinite(size)) roomSize_.store(std::clamp(size, 0.f, 1.f), std::memory_order_relaxed);
}
void AudioReverbFilter::SetDamping(float damping) {
    if (std::isfinite(damping)) damping_.store(std::clamp(damping, 0.f, 1.f), std::memory_order_relaxed);
}
void AudioReverbFilter::SetWetMix(float mix) {
    if (std::isfinite(mix)) wetMix_.store(std::clamp(mix, 0.f, 1.f), std::memory_order_relaxed);
}

// The read positions can stay where they are, because an empty line sounds the same from any of
// them.
void AudioReverbFilter::Clear() {
    std::fill(lines_.begin(), lines_.end(), 0.f);
    for (auto& side : combs_)
        for (Comb& c : side) c.low = 0;
}

float AudioReverbFilter::RunSide(int side, float in, float feedback, float damp) {
    float* lines = lines_.data();
    float out = 0;
    for (Comb& c : combs_[side]) {
        float& cell = lines[c.offset + c.at];
        // Read before it is overwritten, so the cell yields what was stored `size` frames ago.
        const float y = cell;
        // A one-pole low-pass inside the loop: higher damping makes the treble of the tail die
        // sooner than the bass.
        c.low = y * (1 - damp) + c.low * damp;
        if (std::fabs(c.low) < 1e-20f) c.low = 0;  // no denormals in the feedback
        cell = in + c.low * feedback;
        if (++c.at == c.size) c.at = 0;
        out += y;
    }
    for (AllPass& p : passes_[side]) {
        float& cell = lines[p.offset + p.at];
        const float y = cell;
        cell = out + y * kPassFeedback;
        if (std::fabs(cell) < 1e-20f) cell = 0;
        out = y - out;
        if (++p.at == p.size) p.at = 0;
    }
    return out;
}

void AudioReverbFilter::Process(float* stereo, int frames) {
    if (frames <= 0) return;
    // Millibels are hundredths of a decibel, so -2000 gives 0.1.
    const float targetDry = std::pow(10.f, dryLevel() / 2000.f);
    // Wet sound only replaces dry sound that was taken away: at dry level 0 there is none, and at
    // -2000 with a mix of 0.5 it is 0.45.
    const float targetWet = wetMix() * (1 - targetDry);
    // Ranges from 0.7 to 0.98, staying below 1 so that the tail dies away.
    const float feedback = 0.7f + 0.28f * roomSize();
    const float damp = 0.4f * damping();
    const float dryStep = (targetDry - dryGain_) / frames;
    const float wetStep = (targetWet - wetGain_) / frames;
    for (int f = 0; f < frames; ++f) {
        dryGain_ += dryStep;
        wetGain_ += wetStep;
        float& l = stereo[2 * f];
        float& r = stereo[2 * f + 1];
        // Both channels are read before either is overwritten below.
        const float in = (l + r) * kInputGain;
        const float wetL = RunSide(0, in, feedback, damp);
        const float wetR = RunSide(1, in, feedback, damp);
        l = l * dryGain_ + wetL * wetGain_;
        r = r * dryGain_ + wetR * wetGain_;
    }
    // Removes the rounding error the steps have gathered.
    dryGain_ = targetDry;
    wetGain_ = targetWet;
}

}  // namespace engine
