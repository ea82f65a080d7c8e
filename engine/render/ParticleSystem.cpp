/*
 * Steps a pool of particles and submits one shape for each. Simulate ages and moves the living
 * ones first and emits afterwards, so a new particle is first aged in the next step. Burst, flow
 * and manual emission all go through Emit, which stops at the capacity. Whatever alters the
 * particles also moves the change counter, which tells Draw whether the sizes computed by
 * GetWorldBounds still hold.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/DrawList.h"

namespace engine {
namespace {
// Float steps add up a hair short: a lifetime of 1 s at 50 steps of 0.02 s must end on the 50th step,
// and 20 particles a second must give 20 in that second.
constexpr float kAgeSlack = 1e-5f;
constexpr double kEmitSlack = 1e-4;
}  // namespace

// The generator only shifts and xors, so a state of 0 would stay 0 for good; setting the lowest
// bit rules that out.
ParticleSystem::ParticleSystem(int maxParticles) : capacity_(std::max(maxParticles, 1)), rng_(Random::NextUInt() | 1u) {
    particles_.reserve(static_cast<size_t>(capacity_));
    sizes_.reserve(static_cast<size_t>(capacity_));
    shape.kind = ShapeKind::Circle;
    shape.radius = 0.5f;
}

float ParticleSystem::Uniform() {
    rng_ ^= rng_ << 13;
    rng_ ^= rng_ >> 17;
    rng_ ^= rng_ << 5;
    // The top 24 bits divided by 2^24 fit a float exactly, so the result never rounds up to 1.
    return static_cast<float>(rng_ >> 8) * (1.f / 16777216.f);
}

void ParticleSystem::Play() {
    playing_ = emitting_ = true;
    burstDone_ = false;
    cycleTime_ = 0;
    emitDebt_ = 0;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = emitting_ = false;
    if (clear) Clear();
}

void ParticleSystem::Clear() {
    particles_.clear();
    ++changes_;
}

void ParticleSystem::Emit(int count) {
    // What does not fit is dropped, not queued.
    for (int i = 0; i < count && particleCount() < capacity_; ++i) Spawn();
}

void ParticleSystem::Spawn() {
    const float lifetime = Pick(startLifetime);
    // Written this way round the test also rejects NaN, and it keeps age / lifetime from dividing
    // by zero later.
    if (!(lifetime > 0)) return;
    ++changes_;
    Vector2 origin = transform().position();
    if (emitRadius > 0) {
        // The square root spreads the points evenly over the disc; a plain uniform radius would
        // crowd them at the centre.
        const float r = emitRadius * std::sqrt(Uniform()), a = 2 * kPi * Uniform();
        origin += Vector2{std::cos(a), std::sin(a)} * r;
    }
    // A mirrored emitter (a figure facing the other way) sends its particles the mirrored way.
    float local = directionAngle + (Uniform() - 0.5f) * spreadAngle;
    const Vector3 scale = transform().lossyScale();
    // A direction of 30 degrees becomes 150 under a negative x scale, and -30 under a negative y
    // scale.
    if (scale.x < 0) local = 180 - local;
    if (scale.y < 0) local = -local;
    const float angle = (transform().rotation() + local) * kDeg2Rad;
    const float speed = Pick(startSpeed);
    const float size = Pick(startSize), rotation = Pick(startRotation), r = rotation * kDeg2Rad;
    particles_.push_back({origin, Vector2{std::cos(angle), std::sin(angle)} * speed, 0, lifetime, size, rotation,
                          std::cos(r), std::sin(r)});
}

void ParticleSystem::Simulate(float dt) {
    dt = std::max(dt, 0.f);
    ++changes_;
    const Vector2 fall = gravity * (gravityModifier * dt);
    // Running backwards makes removal by swapping safe: the particle moved into slot i comes from
    // the end and has already been stepped, so none is skipped or stepped twice. The order of the
    // particles is not kept.
    for (size_t i = particles_.size(); i-- > 0;) {
        Particle& p = particles_[i];
        p.age += dt;
        if (p.age + kAgeSlack >= p.lifetime) {
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * dt;
    }
    if (emitting_) {
        const double before = cycleTime_;
        cycleTime_ += dt;
        if (!burstDone_ && cycleTime_ >= burstTime) {
            burstDone_ = true;
            Emit(burstCount);
        }
        // Without looping, only time inside the cycle counts: with a duration of 1, a step of 0.1
        // starting at 0.95 emits for 0.05.
        const double flowing = looping ? dt : std::max(0.0, std::min<double>(cycleTime_, duration) - before);
        emitDebt_ += static_cast<double>(emissionRate) * flowing;
        // At 20 a second and steps of 0.02 the debt grows by 0.4, so the third step reaches 1.2,
        // emits one and keeps 0.2. The slack can round up to a particle not quite due, hence the
        // floor of 0 on the next line.
        const int owed = static_cast<int>(std::floor(emitDebt_ + kEmitSlack));
        emitDebt_ = std::max(0.0, emitDebt_ - owed);
        Emit(owed);
        if (cycleTime_ >= duration) {
            if (looping && duration > 0) {
                // The overshoot carries into the next cycle, so loops do not drift with the step
                // length.
                cycleTime_ = std::fmod(cycleTime_, static_cast<double>(duration));
                burstDone_ = false;
            } else {
                emitting_ = false;
            }
        }
    }
    // Playing outlasts emitting until the last particle is gone.
    if (playing_ && !emitting_ && particles_.empty()) playing_ = false;
}

void ParticleSystem::OnEnable() {
    if (!playOnAwake) return;
    Clear();
    Play();
}

void ParticleSystem::Update() { Simulate(useUnscaledTime ? Time::unscaledDeltaTime : Time::deltaTime); }

bool ParticleSystem::GetWorldBounds(Rect& out) const {
    if (particles_.empty()) return false;
    sizes_.resize(particles_.size());
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const float s = p.size * sizeOverLifetime.Evaluate(p.age / p.lifetime);
        sizes_[i] = s;
        const float r = 0.5f * s;
        x0 = std::min(x0, p.position.x - r), x1 = std::max(x1, p.position.x + r);
        y0 = std::min(y0, p.position.y - r), y1 = std::max(y1, p.position.y + r);
    }
    // Stamped only after every size is filled in; an empty system returns earlier and leaves the
    // old stamp.
    sizesAt_ = changes_;
    out = {x0, y0, x1 - x0, y1 - y0};
    return true;
}

void ParticleSystem::Draw(DrawList& list) {
    const bool sized = sizesAt_ == changes_ && sizes_.size() == particles_.size();
    for (size_t i = 0; i < particles_.size(); ++i) {
        const Particle& p = particles_[i];
        const float t = p.age / p.lifetime;
        const float s = sized ? sizes_[i] : p.size * sizeOverLifetime.Evaluate(t);
        // A size curve may reach zero or below, which would give an empty or flipped shape.
        if (s <= 0) continue;
        const float cs = p.cosRotation * s, sn = p.sinRotation * s;
        list.DrawShape(shape, {cs, sn, -sn, cs, p.position.x, p.position.y},
                       Multiply(startColor, colorOverLifetime.Evaluate(t)), sortingOrder);
    }
}

}  // namespace engine
