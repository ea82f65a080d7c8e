/*
 * Renders layers sample by sample and finishes the mixed buffer. RenderLayer advances an
 * oscillator phase, shapes the wave through filters, drive and crush, scales it by Envelope::Level
 * and adds it to the output, so several layers and overlapping repeats can share one buffer. Time
 * is counted from the start of each repeat, which begins with fresh phase and filter state. The
 * three functions at the end work in place on a finished buffer.
 */
#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace genaudio {
namespace {

// Band-limited step, so square and saw do not alias.
double PolyBlep(double t, double dt) {
    // t is the phase in 0..1 and dt its advance per sample. The correction touches just the
    // samples beside the wrap: with dt 0.01 and phase 0.005, t becomes 0.5 and the result is
    // -0.25. The two ranges do not overlap as long as dt stays below 0.5.
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

float Shape(float x, float curve) { return curve == 1 ? x : std::pow(x, curve); }

}  // namespace

float Envelope::Level(float t, float gate) const {
    if (t < 0) return 0;
    // The level while the gate is held; the release calls it too, with the gate time, to find
    // where to start from.
    auto held = [&](float u) {
        if (u < attack) return attack > 0 ? u / attack : 1.f;
        const float v = u - attack;
        float level = sustain;
        // With decay 0.2, sustain 0.5 and curve 1, the level 0.1 s into the decay is 0.5 + 0.5 *
        // 0.5 = 0.75.
        if (decay > 0 && v < decay) level = sustain + (1 - sustain) * Shape(1 - v / decay, curve);
        // The floor of 0.01 s prevents a division by zero when the gate ends with the attack.
        const float span = std::max(gate - attack, 0.01f);
        if (punch > 0) level *= 1 + punch * std::max(0.f, 1 - v / span);
        return level;
    };
    if (t < gate) return held(t);
    const float r = t - gate;
    // Also catches a release of 0, before the division below.
    if (r >= release) return 0;
    // Falls from the level reached at the gate, not from sustain, so there is no jump: a gate of
    // 0.05 s in an attack of 0.1 s releases from 0.5.
    return held(gate) * Shape(1 - r / release, curve);
}

float Layer::Duration(float gate) const {
    if (gate < 0) gate = env.attack + env.hold;
    // The first sounding is not delayed by repeatEvery: 3 repeats 0.2 s apart add 0.4 s.
    return delay + (repeat - 1) * repeatEvery + gate + env.release;
}

void SvfFilter::Set(float cutoff, float resonance) {
    // The tangent below grows without bound at half the sample rate, so the cutoff stops just
    // short of it.
    cutoff = std::clamp(cutoff, 10.f, 0.49f * kRate);
    const float g = static_cast<float>(std::tan(kTau / 2 * cutoff / kRate));
    // Damping runs from 2 with no resonance to 0.1 at 0.95; it must stay above 0 or the filter
    // would ring on.
    k_ = 2 - 2 * std::clamp(resonance, 0.f, 0.95f);
    a1_ = 1 / (1 + g * (g + k_));
    a2_ = g * a1_;
    a3_ = g * a2_;
}

void SvfFilter::Run(float x, float& low, float& band, float& high) {
    const float v3 = x - ic2_;
    // v1 is the band-pass and v2 the low-pass output. Both are computed from the old state, so the
    // state is updated after them.
    const float v1 = a1_ * ic1_ + a2_ * v3;
    const float v2 = ic2_ + a2_ * ic1_ + a3_ * v3;
    ic1_ = 2 * v1 - ic1_;
    ic2_ = 2 * v2 - ic2_;
    low = v2;
    band = v1;
    high = x - k_ * v1 - v2;
}

void RenderLayer(const Layer& layer, float pitch, float gate, float gain, std::mt19937& random,
                 std::vector<float>& out) {
    if (gate < 0) gate = layer.env.attack + layer.env.hold;
    // With a pitch, freq is a ratio: 220 Hz and freq 2 give 440 Hz. A detune of 1200 cents is one
    // octave.
    const float base = (pitch > 0 ? pitch * layer.freq : layer.freq) * std::pow(2.f, layer.detune / 1200);
    const int length = static_cast<int>(std::ceil((gate + layer.env.release) * kRate));
    std::uniform_real_distribution<float> noise(-1, 1);

    float repeatGain = gain * layer.gain;
    for (int rep = 0; rep < layer.repeat; ++rep, repeatGain *= layer.repeatGain) {
        const int start = static_cast<int>(std::lround((layer.delay + rep * layer.repeatEvery) * kRate));
        // Grows but never shrinks, and new samples start at 0, so what earlier layers added stays.
        if (out.size() < static_cast<size_t>(start + length)) out.resize(start + length, 0.f);

        double phase = 0;
        float held = 0, noiseValue = noise(random);
        int noiseStep = 0;
        // Starts full so that the first sample is captured at once; from 0 the output would be
        // silent until the first period had passed.
        double crushPhase = 1;
        SvfFilter low, high;
        for (int i = 0; i < length; ++i) {
            const float t = static_cast<float>(i) / kRate;
            const float level = layer.env.Level(t, gate);
            // Filters follow their sweep and the envelope; coefficients per 16 samples are plenty.
            if (i % 16 == 0) {
                // Sample 0 comes through here, so the coefficients are set before the first Run.
                if (layer.lowpass.cutoff > 0)
                    low.Set(layer.lowpass.cutoff * std::exp2(layer.lowpass.sweep * t + layer.lowpass.envOctaves * level),
                            layer.lowpass.resonance);
                // The high-pass follows its sweep but not the envelope.
                if (layer.highpass.cutoff > 0)
                    high.Set(layer.highpass.cutoff * std::exp2(layer.highpass.sweep * t), layer.highpass.resonance);
            }
            // The slide is integrated over time: slide 1 and acceleration 2 give 1 + 1 = 2 octaves
            // after one second.
            float octaves = layer.slide * t + 0.5f * layer.slideAccel * t * t;
            for (const PitchJump& j : layer.jumps)
                if (t >= j.at) octaves += j.semitones / 12;
            if (layer.vibratoDepth > 0)
                octaves += layer.vibratoDepth / 12 * static_cast<float>(std::sin(kTau * layer.vibratoSpeed * t));
            // The upper limit holds dt to about 0.45, below the 0.5 that PolyBlep needs.
            const double freq = std::clamp(base * std::exp2(octaves), 1.f, 20000.f);
            const double dt = freq / kRate;

            float s = 0;
            switch (layer.wave) {
                case Wave::Square: {
                    // The pulse rises at phase 0 and falls at phase d, so the second correction is
                    // shifted to d. With d 0.25 the mean is -0.5, and taking it off gives levels
                    // of 1.5 and -0.5.
                    const double d = std::clamp(layer.duty + layer.dutySweep * t, 0.05f, 0.95f);
                    // Less its mean, so a narrow pulse does not push the speaker off centre.
                    s = static_cast<float>((phase < d ? 1.0 : -1.0) + PolyBlep(phase, dt) -
                                           PolyBlep(std::fmod(phase + 1 - d, 1.0), dt) - (2 * d - 1));
                    break;
                }
                case Wave::Saw: s = static_cast<float>(2 * phase - 1 - PolyBlep(phase, dt)); break;
                case Wave::Triangle: s = static_cast<float>(1 - 4 * std::fabs(phase - 0.5)); break;
                case Wave::Sine: s = static_cast<float>(std::sin(kTau * phase)); break;
                case Wave::Noise: {
                    // 32 fresh values a period: white at high pitch, a rumble at low pitch.
                    const int step = static_cast<int>(phase * 32);
                    if (step != noiseStep) {
                        noiseStep = step;
                        noiseValue = noise(random);
                    }
                    s = noiseValue;
                    break;
                }
            }
            phase += dt;
            if (phase >= 1) {
                phase -= std::floor(phase);
                // Matches no step, so a new period draws a fresh value.
                noiseStep = -1;
            }

            float lo, band, hi;
            if (layer.lowpass.cutoff > 0) {
                low.Run(s, lo, band, hi);
                s = lo;
            }
            if (layer.highpass.cutoff > 0) {
                high.Run(s, lo, band, hi);
                s = hi;
            }
            // Dividing by tanh(drive) keeps an input of 1 at 1. At drive 0 that would be 0 / 0,
            // hence the test.
            if (layer.drive > 0) s = std::tanh(layer.drive * s) / std::tanh(layer.drive);
            if (layer.crushRate > 0) {
                crushPhase += layer.crushRate / kRate;
                if (crushPhase >= 1) {
                    crushPhase -= std::floor(crushPhase);
                    held = s;
                }
                s = held;
            }
            if (layer.crushBits > 0) {
                // 8 bits give 128 steps on either side of zero.
                const float steps = static_cast<float>(1 << (layer.crushBits - 1));
                s = std::round(s * steps) / steps;
            }
            // The envelope is applied after the crush, so fades stay smooth instead of moving in
            // steps.
            out[start + i] += s * level * repeatGain;
        }
    }
}

void Normalize(std::vector<float>& samples, float peak) {
    float top = 0;
    for (float s : samples) top = std::max(top, std::fabs(s));
    // Without this, silence would be divided by 0.
    if (top <= 0) return;
    const float k = peak / top;
    for (float& s : samples) s *= k;
}

void RemoveDc(std::vector<float>& s, int channels, bool loop) {
    const float r = 1 - static_cast<float>(kTau) * 10 / kRate;
    for (int c = 0; c < channels; ++c) {
        float x1 = 0, y1 = 0;
        // The first turn of a loop writes nothing and only settles x1 and y1, which are kept for
        // the second.
        for (int turn = loop ? 0 : 1; turn < 2; ++turn) {
            for (size_t i = c; i < s.size(); i += channels) {
                const float y = s[i] - x1 + r * y1;
                x1 = s[i];
                y1 = y;
                if (turn == 1) s[i] = y;
            }
        }
    }
}

void FadeOut(std::vector<float>& s, int channels, float seconds) {
    const size_t frames = s.size() / channels;
    const size_t n = std::min(frames, static_cast<size_t>(seconds * kRate));
    for (size_t i = 0; i < n; ++i) {
        // i counts back from the last frame, which gets 0. When n is 0 the loop does not run, so
        // there is no division by it.
        const float k = static_cast<float>(i) / n;
        for (int c = 0; c < channels; ++c) s[(frames - 1 - i) * channels + c] *= k;
    }
}

}  // namespace genaudio
