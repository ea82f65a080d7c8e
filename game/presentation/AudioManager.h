#pragma once
// Minimal until the audio subsystem lands: only what the game core calls.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/presentation/ClipName.h"

class AudioManager : public engine::Component, public engine::SingleInstance<AudioManager> {
public:
    struct PlayedClip {
        ClipName clipName;
        float volume;
    };

    int startCount = 0;
    // Every clip asked for by name, in order: what the player would have heard.
    std::vector<PlayedClip> playedClips;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart() { ++startCount; }

    // Ignored when there is no audio manager.
    static void PlayHandle(ClipName clipName, float volume) {
        if (instance) instance->Play(clipName, volume);
    }
    void Play(ClipName clipName, float volume) { playedClips.push_back({clipName, volume}); }
};
