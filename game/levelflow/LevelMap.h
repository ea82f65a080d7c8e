#pragma once
// One main-mode level: an object tree laid out left to right, found by fixed child names. The
// catalogue's copy is a template; every play wires up a fresh copy with OnCreate.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/core/GameMode.h"
#include "game/levelflow/LevelFile.h"
#include "game/opponents/EnemyController.h"

class ActionTrigger;
class CheckpointTrigger;
class EndPosTrigger;
class ShopPosTrigger;

class LevelMap : public engine::Component {
public:
    int levelIndex = 0, level = 0;  // authoring information
    BGEffect bGEffect = BGEffect::None;
    // Set by the author or found by child name ("Background", "Grounds", "StartPosition",
    // "ActionTriggers", "CheckpointTriggers", "ShopPosition", "EndPosition").
    engine::Weak<engine::GameObject> backgroundTrans, groundsParent, startPosition, actionTriggersParent,
        checkpointTriggersParent, shopPosition, endPosition;
    engine::Weak<engine::GameObject> maxCamPosition, minCamPosition;  // none = unlimited
    bool isBoss = false;
    engine::Weak<EnemyController> boss;
    std::vector<engine::Weak<ActionTrigger>> actionTriggers;  // in authored order
    std::vector<engine::Weak<CheckpointTrigger>> checkpointTriggers;
    engine::Weak<ShopPosTrigger> shopPosTrigger;
    engine::Weak<EndPosTrigger> endPosTrigger;
    // What the level was built from: the records of its triggers, enemies, hostages and props.
    std::shared_ptr<const LevelRecord> record;

    void OnCreate(ShopType shopType);

    engine::Vector2 GetStartPosition() const;  // relative to the level's root
    CheckpointTrigger* GetCheckpointTrigger(int checkpointIndex) const;
    int GetCheckPointTriggersCount() const { return static_cast<int>(checkpointTriggers.size()); }
    // Checkpoint restart: every action trigger strictly left of the checkpoint is deactivated, which
    // credits its enemies as killed.
    void DeactiveActionTriggerBeforeCheckPoint(int checkpointIndex);
    ActionTrigger* FindActionTrigger(std::string_view name) const;

    engine::Transform* GetMaxCamPostion() const { return maxCamPosition ? &maxCamPosition->transform() : nullptr; }
    engine::Transform* GetMinCamPosition() const { return minCamPosition ? &minCamPosition->transform() : nullptr; }
    engine::Transform* GetBossTrans() const { return boss ? &boss->transform() : nullptr; }
    EnemyController* GetBoss() const { return boss.get(); }

private:
    void Resolve(engine::Weak<engine::GameObject>& ref, const char* childName);
};
