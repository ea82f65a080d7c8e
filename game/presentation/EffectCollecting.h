#pragma once
// The gold-collect flight: a fixed number of coins fly one after another along curves to the gold
// counter, and the displayed gold goes up coin by coin as they land. Runs in real time.
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/Scene.h"
#include "engine/core/SingleInstance.h"

namespace engine {
class Transform;
}
class EffectCollectingObject;

class EffectCollecting : public engine::Component, public engine::SingleInstance<EffectCollecting> {
public:
    engine::Prefab effectCollectingObjPrf;  // makes one coin (with its EffectCollectingObject) under the parent
    engine::Weak<engine::GameObject> effectCollectingObjsParent;
    float delayDoEffect = 0.3f;
    float minRandomSwap = 0.05f, maxRandomSwap = 0.1f;
    engine::Weak<engine::GameObject> p0, p1, p2;
    int count = 10;
    std::vector<engine::Weak<EffectCollectingObject>> effectCollectingObjects;

    void Awake() override;
    void Start() override;  // fills the pool from the parent's coins

    void Effect(int amount);
    void Effect(int amount, engine::Transform& p0);
    void Effect(int amount, float delayTime, engine::Transform& p0, engine::Transform& p1, engine::Transform& p2);
    EffectCollectingObject* GetEffectCollectingObject();
    void AddGold(int amount, bool isLastest);

    // The value of coin `i` of `count` carrying `amount` together: even shares, remainders to the later coins.
    static int CoinValue(int amount, int count, int i);

private:
    void ShowBalance();
    engine::Routine DoEffect(int amount, float delayTime, engine::Weak<engine::GameObject> from,
                             engine::Weak<engine::GameObject> via, engine::Weak<engine::GameObject> to, float minSwap,
                             float maxSwap);
};
