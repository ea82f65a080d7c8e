/*
 * Moves the dry level of the music's reverb between two limits. OnStart sets the preset and the
 * clear level; DecreaseDry and IncreaseDry only raise a flag, and Update does the ramp frame by
 * frame until the limit is reached and the flag drops.
 */
#include "game/presentation/MusicBGController.h"

#include <algorithm>

#include "engine/audio/AudioReverbFilter.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "game/presentation/ClipName.h"

engine::AudioReverbFilter* MusicBGController::reverbFilter() {
    engine::AudioSystem* system = engine::AudioSystem::current();
    return system ? system->mixer().reverb(AudioTypeName(AudioType::MusicBG)) : nullptr;
}

void MusicBGController::OnStart() {
    engine::AudioReverbFilter* filter = reverbFilter();
    if (!filter) return;
    filter->SetRoomSize(roomSize);
    filter->SetDamping(damping);
    filter->SetWetMix(wetMix);
    filter->SetDryLevel(kClearDryLevel);
}

void MusicBGController::DecreaseDry() {
    // At most one flag is set by these two methods, so a call in mid-ramp turns it round from the
    // level reached.
    decreaseDry = true;
    increaseDry = false;
}

void MusicBGController::IncreaseDry() {
    increaseDry = true;
    decreaseDry = false;
}

void MusicBGController::Update() {
    if (!increaseDry && !decreaseDry) return;
    engine::AudioReverbFilter* filter = reverbFilter();
    // The flag stays set without a filter, so the ramp waits for one.
    if (!filter) return;
    const float step = speedDryLevel * engine::Time::deltaTime;
    if (increaseDry) {
        // The unclamped sum decides the end: from -0.01 with a step of 0.03 it is 0.02, so 0 is
        // stored and the ramp stops.
        const float value = filter->dryLevel() + step;
        filter->SetDryLevel(std::min(value, kClearDryLevel));
        if (value >= kClearDryLevel) increaseDry = false;
    } else {
        const float value = filter->dryLevel() - step;
        filter->SetDryLevel(std::max(value, kMuffledDryLevel));
        if (value <= kMuffledDryLevel) decreaseDry = false;
    }
}
