#pragma once
// A small particle emitter for impacts, blood, explosions and fireworks. Particles live in world space
// (they stay where they were emitted when the emitter moves) in a buffer allocated once for
// `maxParticles`: emitting and dying never allocate. Simulated in Update with game time (slowed and
// paused with the game) unless useUnscaledTime. Random draws come from the emitter's own generator
// (seeded from the game's random source when it is made), so effects do not shift the game's draws.
//
// A cycle lasts `duration`: the burst goes off at `burstTime`, `emissionRate` particles a second flow
// meanwhile; a looping system starts the next cycle, another stops emitting and is done when its last
// particle dies. Each particle starts at the emitter (within `emitRadius`), flies along the
// transform's right axis turned by `directionAngle` (mirrored when the object is: a negative scale
// on x sends it the other way round), spread over `spreadAngle` degrees (360: all round),
// falls with `gravityModifier` times `gravity`, and is drawn as `shape` (1 unit across, a circle by
// default) scaled to its size, coloured startColor x colorOverLifetime.
#include <cstdint>
#include <vector>

#include "engine/render/Gradient.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

// A value drawn uniformly between min and max for each particle.
struct FloatRange {
    float min = 0, max = 0;
    FloatRange() = default;
    FloatRange(float v) : min(v), max(v) {}  // NOLINT: a constant reads as a number
    FloatRange(float lo, float hi) : min(lo), max(hi) {}
};

class ParticleSystem : public Renderer {
public:
    struct Particle {
        Vector2 position, velocity;
        float age, lifetime, size, rotation;  // rotation in degrees
        float cosRotation, sinRotation;       // of the rotation, which stays for the particle's life
    };

    explicit ParticleSystem(int maxParticles = 128);

    // Cycle.
    float duration = 1;
    bool looping = false;
    bool playOnAwake = true;  // plays (from empty) each time the object becomes active
    bool useUnscaledTime = false;
    // Emission.
    int burstCount = 0;
    float burstTime = 0;
    float emissionRate = 0;  // particles per second
    // Start values.
    FloatRange startLifetime{1};
    FloatRange startSpeed{5};
    FloatRange startSize{0.2f};
    FloatRange startRotation{0};
    Color startColor = Color::White();
    float directionAngle = 0, spreadAngle = 0, emitRadius = 0;
    float gravityModifier = 0;
    // Over the particle's life (0 at birth, 1 at death).
    Gradient colorOverLifetime;
    Curve sizeOverLifetime;
    // Look.
    VectorShape shape;

    static inline Vector2 gravity{0, -9.81f};

    void Play();                    // restarts the cycle; particles alive stay
    void Stop(bool clear = false);  // stops emitting; alive particles live on unless `clear`
    void Clear();                   // removes every particle
    void Emit(int count);           // now, at the emitter, whatever the cycle
    void Simulate(float dt);        // one step (Update does this with the frame's time)

    bool isPlaying() const { return playing_; }
    bool isEmitting() const { return emitting_; }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    int maxParticles() const { return capacity_; }
    const std::vector<Particle>& particles() const { return particles_; }
    void SetRandomSeed(uint32_t seed) { rng_ = seed ? seed : 1u; }

    void OnEnable() override;
    void Update() override;
    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& out) const override;

private:
    float Uniform();  // [0, 1)
    float Pick(FloatRange r) { return r.min + (r.max - r.min) * Uniform(); }
    void Spawn();

    int capacity_;
    std::vector<Particle> particles_;
    // Each particle's drawn size as GetWorldBounds found it, for the Draw that follows it in the frame;
    // good while `changes_` has not moved since (any simulation, emission or clearing moves it).
    mutable std::vector<float> sizes_;
    mutable uint64_t sizesAt_ = 0;
    uint64_t changes_ = 1;
    bool playing_ = false, emitting_ = false, burstDone_ = false;
    double cycleTime_ = 0;
    double emitDebt_ = 0;  // fraction of a particle owed by the rate
    uint32_t rng_;
};

}  // namespace engine
