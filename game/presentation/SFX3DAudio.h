#pragma once
// One positional sound of the pool: placed where the sound happens, at the camera's depth, and freed
// by itself when a clip that does not loop has had its length of real time (slow motion and pause
// do not hold it).
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

class SFX3DAudio : public engine::Component {
public:
    engine::Weak<engine::GameObject> mainCamTrans;  // the main camera: its depth is the sound's
    engine::Weak<engine::AudioSource> audioSource;
    bool isLoop = false;
    float deactiveTimeCooldown = 0;  // real seconds before it frees itself

    // Takes the camera and its own source, makes the source silent until asked, and hides itself.
    void OnCreate();
    void Play(engine::Vector2 pos, std::shared_ptr<const engine::AudioClip> clip, bool isLoop, float volume,
              float range);
    // Stops the sound; the source stays taken.
    void StopPlay();
    void Active();
    // Stops the sound and frees the source.
    void Deactive();
    bool IsActive() const;

    void Update() override;
};
