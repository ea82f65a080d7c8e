/*
 * Plays a random hit or death sound for a challenge enemy. OnStart loads the clip lists, and Hit
 * starts a cooldown that Update runs down in game time, so rapid hits don't pile up sounds; Die
 * ignores it.
 */
#include "game/challenge/EnemyEffectController.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "game/presentation/AudioManager.h"

namespace Ricolet {

namespace {
// The index is used directly, so the upper bound of the range must be exclusive.
void PlayOneOf(const std::vector<EnemyEffectController::Clip>& clips, float volume) {
    if (clips.empty()) return;
    const int i = engine::Random::Range(0, static_cast<int>(clips.size()));
    AudioManager::PlayHandle(clips[static_cast<size_t>(i)], AudioType::SFX2D, volume, false);
}

void Fill(std::vector<EnemyEffectController::Clip>& clips, std::initializer_list<const char*> names) {
    const AudioManager* audio = AudioManager::instance;
    // A list that already has clips is kept, so a repeated OnStart adds no duplicates.
    if (!clips.empty() || !audio) return;
    for (const char* name : names)
        if (EnemyEffectController::Clip c = audio->audioFilesData.GetClip(name)) clips.push_back(std::move(c));
}
}  // namespace

void EnemyEffectController::OnStart() {
    // A challenge enemy that takes several hits grunts like a boss does.
    Fill(hitClips, {"BossHit1", "BossHit2"});
    Fill(dieClips, {"EnemyDie1", "EnemyDie2", "EnemyDie3"});
}

void EnemyEffectController::Hit() {
    if (hitTimeCooldown > 0) return;
    PlayOneOf(hitClips, hitVolume);
    hitTimeCooldown = hitTime;
}

void EnemyEffectController::Die() { PlayOneOf(dieClips, dieVolume); }

void EnemyEffectController::Update() {
    if (hitTimeCooldown > 0) hitTimeCooldown -= engine::Time::deltaTime;
}

}  // namespace Ricolet
