/*
 * Plays one clip at a point and returns itself to the pool by going inactive. OnCreate must run
 * first, since it finds the source and camera; Play then starts the countdown that Update runs
 * down.
 */
#include "game/presentation/SFX3DAudio.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

void SFX3DAudio::OnCreate() {
    if (engine::Camera* cam = engine::Camera::main()) mainCamTrans = &cam->gameObject();
    audioSource = GetComponent<engine::AudioSource>();
    if (audioSource) {
        audioSource->playOnAwake = false;
        audioSource->loop = false;
    }
    // Leaves a new source inactive, which is how the pool recognises a free one.
    Deactive();
}

void SFX3DAudio::Play(engine::Vector2 pos, std::shared_ptr<const engine::AudioClip> clip, bool loop, float volume,
                      float range) {
    // Read before the clip is moved into the source below. A null clip gives 0, so a sound that
    // does not loop is freed at the next Update.
    deactiveTimeCooldown = clip ? clip->length() : 0;
    isLoop = loop;
    const float z = mainCamTrans ? mainCamTrans->transform().position().z : 0;
    transform().SetLocalPosition({pos.x, pos.y, z});
    Active();
    if (!audioSource) return;
    audioSource->clip = std::move(clip);
    audioSource->loop = loop;
    audioSource->volume = volume;
    audioSource->maxDistance = range;
    audioSource->Play();
}

void SFX3DAudio::StopPlay() {
    if (audioSource && audioSource->isPlaying()) audioSource->Stop();
}

void SFX3DAudio::Active() { gameObject().SetActive(true); }

void SFX3DAudio::Deactive() {
    StopPlay();
    gameObject().SetActive(false);
}

bool SFX3DAudio::IsActive() const { return gameObject().activeSelf(); }

void SFX3DAudio::Update() {
    // A looping sound has no countdown and holds its place until Deactive is called.
    if (isLoop) return;
    // A 0.5 s clip with frames of 0.25 s is freed at the second Update.
    deactiveTimeCooldown -= engine::Time::unscaledDeltaTime;
    if (deactiveTimeCooldown <= 0) {
        deactiveTimeCooldown = 0;
        Deactive();
    }
}
