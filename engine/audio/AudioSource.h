#pragma once
// A sound player on a scene object. Plays its `clip` (Play / Stop, looping or once) and any number of
// overlapping one-shots (PlayOneShot) into its mixer `group`. With `spatialBlend` at 1 it is positional:
// quieter with distance from the AudioListener, silent at `maxDistance`, and panned by the side it is on.
// Everything it plays stops when it is disabled or destroyed.
//
// Set `clip` and `playOnAwake` while the object is being built (a Prefab, or between Scene::BeginBuild and
// EndBuild), since a playOnAwake source starts each time it becomes enabled.
#include <memory>
#include <string>

#include "engine/audio/AudioVoices.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;

enum class AudioRolloffMode {
    Logarithmic,  // inverse distance from minDistance, bent down to reach silence at maxDistance
    Linear,       // straight from full at minDistance to silence at maxDistance
};

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;  // 0..1
    bool loop = false;
    bool playOnAwake = false;
    std::string group = "Master";  // output mixer group ("MusicBG", "SFX2D", "SFX3D", ...)
    float spatialBlend = 0;        // 0 = plain 2D, 1 = fully positional
    AudioRolloffMode rolloffMode = AudioRolloffMode::Logarithmic;
    float minDistance = 1;  // world units: full volume inside
    float maxDistance = 500;

    /// Plays `clip` from its start, replacing what Play started before (one-shots go on). Does nothing
    /// without a clip, without an AudioSystem, or while the source is disabled.
    void Play();
    /// Stops the clip and every one-shot of this source.
    void Stop();
    /// Plays `oneShot` once at `volumeScale` x `volume`, overlapping whatever else this source plays.
    void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);
    /// The clip or any one-shot is still sounding.
    bool isPlaying() const;
    /// Seconds into the clip started by Play (within the current turn of a loop); 0 when it is not playing.
    float time() const;

    // Left and right gain now: volume, distance and side. Called by the mixer's voices every frame.
    AudioVoices::Gains CurrentGains() const;

    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    VoiceHandle main_;
};

}  // namespace engine
