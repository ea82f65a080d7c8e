/*
 * Flies a coin from a start point to the counter and reports its landing. OnStart stores the
 * owner, the share and the curve's points, then starts DoFly, which steps along the curve in real
 * time, pays the owner through AddGold, fires the sparkle and switches the coin off, which frees
 * it for the pool.
 */
#include "game/presentation/EffectCollectingObject.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "game/presentation/EffectCollected.h"
#include "game/presentation/EffectCollecting.h"
#include "game/presentation/UIEffectManager.h"

void EffectCollectingObject::OnStart(EffectCollecting& owner, int coinValue, engine::Transform& p0, engine::Transform& p1,
                                     engine::Transform& p2, bool lastest) {
    Active();
    effectCollecting = &owner;
    value = coinValue;
    isLastest = lastest;
    startTrans = &p0.gameObject();
    endTrans = &p2.gameObject();
    // The offset is in canvas units; the interface world carries the canvas scale.
    const engine::Transform* parent = transform().parent();
    const float scale = parent ? parent->lossyScale().x : 1.f;
    const engine::Vector3 control = p1.position();
    // A control x of 5 with randomValue -2 to 2 and a scale of 0.01 ends up between 4.98 and 5.02,
    // so the coins of one flight take slightly different curves.
    randomPos = {control.x + engine::Random::Range(randomValue.x, randomValue.y) * scale,
                 control.y + engine::Random::Range(randomValue.x, randomValue.y) * scale, control.z};
    startPos = p0.position();
    endPos = p2.position();
    velocity = defaultVelocity;
    // An earlier flight still running would move the same coin and call AddGold as well.
    StopAllRoutines();
    StartRoutine(DoFly());
}

void EffectCollectingObject::Active() { gameObject().SetActive(true); }
void EffectCollectingObject::Deactive() { gameObject().SetActive(false); }
bool EffectCollectingObject::Isactive() const { return gameObject().activeInHierarchy(); }

void EffectCollectingObject::Update() {
    if (!isRotate) return;
    // A spin about the up axis, seen side-on: the coin narrows and widens.
    spinDegrees_ += rotateSpeed * engine::Time::deltaTime;
    const engine::Vector3 s = transform().localScale();
    // The width is the cosine itself: 1 at 0 degrees, 0 at 90, -1 (mirrored) at 180.
    transform().SetLocalScale({std::cos(spinDegrees_ * 3.14159265f / 180.f), s.y, s.z});
}

engine::Vector3 EffectCollectingObject::CalculatorP(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2) {
    // The last step of DoFly can pass 1; clamped, the coin still ends on p2. At t = 0.5 the
    // weights are 0.25, 0.5 and 0.25.
    t = std::clamp(t, 0.f, 1.f);
    const float u = 1 - t;
    const float a = u * u, b = 2 * t * u, c = t * t;
    return {a * p0.x + b * p1.x + c * p2.x, a * p0.y + b * p1.y + c * p2.y, a * p0.z + b * p1.z + c * p2.z};
}

engine::Routine EffectCollectingObject::DoFly() {
    float t = 0;
    transform().SetPosition(CalculatorP(t, startPos, randomPos, endPos));
    while (t < 1) {
        co_await engine::NextFrame();
        // With the default speeds and frames of 1/60 s, t grows by 0.5/60, then 0.7/60, and passes
        // 1 on the 23rd frame.
        velocity += acceration;
        t += engine::Time::unscaledDeltaTime * velocity;
        transform().SetPosition(CalculatorP(t, startPos, randomPos, endPos));
    }
    if (EffectCollecting* owner = effectCollecting.get()) owner->AddGold(value, isLastest);
    if (UIEffectManager* effects = UIEffectManager::instance)
        if (EffectCollected* sparkle = effects->GetEffectCollected()) {
            sparkle->Setup(endPos);
            sparkle->DoEffect();
        }
    Deactive();
}
