/*
 * Turns written syllables into mono samples in two stages. AddSyllable parses the text into timed
 * segments that hold target levels, formants and pitch; RenderVoice then walks the segments sample
 * by sample, gliding towards the targets of each. Pulse and breath noise pass through three
 * resonators in series, while consonant noise takes a band filter of its own and joins afterwards.
 * Filter state, glides and pulse phase carry over segment borders, which keeps the joins smooth.
 * One random generator feeds the pitch waver, the noise and the radio, so adding or moving a draw
 * changes what a given seed produces.
 */
#include "FormantVoice.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace genaudio {
namespace {

struct Formants {
    float f1, f2, f3;
};

// An adult speaker's vowel formants, Hz.
bool VowelFormants(char c, Formants& f) {
    // On false, f is left as it was, so AddSyllable can go on to the consonants with the segment's
    // default formants intact.
    switch (c) {
        case 'a': f = {730, 1090, 2440}; return true;
        case 'e': f = {530, 1840, 2480}; return true;
        case 'i': f = {300, 2250, 3000}; return true;
        case 'o': f = {570, 840, 2410}; return true;
        case 'u': f = {320, 870, 2240}; return true;
        case '@': f = {500, 1400, 2450}; return true;
        default: return false;
    }
}

// A stretch of sound with steady targets; the renderer glides between them.
struct Segment {
    float duration = 0;
    float voice = 0;       // glottal pulse level
    float frication = 0;   // band-passed noise level
    float aspiration = 0;  // noise through the formants
    float noiseFreq = 4000;
    Formants formants{500, 1400, 2450};
    bool ownFormants = false;  // nasals and glides keep theirs; others take the nearest vowel's
    float pitch = 1;           // multiple of the speaker's pitch at the start of the segment
    float pitchEnd = 1;
    float stress = 1;
};

struct Phoneme {
    std::string_view name;
    float duration;
    float voice, frication, aspiration, noiseFreq;
    Formants formants;  // used when f1 > 0
    bool stop;          // a closure, then a burst
};

// The first match wins, so "sh" must stay ahead of "s"; otherwise "sha" would be read as s, h, a.
constexpr Phoneme kConsonants[] = {
    {"sh", 0.09f, 0, 0.5f, 0, 3200, {0, 0, 0}, false}, {"s", 0.09f, 0, 0.45f, 0, 6500, {0, 0, 0}, false},
    {"z", 0.07f, 0.35f, 0.3f, 0, 6000, {0, 0, 0}, false}, {"f", 0.07f, 0, 0.25f, 0, 5000, {0, 0, 0}, false},
    {"v", 0.06f, 0.4f, 0.15f, 0, 4500, {0, 0, 0}, false}, {"h", 0.05f, 0, 0, 0.5f, 0, {0, 0, 0}, false},
    {"m", 0.06f, 0.45f, 0, 0, 0, {270, 1100, 2300}, false}, {"n", 0.055f, 0.45f, 0, 0, 0, {270, 1700, 2600}, false},
    {"l", 0.05f, 0.6f, 0, 0, 0, {360, 1050, 2700}, false}, {"r", 0.05f, 0.6f, 0, 0, 0, {420, 1250, 1600}, false},
    {"w", 0.045f, 0.6f, 0, 0, 0, {300, 700, 2200}, false}, {"y", 0.045f, 0.6f, 0, 0, 0, {280, 2200, 3000}, false},
    {"p", 0.05f, 0, 0.6f, 0, 900, {0, 0, 0}, true}, {"b", 0.04f, 0.25f, 0.4f, 0, 700, {0, 0, 0}, true},
    {"t", 0.05f, 0, 0.6f, 0, 4500, {0, 0, 0}, true}, {"d", 0.04f, 0.25f, 0.45f, 0, 3500, {0, 0, 0}, true},
    {"k", 0.055f, 0, 0.65f, 0, 2000, {0, 0, 0}, true}, {"g", 0.045f, 0.25f, 0.45f, 0, 1700, {0, 0, 0}, true},
};

// A Klatt resonator: one formant, unity gain at 0 Hz.
class Resonator {
public:
    void Set(float freq, float bandwidth) {
        // A positive bandwidth keeps r below 1 and the filter stable; a wider one makes the
        // ringing die sooner.
        const double r = std::exp(-kTau / 2 * bandwidth / kRate);
        c_ = static_cast<float>(-r * r);
        b_ = static_cast<float>(2 * r * std::cos(kTau * freq / kRate));
        // The gain at 0 Hz is a / (1 - b - c), so this makes it 1. The past outputs are left
        // alone, so a formant can be retuned in mid-sound.
        a_ = 1 - b_ - c_;
    }
    float Run(float x) {
        const float y = a_ * x + b_ * y1_ + c_ * y2_;
        y2_ = y1_;
        y1_ = y;
        return y;
    }

private:
    float a_ = 1, b_ = 0, c_ = 0, y1_ = 0, y2_ = 0;
};

// One-pole glide of a parameter towards its target.
struct Glide {
    float value, k;
    // Each call closes the fraction k of the gap, about 63% of it after the given time, which must
    // be above zero.
    Glide(float v, float seconds) : value(v), k(1 - std::exp(-1.f / (seconds * kRate))) {}
    float To(float target) { return value += (target - value) * k; }
};

// The opening of the vocal folds over one period (Rosenberg); its slope drives the formants.
float Glottis(double p) {
    // Opens from 0 to 1 over the first 40% of the period, falls back to 0 by 56% and then stays
    // shut. The fall is steepest just before closing, so the slope ends abruptly there and excites
    // the formants.
    if (p < 0.4) return static_cast<float>(0.5 * (1 - std::cos(kTau / 2 * p / 0.4)));
    if (p < 0.56) return static_cast<float>(std::cos(kTau / 2 * (p - 0.4) / 0.32));
    return 0;
}

void AddSyllable(RecipeReader& s, std::vector<Segment>& out) {
    const std::string text = s.RequiredString("text");
    const float length = s.Number("length", 0.2f, 0.03f, 3);
    const float pitch = s.Number("pitch", 1, 0.3f, 3);
    const float pitchEnd = s.Number("to", pitch, 0.3f, 3);
    const float stress = s.Number("stress", 1, 0, 3);
    const float pause = s.Number("pause", 0, 0, 3);
    s.Done();

    // Phonemes, then their durations: consonants keep theirs, the vowels share what is left.
    std::vector<Segment> segs;
    float fixed = 0;
    int vowels = 0;
    for (size_t i = 0; i < text.size();) {
        Segment seg;
        seg.stress = stress;
        if (VowelFormants(text[i], seg.formants)) {
            seg.voice = 1;
            seg.ownFormants = true;
            seg.duration = -1;  // shared later
            ++vowels;
            ++i;
            segs.push_back(seg);
            continue;
        }
        const Phoneme* ph = nullptr;
        for (const Phoneme& p : kConsonants)
            if (std::string_view(text).substr(i, p.name.size()) == p.name) {
                ph = &p;
                break;
            }
        // Fail must not return, since ph is dereferenced next.
        if (!ph) s.Fail("text", "has '" + std::string(1, text[i]) + "', which is no phoneme");
        i += ph->name.size();
        seg.voice = ph->voice;
        seg.aspiration = ph->aspiration;
        seg.noiseFreq = ph->noiseFreq;
        if (ph->formants.f1 > 0) {
            seg.formants = ph->formants;
            seg.ownFormants = true;
        }
        if (ph->stop) {
            // Copied before frication is set, so the closure has no burst noise. Both parts add up
            // to the table's duration: k is 43 ms of closure and 12 ms of burst.
            Segment closure = seg;  // silence (or a murmur, when voiced) before the burst
            closure.duration = ph->duration - 0.012f;
            closure.voice = ph->voice;
            segs.push_back(closure);
            seg.duration = 0.012f;
            seg.voice = 0;
            seg.frication = ph->frication;
        } else {
            seg.duration = ph->duration;
            seg.frication = ph->frication;
        }
        fixed += ph->duration;
        segs.push_back(seg);
    }
    if (vowels == 0) s.Fail("text", "needs a vowel");
    // "kam" at length 0.2 has 0.055 + 0.06 s of consonants, which leaves 0.085 s for the vowel. At
    // length 0.1 nothing is left, so the vowel gets the minimum of 0.04 s and the syllable runs to
    // 0.155 s.
    const float vowelLength = std::max(0.04f, (length - fixed) / vowels);
    for (Segment& seg : segs)
        if (seg.duration < 0) seg.duration = vowelLength;
    // Consonants borrow the formants of the nearest vowel, so the vowels sound through them.
    for (size_t i = 0; i < segs.size(); ++i) {
        if (segs[i].ownFormants) continue;
        // Searches outwards, looking ahead first, so a tie goes to the later segment. Nasals and
        // glides lend their formants too: the s of "sma" takes those of m. The vowel check above
        // guarantees a find, and d <= i keeps the unsigned index from wrapping.
        for (size_t d = 1; d < segs.size(); ++d) {
            if (i + d < segs.size() && segs[i + d].ownFormants) { segs[i].formants = segs[i + d].formants; break; }
            if (d <= i && segs[i - d].ownFormants) { segs[i].formants = segs[i - d].formants; break; }
        }
    }
    // Intonation runs across the whole syllable.
    float total = 0;
    for (const Segment& seg : segs) total += seg.duration;
    float at = 0;
    for (Segment& seg : segs) {
        // Each segment ends on the pitch where the next begins. Going from 1 to 1.5 over "kam" at
        // 0.2 s, k ends at 1.1375 and a at 1.35.
        seg.pitch = pitch + (pitchEnd - pitch) * at / total;
        at += seg.duration;
        seg.pitchEnd = pitch + (pitchEnd - pitch) * at / total;
        out.push_back(seg);
    }
    if (pause > 0) {
        // The pause keeps the last formants, so the resonators ring out without shifting.
        Segment rest = segs.back();
        rest.duration = pause;
        rest.voice = rest.frication = rest.aspiration = 0;
        out.push_back(rest);
    }
}

// A field radio: narrow band, overdriven, coarse, with a hiss and a squelch at each end.
void Radio(std::vector<float>& s, std::mt19937& random) {
    std::uniform_real_distribution<float> noise(-1, 1);
    const int squelch = static_cast<int>(0.05f * kRate);
    // The squelch lengthens the sound at both ends instead of covering the speech.
    std::vector<float> out(s.size() + 2 * squelch, 0.f);
    for (size_t i = 0; i < s.size(); ++i) out[squelch + i] = s[i] + 0.015f * noise(random);
    for (int i = 0; i < squelch; ++i) {
        const float k = 1 - static_cast<float>(i) / squelch;
        // The opening noise swells from nothing and the closing noise fades to nothing, as k runs
        // from 1 to 0.
        out[i] += 0.35f * noise(random) * (1 - k * k);
        out[out.size() - squelch + i] += 0.45f * noise(random) * k;
    }
    SvfFilter high, low;
    high.Set(420, 0.2f);
    low.Set(3000, 0.35f);
    float held = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        float lo, band, hi;
        high.Run(out[i], lo, band, hi);
        low.Run(hi, lo, band, hi);
        // Full scale stays at 1 while quiet parts come up: 0.1 becomes about 0.29.
        float x = std::tanh(3.f * lo) / std::tanh(3.f);
        if (i % 3 == 0) held = std::round(x * 128) / 128;  // about 14.7 kHz, 8 bits
        out[i] = held;
    }
    s.swap(out);
}

}  // namespace

Sound RenderVoice(RecipeReader& r) {
    std::mt19937 random(static_cast<uint32_t>(r.Integer("seed", 1, 0, 1 << 30)));
    const float peak = r.Number("peak", 0.8f, 0.01f, 1);
    const float speaker = r.Number("pitch", 120, 50, 400);
    const float shift = r.Number("formantShift", 1, 0.6f, 1.6f);
    const float breath = r.Number("breath", 0.04f, 0, 1);
    const bool radio = r.Bool("radio", false);
    std::vector<Segment> segments;
    for (RecipeReader s : r.Objects("syllables")) AddSyllable(s, segments);
    if (segments.empty()) r.Fail("syllables", "needs at least one syllable");
    r.Done();
    Segment breathOut = segments.back();  // the voice dies away rather than stopping dead
    // Gives the level glides and resonators 80 ms to settle.
    breathOut.duration = 0.08f;
    breathOut.voice = breathOut.frication = breathOut.aspiration = 0;
    segments.push_back(breathOut);

    std::uniform_real_distribution<float> noise(-1, 1);
    Sound out;
    Resonator f1, f2, f3;
    SvfFilter fric;
    // Levels start at zero so the voice fades in, and formants start on the first segment's values
    // so there is no opening sweep. Frication is the quickest, as a stop's burst lasts only 12 ms.
    Glide voice(0, 0.012f), frication(0, 0.0015f), aspiration(0, 0.003f);
    Glide g1(segments[0].formants.f1, 0.012f), g2(segments[0].formants.f2, 0.012f), g3(segments[0].formants.f3, 0.012f);
    Glide noiseFreq(segments[0].noiseFreq, 0.005f);
    double phase = 0;
    float lastGlottis = 0, jitter = 0;
    int n = 0;
    for (const Segment& seg : segments) {
        const int length = static_cast<int>(seg.duration * kRate);
        for (int i = 0; i < length; ++i, ++n) {
            const float t = static_cast<float>(i) / length;
            // The filters are retuned every 32 samples, counted by n across segments, to spare the
            // exp and cos of Set on each sample.
            if (n % 32 == 0) {
                f1.Set(g1.value * shift, 80);
                f2.Set(g2.value * shift, 110);
                f3.Set(g3.value * shift, 160);
                fric.Set(noiseFreq.value, 0.5f);
                jitter += (noise(random) * 0.006f - jitter) * 0.2f;  // a living voice wavers a little
            }
            g1.To(seg.formants.f1);
            g2.To(seg.formants.f2);
            g3.To(seg.formants.f3);
            noiseFreq.To(seg.noiseFreq);
            const float v = voice.To(seg.voice * seg.stress);
            const float fr = frication.To(seg.frication * seg.stress);
            const float asp = aspiration.To(seg.aspiration * seg.stress);

            // The speaker's pitch times the segment's ramp, the random waver of at most 0.6% and a
            // 1% vibrato at 5.5 Hz. A speaker at 120 with a multiple of 1.5 sings around 180 Hz.
            const float f0 = speaker * (seg.pitch + (seg.pitchEnd - seg.pitch) * t) * (1 + jitter) *
                             (1 + 0.01f * static_cast<float>(std::sin(kTau * 5.5 * n / kRate)));
            phase += f0 / kRate;
            // One subtraction is enough, because f0 is far below the sample rate. Keeping the
            // remainder holds the pitch true.
            if (phase >= 1) phase -= 1;
            const float g = Glottis(phase);
            // The difference between samples is the slope of the opening; over a full period it
            // sums to about zero.
            const float pulse = (g - lastGlottis) * 12.f;
            lastGlottis = g;

            const float hiss = noise(random);
            // Breath follows the voice level, so it is silent in pauses and unvoiced sounds;
            // aspiration is independent of voicing.
            const float source = pulse * v + hiss * (asp + breath * v);
            const float voiced = f3.Run(f2.Run(f1.Run(source)));
            float lo, band, hi;
            fric.Run(hiss, lo, band, hi);
            out.samples.push_back(voiced + band * fr);
        }
    }
    // The radio alters both level and length, so the peak and the end fade are applied after it.
    if (radio) Radio(out.samples, random);
    RemoveDc(out.samples, 1);
    Normalize(out.samples, peak);
    FadeOut(out.samples, 1, 0.005f);
    return out;
}

}  // namespace genaudio
