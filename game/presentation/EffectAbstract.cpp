/*
 * Runs the common life of an effect: OnCreate notes the transform and a particle system and
 * switches the object off, Setup places it and clears the counter, DoEffect switches it on, and
 * Update counts game time until it calls Deactive. Setup has to clear the counter because a reused
 * effect still holds the time of its last run.
 */
#include "game/presentation/EffectAbstract.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "game/presentation/CameraManager.h"

namespace {
// Frame steps of 1/60 s add up a hair short of a whole second; the last one must still end the life.
constexpr float kLifeSlack = 1e-5f;
}  // namespace

void EffectAbstract::OnCreate() {
    trans = &transform();
    particle = GetComponentInChildren<engine::ParticleSystem>(true);
    Deactive();
}

void EffectAbstract::Setup(engine::Vector3 pos) {
    SetLocalPosition(pos);
    deactiveTimeCooldown = 0;
}

void EffectAbstract::Setup(engine::Vector3 pos, engine::Vector2 /*velocity*/) { Setup(pos); }
void EffectAbstract::Setup(engine::Vector3 pos, engine::Color /*color*/) { Setup(pos); }

void EffectAbstract::DoEffect() { Show(); }

void EffectAbstract::Deactive() { gameObject().SetActive(false); }

bool EffectAbstract::IsActive() const { return gameObject().activeInHierarchy(); }

void EffectAbstract::Update() {
    if (deactiveTime <= 0) return;
    deactiveTimeCooldown += engine::Time::deltaTime;
    // With a life of 1 and steps of 1/60 the sum can be just under 1 after 60 steps; without the
    // slack the effect would stay for a 61st frame.
    if (deactiveTimeCooldown + kLifeSlack >= deactiveTime) Deactive();
}

void EffectAbstract::SetLocalPosition(engine::Vector3 pos) { transform().SetLocalPosition(pos); }

void EffectAbstract::Show() {
    if (!gameObject().activeSelf()) gameObject().SetActive(true);
}

void EffectAbstract::PlaceOverWorldPoint(engine::Vector3 worldPos) {
    CameraManager* cameras = CameraManager::instance;
    engine::Camera* world = cameras ? cameras->GetMainCamera() : nullptr;
    engine::Camera* ui = cameras ? cameras->GetUICamera() : nullptr;
    if (!world || !ui) return;
    const engine::Vector3 screen = world->WorldToScreenPoint(worldPos);
    const engine::Vector3 at = ui->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The cameras give x and y; our own z is kept, so the depth among the interface objects
    // doesn't change.
    transform().SetPosition({at.x, at.y, transform().position().z});
}
