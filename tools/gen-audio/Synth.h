#pragma once
// The sound-effect synthesiser: a sound is a few layers, each one oscillator (square, saw, triangle,
// sine, noise) with its own envelope, frequency slide, pitch jumps, vibrato, duty sweep, resonant
// low-pass and high-pass filters, drive and bit crush. Music instruments are the same layers played at
// the pitch of a note.
#include <cstdint>
#include <random>
#include <vector>

namespace genaudio {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

enum class Wave { Square, Saw, Triangle, Sine, Noise };

// Attack to full, decay to `sustain` while the gate is held, release to nothing once it opens.
// `hold` is how long a sound effect holds its gate after the attack (a note's gate is its length).
// `punch` lifts the start of the held part; `curve` > 1 makes decay and release die faster.
struct Envelope {
    float attack = 0.002f;
    float decay = 0;
    float sustain = 1;
    float hold = 0.1f;
    float release = 0.1f;
    float punch = 0;
    float curve = 1;

    float Level(float t, float gate) const;
};

// A state-variable filter; `cutoff` 0 is off. `sweep` in octaves per second; `envOctaves` opens the
// cutoff by that many octaves at the envelope's peak.
struct Filter {
    float cutoff = 0;
    float resonance = 0;  // 0..0.95
    float sweep = 0;
    float envOctaves = 0;
};

struct PitchJump {
    float at;         // seconds after the layer starts
    float semitones;  // added from then on
};

struct Layer {
    Wave wave = Wave::Square;
    float freq = 440;   // Hz; for an instrument, the multiple of the note's pitch
    float detune = 0;   // cents
    float slide = 0;    // octaves per second
    float slideAccel = 0;  // octaves per second per second
    float vibratoDepth = 0;  // semitones
    float vibratoSpeed = 0;  // Hz
    float duty = 0.5f;
    float dutySweep = 0;  // per second
    std::vector<PitchJump> jumps;
    Envelope env;
    Filter lowpass, highpass;
    float drive = 0;      // 0 = clean; more = harder tanh saturation
    int crushBits = 0;    // 0 = off
    float crushRate = 0;  // Hz of the sample-and-hold; 0 = off
    float gain = 1;
    float delay = 0;      // seconds before it starts
    int repeat = 1;       // times it sounds ...
    float repeatEvery = 0;  // ... this many seconds apart ...
    float repeatGain = 1;   // ... each this much quieter than the one before

    // Seconds from the start of the sound to the end of the last repeat, for a gate of `gate`.
    float Duration(float gate) const;
};

// Adds `layer` into `out` (mono, from sample 0), pitched at `pitch` Hz x layer.freq when `pitch` > 0,
// else at layer.freq Hz, with the gate held for `gate` seconds (< 0: the layer's own attack + hold).
// `out` grows to fit.
void RenderLayer(const Layer& layer, float pitch, float gate, float gain, std::mt19937& random,
                 std::vector<float>& out);

// Scales `samples` so that the loudest one is `peak`; silence stays silence.
void Normalize(std::vector<float>& samples, float peak);
// Takes any constant offset out of interleaved `samples` (a gentle 10 Hz high-pass). For a loop the
// filter first runs once round, so it starts the turn in the state it ends it in.
void RemoveDc(std::vector<float>& samples, int channels, bool loop = false);
// Fades the last `seconds` of interleaved `samples` to nothing, so a sound never ends on a click.
void FadeOut(std::vector<float>& samples, int channels, float seconds);

// A resonant state-variable filter, its coefficients set per block.
class SvfFilter {
public:
    void Set(float cutoff, float resonance);
    // Low-pass, band-pass and high-pass outputs of one input sample.
    void Run(float x, float& low, float& band, float& high);

private:
    float a1_ = 1, a2_ = 0, a3_ = 0, k_ = 2;
    float ic1_ = 0, ic2_ = 0;
};

}  // namespace genaudio
