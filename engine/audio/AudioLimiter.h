#pragma once
// The master limiter: the last stage of the mix, so music, shots, explosions and interface sounds that
// sum past full scale come out a little quieter for a moment instead of flattened into a crackle.
//
// No look-ahead, so nothing is delayed and a sound is heard from the very frame it starts. The gain
// drops at once to what the loudest frame needs (ceiling / its peak), holds there for `kHoldSeconds`
// so the following cycles of the same loud sound pass scaled and unshaped, then glides back to 1 with
// `kReleaseSeconds`. Output is gain x input, and the gain is never above what the frame needs, so no
// sample passes the ceiling. Quiet sound passes exactly (gain 1).
//
// Mixing thread only; the state is a few numbers, so processing never allocates.
namespace engine {

class AudioLimiter {
public:
    static constexpr float kCeilingDb = -1.f;         // headroom kept below full scale
    static constexpr double kHoldSeconds = 0.03;      // longer than a cycle of the lowest bass
    static constexpr double kReleaseSeconds = 0.08;   // the gain's way back up once the peak has passed

    AudioLimiter();

    /// Limits `frames` interleaved stereo frames in place.
    void Process(float* stereo, int frames);
    /// The mix as it would be without the limiter: clamped at full scale only (for comparison dumps).
    void Bypass(float* stereo, int frames);

    static float ceiling();
    // The gain applied to the last frame.
    double gain() const { return gain_; }

private:
    double gain_ = 1;
    int holdLeft_ = 0;
    int holdFrames_;
    double releaseCoefficient_;
};

}  // namespace engine
