#pragma once
// An action point on the hero's path. When the running hero enters it (or the action before it
// chains to it) it becomes his current action: it says how he moves, wakes its group of enemies and
// hostages, and carries the timelines that run on the action clock from the action's start.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/levelflow/ActionTimes.h"

namespace engine {
class Transform;
}
class EnemyController;
class HostageController;
class Tutorial;

class ActionTrigger : public engine::Component, public ActionSettings {
public:
    engine::Transform* trans = nullptr;  // its own transform, remembered at OnStart
    engine::Weak<ActionTrigger> nextActionTrigger;
    engine::Transform* enemiesParent = nullptr;   // a child ("Enemies"), lives as long as this
    std::vector<engine::Weak<EnemyController>> enemies;  // filled at OnStart
    int enemyKilleds = 0;
    engine::Transform* hostagesParent = nullptr;  // a child ("Hostages"), lives as long as this
    std::vector<engine::Weak<HostageController>> hostages;  // filled at OnStart
    engine::Weak<EnemyController> boss;
    bool wasKillAllEnemys = false;
    engine::Weak<Tutorial> tutorial;

    // Called by the level map when the level copy is built: takes the group and hides the tutorial.
    void OnStart();
    // Starts this action without contact (the hero chaining to it); a boss action still needs the
    // boss alive.
    void DoActionImmediately();
    // Checkpoint restart: the group is hidden and its enemies are credited as killed.
    void Deactive();
    // An enemy of the group died, whatever killed it.
    void OnKill_Enemy();
    // The hero died during this action: the group stops its timelines and stands.
    void OnKill_Player();
    void OnKill_Boss() {}
    // Shows the tutorial overlay if there is one.
    void DoTutorial();

    ActionTrigger* GetNextActionTrigger() const { return nextActionTrigger.get(); }
    const std::vector<engine::Vector2>& GetDestinationPositions() const { return destinationPositions; }
    const std::vector<ForceTime>& GetForceTimes() const { return forceTimes; }
    const std::vector<SlowMotionTime>& GetSlowMotionTimes() const { return slowMotionTimes; }
    const std::vector<AnimTime>& GetAnimTimes() const { return actionAnimTimes; }
    const std::vector<AimTime>& GetAimTimes() const { return aimTimes; }
    const std::vector<FlipTime>& GetFlipTimes() const { return flipTimes; }
    int GetEnemiesCount() const { return static_cast<int>(enemies.size()); }
    float GetPosX() const;

    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    bool IsAnyEnemyAlive() const;
    // Wakes the group (and the boss of a boss action); false when the boss is already dead.
    bool WakeGroup();
    // A group wiped out from a distance is reported to the hero the moment its action starts.
    void ReportClearedOnArrival();
};
