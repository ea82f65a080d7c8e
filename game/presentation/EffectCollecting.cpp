/*
 * Splits a gold amount over a row of pooled coins and sends them off one by one. The Effect forms
 * check the amount and start the DoEffect routine, which takes a free coin and hands it its share
 * with OnStart; the coin calls AddGold when it lands, and that raises goldTmp and tells the UI. An
 * amount of zero or less skips the routine and goes to ShowBalance.
 */
#include "game/presentation/EffectCollecting.h"

#include <cstdint>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "game/economy/GoldManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EffectCollectingObject.h"
#include "game/ui/UIManager.h"

void EffectCollecting::Awake() { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }

void EffectCollecting::Start() {
    engine::GameObject* parent = effectCollectingObjsParent.get();
    if (!parent) return;
    for (engine::Transform* child : parent->transform().children()) {
        auto* coin = child->gameObject().GetComponent<EffectCollectingObject>();
        if (!coin) continue;
        // A coin left on in the scene would count as busy, so it is switched off before it joins
        // the pool.
        coin->Deactive();
        effectCollectingObjects.emplace_back(coin);
    }
}

void EffectCollecting::Effect(int amount) {
    if (!p0) return;
    Effect(amount, p0->transform());
}

void EffectCollecting::Effect(int amount, engine::Transform& from) {
    if (amount <= 0) {
        ShowBalance();
        return;
    }
    if (!p1 || !p2) return;
    // The routine outlives this call, so it gets weak handles instead of references: the places
    // may be destroyed while it waits.
    StartRoutine(DoEffect(amount, delayDoEffect, &from.gameObject(), p1, p2, minRandomSwap, maxRandomSwap));
}

void EffectCollecting::Effect(int amount, float delayTime, engine::Transform& from, engine::Transform& via,
                              engine::Transform& to) {
    if (amount <= 0) {
        ShowBalance();
        return;
    }
    StartRoutine(DoEffect(amount, delayTime, &from.gameObject(), &via.gameObject(), &to.gameObject(), 0.02f, 0.08f));
}

// The coin comes back still switched off, so it stays free for the next caller until OnStart
// activates it; DoEffect does that before it waits again.
EffectCollectingObject* EffectCollecting::GetEffectCollectingObject() {
    for (const auto& coin : effectCollectingObjects)
        if (coin && !coin->Isactive()) return coin.get();
    engine::GameObject* parent = effectCollectingObjsParent.get();
    if (!effectCollectingObjPrf || !parent) return nullptr;
    engine::GameObject* made = effectCollectingObjPrf(&parent->transform());
    auto* coin = made ? made->GetComponent<EffectCollectingObject>() : nullptr;
    if (!coin) {
        engine::Log::Error("EffectCollecting: the coin template makes no EffectCollectingObject");
        return nullptr;
    }
    coin->Deactive();
    effectCollectingObjects.emplace_back(coin);
    return coin;
}

void EffectCollecting::AddGold(int amount, bool isLastest) {
    AudioManager::PlayHandle(ClipName::Coin, 0.8f);
    GoldManager* gold = GoldManager::instance;
    if (gold) {
        gold->goldTmp += amount;
        if (isLastest) gold->ReupdateGemTmp();
    }
    if (UIManager* ui = UIManager::instance) ui->OnGoldCollecting();
}

void EffectCollecting::ShowBalance() {
    // Spending (or nothing left to show) flies no coins: the counters just show the balance.
    if (GoldManager* gold = GoldManager::instance) gold->ReupdateGemTmp();
    if (UIManager* ui = UIManager::instance) ui->OnGoldCollecting();
}

int EffectCollecting::CoinValue(int amount, int count, int i) {
    // Exact shares: coin i carries the growth of floor(amount * k / count), so the coins add up to the
    // amount and the remainders fall on the later coins.
    const int64_t a = amount;
    const int64_t n = count < 1 ? 1 : count;
    // 25 over 10 coins: coin 0 gets 2 - 0 = 2, coin 1 gets 5 - 2 = 3, coin 2 gets 7 - 5 = 2. The
    // products are taken in 64 bits, since amount * count could overflow an int.
    return static_cast<int>(a * (i + 1) / n - a * i / n);
}

engine::Routine EffectCollecting::DoEffect(int amount, float delayTime, engine::Weak<engine::GameObject> from,
                                           engine::Weak<engine::GameObject> via, engine::Weak<engine::GameObject> to,
                                           float minSwap, float maxSwap) {
    co_await engine::WaitRealSeconds(delayTime);
    const int coins = count < 1 ? 1 : count;
    for (int i = 0; i < coins; ++i) {
        // Checked again for each coin, as any of the three may have gone during the last wait; the
        // flight then ends here.
        if (!from || !via || !to) co_return;
        EffectCollectingObject* coin = GetEffectCollectingObject();
        const bool last = i == coins - 1;
        const int value = CoinValue(amount, coins, i);
        if (coin)
            coin->OnStart(*this, value, from->transform(), via->transform(), to->transform(), last);
        else
            AddGold(value, last);  // no coin to fly: the gold still arrives
        if (!last) co_await engine::WaitRealSeconds(engine::Random::Range(minSwap, maxSwap));
    }
}
