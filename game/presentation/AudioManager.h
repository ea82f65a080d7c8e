#pragma once
// The one entry point for sound. Three channels, each a mixer group with its volume parameter:
// background music (one piece at a time, not restarted when the same piece is asked for again), 2D
// effects (overlapping one-shots) and positional effects (the SFX3DController pool). The player's
// music and sound switches set a channel to 0 dB or -80 dB; a silenced channel keeps playing, so
// switching it back on is heard at once.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/presentation/AudioFilesData.h"
#include "game/presentation/ClipName.h"

namespace engine {
class AudioClip;
class AudioMixer;
class AudioSource;
}  // namespace engine
class MusicBGController;
class SFX3DController;

class AudioManager : public engine::Component, public engine::SingleInstance<AudioManager> {
public:
    struct PlayedClip {
        ClipName clipName;
        float volume;
    };
    // How many of the latest requests by name playedClips keeps.
    static constexpr size_t kPlayedClipsKept = 64;

    engine::Weak<engine::AudioSource> musicBGAudio;
    engine::Weak<engine::AudioSource> sfx2DAudio;
    AudioFilesData audioFilesData;
    bool deactiveAudioWhenFocus = true;  // silence everything while the app is not focused
    engine::Weak<MusicBGController> musicBGController;
    engine::Weak<SFX3DController> sfx3DController;
    ClipName currentBgMusic = ClipName::Default;  // music last started by name

    int startCount = 0;
    // The latest clips asked for by name, oldest first: what the player asked to hear.
    std::vector<PlayedClip> playedClips;

    // The mixer of the running audio system, or null without one.
    static engine::AudioMixer* audioMixer();

    void Awake() override;
    // Applies the sound switches, starts the music, the music controller and the positional pool.
    void OnStart();
    void OnApplicationFocus(bool hasFocus) override;

    // Ignored when there is no audio manager.
    static void PlayHandle(ClipName clipName, float volume);
    static void PlayHandle(std::shared_ptr<const engine::AudioClip> audioClip, AudioType audioType, float volume,
                           bool stopSFX);
    void Play(ClipName clipName, float volume);
    // SFX2D: once, over earlier effects; MusicBG: replaces the music; SFX3D: nothing (use the pool).
    void Play(std::shared_ptr<const engine::AudioClip> audioClip, AudioType audioType, float volume, bool stopSFX);

    // A channel at 0 dB (on) or -80 dB (off); or at -80 + 80 x percent (percent in [0, 1]).
    void ChangeVolume(bool isOn, AudioType audioType);
    void ChangeVolume(float percent, AudioType audioType);
    void ChangeMasterVolume(float percent);
    void ChangeMasterVolume(bool isOn);

private:
    void Record(ClipName clipName, float volume);
};
