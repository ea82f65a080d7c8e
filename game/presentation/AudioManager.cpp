/*
 * Turns sound requests into actions on two audio sources and on mixer volume parameters. A request
 * by clip name is recorded, looked up in audioFilesData and handed to the overload that takes a
 * clip, which picks the source by channel type. Volume changes take a separate path through
 * SetChannel and SetParameter to the mixer and leave the sources alone. OnStart sets the channel
 * volumes before it starts the first music, so a switched-off channel is already silent by then.
 */
#include "game/presentation/AudioManager.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "game/core/PrefInfo.h"
#include "game/presentation/MusicBGController.h"
#include "game/presentation/SFX3DController.h"

namespace {
constexpr float kOnDb = 0;
constexpr float kOffDb = engine::AudioMixer::kSilentDb;

// Linear in decibels, not in amplitude: 0.5 gives -40 dB, halfway between -80 and 0. NaN would
// pass through std::clamp unchanged, so non-finite input counts as 0, which is silence.
float PercentToDb(float percent) {
    if (!std::isfinite(percent)) percent = 0;
    return kOffDb + (kOnDb - kOffDb) * std::clamp(percent, 0.f, 1.f);
}

void SetParameter(std::string_view parameter, float decibels) {
    if (engine::AudioMixer* mixer = AudioManager::audioMixer()) mixer->SetFloat(parameter, decibels);
}

void SetChannel(AudioType type, float decibels) {
    const std::string_view name = AudioTypeName(type);
    // Without this return, a type outside the enumeration would address a parameter named just
    // "Volume". SFX2D yields "SFX2DVolume".
    if (name.empty()) return;
    // The parameter name is short enough for the small-string buffer: no allocation.
    std::string parameter(name);
    parameter += "Volume";
    SetParameter(parameter, decibels);
}
}  // namespace

engine::AudioMixer* AudioManager::audioMixer() {
    engine::AudioSystem* system = engine::AudioSystem::current();
    return system ? &system->mixer() : nullptr;
}

void AudioManager::Awake() {
    if (!ClaimInstance(engine::InstanceRule::DestroyNewcomer)) return;
    playedClips.reserve(kPlayedClipsKept);
}

void AudioManager::OnStart() {
    ++startCount;
    ChangeVolume(PrefInfo::isMusic(), AudioType::MusicBG);
    const bool sound = PrefInfo::isSound();
    ChangeVolume(sound, AudioType::SFX2D);
    ChangeVolume(sound, AudioType::SFX3D);

    // Forgets the previous piece, otherwise a repeated start with Background still current would
    // return early in Play and start nothing.
    currentBgMusic = ClipName::Default;
    Play(ClipName::Background, 0.5f);

    if (musicBGController) musicBGController->OnStart();
    if (sfx3DController) sfx3DController->OnStart();
}

void AudioManager::OnApplicationFocus(bool hasFocus) {
    if (deactiveAudioWhenFocus) ChangeMasterVolume(hasFocus);
}

void AudioManager::PlayHandle(ClipName clipName, float volume) {
    if (instance) instance->Play(clipName, volume);
}

void AudioManager::PlayHandle(std::shared_ptr<const engine::AudioClip> audioClip, AudioType audioType, float volume,
                              bool stopSFX) {
    if (instance) instance->Play(std::move(audioClip), audioType, volume, stopSFX);
}

void AudioManager::Play(ClipName clipName, float volume) {
    // Recorded before the lookup, so the list also holds names without a clip and music requests
    // that change nothing.
    Record(clipName, volume);
    const AudioFile* row = audioFilesData.Find(clipName);
    if (!row || !row->clip) {
        engine::Log::Warning(ClipNameName(clipName) + " Audio File isnt Available");
        return;
    }
    if (row->clipType == AudioType::MusicBG) {
        if (clipName == currentBgMusic) return;  // the same piece plays on, uninterrupted
        currentBgMusic = clipName;
    }
    Play(row->clip, row->clipType, volume, false);
}

void AudioManager::Play(std::shared_ptr<const engine::AudioClip> audioClip, AudioType audioType, float volume,
                        bool stopSFX) {
    if (!audioClip) {
        engine::Log::Warning("Audio clip isnt Available to Play");
        return;
    }
    // Stops earlier effects whatever the channel of the new clip, and before PlayOneShot, so the
    // new sound is not cut off.
    if (stopSFX && sfx2DAudio) sfx2DAudio->Stop();
    switch (audioType) {
        case AudioType::SFX2D:
            if (sfx2DAudio) sfx2DAudio->PlayOneShot(std::move(audioClip), volume);
            break;
        case AudioType::MusicBG:
            if (!musicBGAudio) break;
            if (musicBGAudio->isPlaying()) musicBGAudio->Stop();
            musicBGAudio->clip = std::move(audioClip);
            musicBGAudio->volume = volume;
            musicBGAudio->Play();
            break;
        case AudioType::SFX3D:
            break;  // positional sounds go through the SFX3DController pool
    }
}

void AudioManager::ChangeVolume(bool isOn, AudioType audioType) { SetChannel(audioType, isOn ? kOnDb : kOffDb); }
void AudioManager::ChangeVolume(float percent, AudioType audioType) { SetChannel(audioType, PercentToDb(percent)); }
void AudioManager::ChangeMasterVolume(float percent) { SetParameter("MasterVolume", PercentToDb(percent)); }
void AudioManager::ChangeMasterVolume(bool isOn) { SetParameter("MasterVolume", isOn ? kOnDb : kOffDb); }

void AudioManager::Record(ClipName clipName, float volume) {
    // Dropping the oldest entry first keeps the size at 64 or less, within the capacity reserved
    // in Awake.
    if (playedClips.size() >= kPlayedClipsKept) playedClips.erase(playedClips.begin());
    playedClips.push_back({clipName, volume});
}
