/*
 * Scales stereo frames by one gain shared by both channels, so the balance between left and right
 * is kept. The gain and the remaining hold carry over from call to call, which makes the result
 * independent of how the sound is cut into blocks.
 */
#include "engine/audio/AudioLimiter.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

// Turns the times into per-frame values: the hold is about 1323 frames, and the release closes
// about 1/3528 of the remaining gap to 1 on each frame.
AudioLimiter::AudioLimiter()
    : holdFrames_(static_cast<int>(kHoldSeconds * AudioClip::kSampleRate)),
      releaseCoefficient_(1.0 - std::exp(-1.0 / (kReleaseSeconds * AudioClip::kSampleRate))) {}

float AudioLimiter::ceiling() {
    static const float c = std::pow(10.f, kCeilingDb / 20.f);
    return c;
}

void AudioLimiter::Process(float* stereo, int frames) {
    const float top = ceiling();
    for (int f = 0; f < frames; ++f) {
        float& l = stereo[2 * f];
        float& r = stereo[2 * f + 1];
        // A sample that is not a number would poison the gain for good; such a frame is dropped.
        if (!std::isfinite(l) || !std::isfinite(r)) {
            l = r = 0;
            continue;
        }
        const float peak = std::max(std::fabs(l), std::fabs(r));
        // With a ceiling of about 0.891, a peak of 1.782 needs a gain of 0.5.
        const double need = peak > top ? top / static_cast<double>(peak) : 1.0;
        if (need < gain_) {
            gain_ = need;
            holdLeft_ = holdFrames_;
        } else if (holdLeft_ > 0) {
            --holdLeft_;
        } else if (gain_ < 1.0) {
            gain_ += (1.0 - gain_) * releaseCoefficient_;
            if (gain_ > 1.0 - 1e-9) gain_ = 1.0;  // back to exactly untouched
            // The release step may rise past what this frame allows, so it is capped.
            gain_ = std::min(gain_, need);
        }
        if (gain_ == 1.0) continue;
        l = std::clamp(static_cast<float>(l * gain_), -top, top);
        r = std::clamp(static_cast<float>(r * gain_), -top, top);
    }
}

void AudioLimiter::Bypass(float* stereo, int frames) {
    // Forgets any reduction in progress, so limiting starts from unity when it is switched on
    // again.
    gain_ = 1;
    holdLeft_ = 0;
    for (int s = 0; s < 2 * frames; ++s) stereo[s] = std::clamp(stereo[s], -1.f, 1.f);
}

}  // namespace engine
