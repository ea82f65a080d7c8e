#pragma once
// Muffles the music behind some panels (pause, weapon and skin inventories) by ramping the dry level
// of the reverb on the music's mixer group, in game time: the ramp stands still while the game is paused.
#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class AudioReverbFilter;
}

class MusicBGController : public engine::Component, public engine::SingleInstance<MusicBGController> {
public:
    static constexpr float kClearDryLevel = 0;         // millibels: the music untouched
    static constexpr float kMuffledDryLevel = -2500;   // millibels: the music behind a panel

    float speedDryLevel = 2;  // millibels per second of game time
    bool increaseDry = false;
    bool decreaseDry = false;
    // The reverb's preset; only the dry level moves.
    float roomSize = 0.6f;
    float damping = 0.6f;
    float wetMix = 1.0f;

    // The reverb on the music, or null without an audio system.
    static engine::AudioReverbFilter* reverbFilter();

    void Awake() override { ClaimInstance(engine::InstanceRule::Always); }
    // Applies the preset and clears the music.
    void OnStart();
    void DecreaseDry();
    void IncreaseDry();
    void Update() override;
};
