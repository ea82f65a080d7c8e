/*
 * Wires up one level's object tree for play and then answers lookups on it. OnCreate has to run
 * first: it finds the named children, starts the action triggers, checkpoints, boss and shop, and
 * fills the lists that the later lookups search. The lists hold weak references, so walks over the
 * action triggers test each entry before use.
 */
#include "game/levelflow/LevelMap.h"

#include "engine/core/Log.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/levelflow/EndPosTrigger.h"
#include "game/levelflow/ShopPosTrigger.h"

// A reference that is already set wins over the name search; when no child has the name, the
// reference stays empty and callers must test it.
void LevelMap::Resolve(engine::Weak<engine::GameObject>& ref, const char* childName) {
    if (ref) return;
    if (engine::Transform* t = transform().Find(childName)) ref = &t->gameObject();
}

void LevelMap::OnCreate(ShopType shopType) {
    Resolve(backgroundTrans, "Background");
    Resolve(groundsParent, "Grounds");
    Resolve(startPosition, "StartPosition");
    Resolve(actionTriggersParent, "ActionTriggers");
    Resolve(checkpointTriggersParent, "CheckpointTriggers");
    Resolve(shopPosition, "ShopPosition");
    Resolve(endPosition, "EndPosition");
    Resolve(maxCamPosition, "MaxCamPosition");
    Resolve(minCamPosition, "MinCamPosition");

    actionTriggers.clear();
    if (actionTriggersParent)
        for (engine::Transform* child : actionTriggersParent->transform().children())
            if (auto* trigger = child->gameObject().GetComponent<ActionTrigger>()) {
                // The trigger joins the list only after its OnStart, so a FindActionTrigger call
                // made during OnStart would see just the siblings before it.
                trigger->OnStart();
                actionTriggers.emplace_back(trigger);
            }

    checkpointTriggers.clear();
    if (checkpointTriggersParent)
        for (engine::Transform* child : checkpointTriggersParent->transform().children())
            if (auto* checkpoint = child->gameObject().GetComponent<CheckpointTrigger>()) {
                // The checkpoint is told its place among all children, while GetCheckpointTrigger
                // counts list entries; the two agree as long as every child here carries a
                // CheckpointTrigger.
                checkpoint->OnStart(child->GetSiblingIndex());
                checkpointTriggers.emplace_back(checkpoint);
            }

    shopPosTrigger = shopPosition ? shopPosition->GetComponent<ShopPosTrigger>() : nullptr;
    endPosTrigger = endPosition ? endPosition->GetComponent<EndPosTrigger>() : nullptr;

    if (isBoss) {
        if (!boss)
            if (engine::Transform* t = transform().Find("Boss")) boss = t->gameObject().GetComponent<EnemyController>();
        if (boss) {
            boss->isBoss = true;
            boss->OnStart(nullptr);  // a boss belongs to no action point
        } else
            engine::Log::Error("Boss == null");
    }

    if (shopPosTrigger) shopPosTrigger->OnStart(shopType);
}

engine::Vector2 LevelMap::GetStartPosition() const {
    if (!startPosition) return {};
    const engine::Vector3 p = startPosition->transform().position();
    // The world position is turned into the level's own space, so the result does not depend on
    // where the level was placed.
    return transform().InverseTransformPoint({p.x, p.y});
}

CheckpointTrigger* LevelMap::GetCheckpointTrigger(int checkpointIndex) const {
    if (checkpointIndex < 0 || checkpointIndex >= GetCheckPointTriggersCount()) return nullptr;
    return checkpointTriggers[static_cast<size_t>(checkpointIndex)].get();
}

void LevelMap::DeactiveActionTriggerBeforeCheckPoint(int checkpointIndex) {
    const CheckpointTrigger* checkpoint = GetCheckpointTrigger(checkpointIndex);
    if (!checkpoint) return;
    const float x = checkpoint->GetPosX();
    for (const engine::Weak<ActionTrigger>& trigger : actionTriggers)
        if (trigger && trigger->GetPosX() < x) trigger->Deactive();
}

ActionTrigger* LevelMap::FindActionTrigger(std::string_view name) const {
    for (const engine::Weak<ActionTrigger>& trigger : actionTriggers)
        if (trigger && trigger->gameObject().name == name) return trigger.get();
    return nullptr;
}
