/*
 * Keeps the state of one trip, filled in by OnStart and used by DoFly: curve points, speed, share
 * and owner. The active state of the object doubles as the pool's free flag, so no separate one is
 * kept.
 */
#pragma once
// One coin of the gold-collect flight, flying a quadratic curve with a speed that grows every frame.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

class EffectCollecting;

class EffectCollectingObject : public engine::Component {
public:
    engine::Weak<engine::GameObject> startTrans, endTrans;  // their transforms
    engine::Vector3 startPos, randomPos, endPos;
    float defaultVelocity = 0.3f;
    // Added to velocity once a frame, not per second.
    float acceration = 0.2f;
    float velocity = 1;
    // Lowest and highest random shift of the curve's middle point, drawn separately for x and y.
    engine::Vector2 randomValue{-2, 2};
    engine::Weak<EffectCollecting> effectCollecting;
    int value = 0;
    bool isLastest = false;
    bool isRotate = false;
    float rotateSpeed = 1.5f;

    void OnStart(EffectCollecting& effectCollecting, int value, engine::Transform& p0, engine::Transform& p1,
                 engine::Transform& p2, bool isLastest);
    void Active();
    void Deactive();
    bool Isactive() const;
    void Update() override;

    static engine::Vector3 CalculatorP(float t, engine::Vector3 p0, engine::Vector3 p1, engine::Vector3 p2);

private:
    engine::Routine DoFly();
    float spinDegrees_ = 0;
};
