#pragma once
// One built challenge level: the hero's spot, the enemies and the hostages, found by fixed child
// names ("PlayerPos", "EnemysParent", "HostagesParent"); OnCreate starts the figures of the copy
// being played.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/levelflow/LevelFile.h"

namespace Ricolet {

class EnemyController;
class HostageController;
struct LevelRecord;

class LevelMap : public engine::Component {
public:
    int levelIndex = 0, level = 0;  // authoring information
    BGEffect bGEffect = BGEffect::None;
    engine::Weak<engine::GameObject> playerPos, enemysParent, hostagesParent;
    float cameraSize = 10;
    std::vector<engine::Weak<EnemyController>> enemyControllers;
    std::vector<engine::Weak<HostageController>> hostageControllers;
    std::shared_ptr<const LevelRecord> record;  // what the level was built from

    void OnCreate();
    engine::Vector3 GetPlayerPos() const;
    int GetTotalEnemys() const { return static_cast<int>(enemyControllers.size()); }
    bool WasKillAllEnemys() const;
    bool HaveHostage() const { return !hostageControllers.empty(); }
    void Clear() { enemyControllers.clear(); }

private:
    void Resolve(engine::Weak<engine::GameObject>& ref, const char* childName);
};

}  // namespace Ricolet
