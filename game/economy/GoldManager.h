#pragma once
// The gold wallet: adds and takes gold, tells the interface, and computes what a finished level pays.
// The wallet lives in memory and reaches the save record at every save.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"
#include "game/core/EndGameResult.h"
#include "game/core/SInt.h"

namespace engine {
class Transform;
}

class GoldManager : public engine::Component, public engine::SingleInstance<GoldManager> {
public:
    using OnAddGoldCallback = void(int amount, bool doEffect);
    using OnUseGoldCallback = void(int amount, bool doEffect);

    SInt gold;
    int goldTmp = 0;  // gold currently shown; the collect effect counts it up to `gold`
    SInt goldPerGame = 100;
    SInt goldPerEnemy = 10;
    SInt goldPerBoss = 200;
    SInt goldPerHostage = 20;
    bool wasInit = false;  // holds the saved gold

    static inline engine::Event<OnAddGoldCallback> onAddGold;
    static inline engine::Event<OnUseGoldCallback> onUseGold;

    void Awake() override { ClaimInstance(engine::InstanceRule::DestroyNewcomer); }
    void OnStart();

    int GetGold() const { return gold; }
    void AddGold(int gem, bool doEffect);
    // The collect effect starts at `p0`; no event is raised.
    void AddGold(int gem, engine::Transform& p0);
    // False, and nothing paid, when the wallet holds less than `gem`.
    bool UseGold(int gem);
    void ReupdateGemTmp() { goldTmp = gold; }
    // What a finished level pays; it pays nothing itself.
    int GetGoldInGame(const EndGameResult& result);
};
