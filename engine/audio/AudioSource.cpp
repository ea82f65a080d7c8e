/*
 * Turns a source's settings and its place relative to the listener into a left and right gain, and
 * starts and stops voices in the current AudioSystem. Play and PlayOneShot take the gains once for
 * the start; afterwards the voice pool calls CurrentGains from its Sync, so movement and volume
 * changes reach sounds already running. Only Play's voice is kept in main_; one-shots are found
 * again through the owner pointer handed over with them.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Gain of a positional source `distance` away: 1 up to minDistance, 0 from maxDistance on.
float Rolloff(AudioRolloffMode mode, float distance, float minDistance, float maxDistance) {
    minDistance = std::max(minDistance, 1e-3f);
    if (distance <= minDistance) return 1;
    if (distance >= maxDistance) return 0;
    if (mode == AudioRolloffMode::Linear) return (maxDistance - distance) / (maxDistance - minDistance);
    const float far = minDistance / maxDistance;
    // Subtracting far brings the curve to 0 at maxDistance, and dividing by 1 - far keeps it at 1
    // at minDistance. With distances 1 and 500, a source 2 away gets (0.5 - 0.002) / 0.998, about
    // 0.499. The early returns guarantee minDistance < maxDistance here, so the divisor is not
    // zero.
    return (minDistance / distance - far) / (1 - far);
}

// The mixer group of `source`, falling back to Master for an unknown name.
int GroupOf(AudioSystem& system, const AudioSource& source) {
    const int g = system.mixer().FindGroup(source.group);
    if (g >= 0) return g;
    Log::Warning("Audio mixer group '" + source.group + "' not found; playing on Master");
    return 0;
}

}  // namespace

AudioVoices::Gains AudioSource::CurrentGains() const {
    const float v = std::isfinite(volume) ? std::clamp(volume, 0.f, 1.f) : 0.f;
    const float blend = std::isfinite(spatialBlend) ? std::clamp(spatialBlend, 0.f, 1.f) : 0.f;
    const AudioListener* listener = AudioListener::current();
    if (blend == 0 || !listener) return {v, v};  // without ears positional sound is heard as 2D

    const Vector3 here = transform().position();
    const Vector3 ears = listener->transform().position();
    const float range = std::max(maxDistance, 1e-3f);
    const float attenuation = Rolloff(rolloffMode, Vector3::Distance(here, ears), minDistance, range);
    const float gain = v * (1 - blend + blend * attenuation);
    const float pan = blend * std::clamp((here.x - ears.x) / range, -1.f, 1.f);
    // The nearer side keeps the full gain and only the other side drops. A fully positional source
    // 250 to the right with a range of 500 has pan 0.5, so left is halved and right is unchanged.
    return {gain * std::min(1.f, 1 - pan), gain * std::min(1.f, 1 + pan)};
}

void AudioSource::Play() {
    AudioSystem* system = AudioSystem::current();
    if (!system || !clip || !isActiveAndEnabled()) return;
    system->voices().Stop(main_);
    main_ = system->voices().Start(clip, GroupOf(*system, *this), loop, CurrentGains(), this, 1, true);
}

void AudioSource::Stop() {
    if (AudioSystem* system = AudioSystem::current()) system->voices().StopOwner(this);
    main_ = {};
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
    AudioSystem* system = AudioSystem::current();
    if (!system || !oneShot || !isActiveAndEnabled()) return;
    if (!std::isfinite(volumeScale)) volumeScale = 0;
    volumeScale = std::max(volumeScale, 0.f);
    AudioVoices::Gains g = CurrentGains();
    g.left *= volumeScale;
    g.right *= volumeScale;
    // The scale goes in twice on purpose: g is the starting gain, while volumeScale is kept by the
    // voice because Sync recomputes the owner's gains and must scale them again.
    system->voices().Start(std::move(oneShot), GroupOf(*system, *this), false, g, this, volumeScale, false);
}

bool AudioSource::isPlaying() const {
    AudioSystem* system = AudioSystem::current();
    return system && system->voices().AnyPlaying(this);
}

float AudioSource::time() const {
    AudioSystem* system = AudioSystem::current();
    // Position still reports the last published frame of an ended voice, so the playing test has
    // to come first.
    if (!system || !system->voices().IsPlaying(main_)) return 0;
    return static_cast<float>(system->voices().Position(main_)) / AudioClip::kSampleRate;
}

void AudioSource::OnEnable() {
    if (playOnAwake) Play();
}

void AudioSource::OnDisable() { Stop(); }
void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
