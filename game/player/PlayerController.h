#pragma once
// The main-mode hero's coordinator: accepts or refuses the action points he runs into, plays each
// accepted action and walks its timelines on the action clock, takes the kill reports of the shooting,
// dies when an enemy bullet finds him, and reports the end of the level once.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "game/economy/WeaponInfo.h"
#include "game/levelflow/ActionTimes.h"
#include "game/player/AnimName.h"

namespace engine {
class RigidBody2D;
class Transform;
}  // namespace engine
class ActionTimeController;
class ActionTrigger;
class CheckpointTrigger;
class LevelMap;
class PlayerAnimController;
class PlayerMovement;
class PlayerAimController;
class PlayerFire;
class PlayerEffectController;
class PlayerWeapon;

class PlayerController : public engine::Component, public engine::SingleInstance<PlayerController> {
public:
    engine::Weak<ActionTimeController> actionTimeController;
    engine::Weak<PlayerAnimController> playerAnimController;
    engine::Weak<PlayerMovement> playerMovement;
    engine::Weak<PlayerAimController> playerAimController;
    engine::Weak<PlayerFire> playerFire;
    engine::Weak<PlayerEffectController> playerEffectController;
    engine::Weak<PlayerWeapon> playerWeapon;
    engine::Weak<engine::RigidBody2D> rigi;

    float rationAnimRunTimeScaleWithRunSpeed = 1;
    float deadGainVelocity = 2;
    bool wasCompleted = false;
    bool isAlive = true;
    bool wasKillHostage = false;
    bool wasKillBoss = false;
    bool wasKillAllEnemiesInAction = false;
    bool canTrigger = false;
    bool wasPlayDieAnimWhenCollision = false;
    AnimName colliderAnim = AnimName::n2_die_up;
    engine::Weak<ActionTrigger> currentAction;
    bool wasPlayMovementAction = false;
    bool isForceTime = false;
    // The timelines are the current action's own lists, not copies.
    const std::vector<ForceTime>* forceTimes = nullptr;
    int forceTimeIndex = 0;
    const std::vector<SlowMotionTime>* slowMotionTimes = nullptr;
    int slowMotionIndex = 0;
    bool wasStartSlowMotion = false;
    const std::vector<AnimTime>* animTimes = nullptr;
    int animIndex = 0;
    int animCompleteCount = 0;
    const std::vector<AimTime>* aimTimes = nullptr;
    int aimIndex = 0;
    bool wasStartAim = false;
    const std::vector<FlipTime>* flipTimes = nullptr;
    int flipIndex = 0;
    int levelWeapon = 0;
    int weaponIndex = 0;
    WeaponInfo weaponInfo;

    void Awake() override { ClaimInstance(engine::InstanceRule::Always); }
    void OnDestroy() override;

    // Level flow.
    void OnStart();
    void Setup(LevelMap* levelMap, int checkpointIndex);
    void Clear();
    void Active();
    void Deactive();
    bool IsActive() const;
    void StartMove();
    engine::Transform* GetTrans() const;
    bool OnShopPosTrigger();
    void OnEndPosTrigger();
    void EndGame(bool isWin);

    // Action points.
    bool OnActionTrigger(ActionTrigger* actionTrigger);
    void OnKillAllEnemiesInAction(ActionTrigger* actionTrigger);
    bool OnCheckPointTrigger(CheckpointTrigger* checkpoint);

    // Shooting results.
    void OnKill_Enemy(bool ishead);
    void OnHeadShootEnemy();
    void OnKill_Boss();
    void OnKill_Hostage();
    void KillPlayer(engine::Vector2 pos, engine::Vector2 velocity, bool isHead);

    // From the fire component.
    void OnFire(int ammoLeft, int ammoTotal);
    void NoAmmo() {}

    // Skin and weapon from the saved choice.
    void OnChangeSkin();
    void OnChangeWeapon();

    int GetAmmoTotal() const;
    int GetAmmoLeft() const;
    const WeaponInfo& GetWeaponInfo() const { return weaponInfo; }

    // Event handlers.
    void OnCurrentActionTimeUpdate(float currentActionTime);
    void OnMovingDone();
    void OnAnimComplete(const std::string& animName);

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

private:
    void PlayCurrentAction();
    void PlayCurrentMovementAction();
    void OnActionDone();
    void StopCurrentAction();
    void PlayRun(float speedRatio);
    void PlayIdle();
    void SwitchTo(ActionTrigger* actionTrigger);
    // The in-play HUD's ammunition display.
    void NotifyFire(int ammoLeft, int ammoTotal);
    void NotifyReload();
    void Subscribe();
    void Unsubscribe();
    bool subscribed_ = false;
};
