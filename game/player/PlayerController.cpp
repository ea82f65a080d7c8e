/*
 * Drives the hero through a level by reacting to triggers, clock ticks and events from his other
 * components. OnStart must come first, since it fills the pointers the rest relies on; Setup then
 * places him, and StartMove lets him take action points. An accepted point becomes currentAction,
 * PlayCurrentAction loads its timelines, OnCurrentActionTimeUpdate steps them, and OnActionDone
 * chains to the next action, runs on or stands still. Kills and death set flags that close this
 * loop, and they finish in EndGame, which passes on just the first result.
 */
#include "game/player/PlayerController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "game/core/GameManager.h"
#include "game/core/WeaponPref.h"
#include "game/economy/DailyMissionManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/levelflow/ActionTimeController.h"
#include "game/levelflow/ActionTrigger.h"
#include "game/levelflow/CheckpointTrigger.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/LevelMap.h"
#include "game/levelflow/SlowMotion.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EffectBlood.h"
#include "game/presentation/EffectManager.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerEffectController.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerWeapon.h"
#include "game/ui/UIPlayPanel.h"

using engine::Vector2;

namespace {
// The run speed used when an action keeps the hero running without a speed of its own.
constexpr float kActionRunSpeed = 3;

Vector2 Normalized(Vector2 v) {
    // A zero vector comes back as zero instead of being divided by its length; (3, 4) becomes
    // (0.6, 0.8).
    const float length = std::sqrt(v.x * v.x + v.y * v.y);
    return length > 0 ? v * (1 / length) : Vector2{};
}

bool TestSound() {
    const GameManager* boot = GameManager::instance.get();
    return boot && boot->isTestSound;
}

// The random voice lines of the hero, heard one time in four.
void MaybeVoice(ClipName clip) {
    // The sound flag comes first: with it off no number is drawn and nothing is heard, so the one
    // in four holds just while it is on.
    if (TestSound() && engine::Random::value() >= 0.75f) AudioManager::PlayHandle(clip, 1);
}
}  // namespace

// ===================================================================== level flow

void PlayerController::OnStart() {
    // The pointers are gathered before the parts are started. The ones read from an instance are
    // null if that component has not claimed it yet, and the code below then skips that part.
    actionTimeController = ActionTimeController::instance.get();
    playerMovement = PlayerMovement::instance.get();
    playerAnimController = PlayerAnimController::instance.get();
    playerAimController = PlayerAimController::instance.get();
    playerFire = GetComponent<PlayerFire>();
    playerEffectController = GetComponent<PlayerEffectController>();
    playerWeapon = GetComponent<PlayerWeapon>();
    rigi = GetComponent<engine::RigidBody2D>();

    if (PlayerMovement* m = playerMovement.get()) m->OnStart();
    if (PlayerAnimController* a = playerAnimController.get()) a->OnStart();
    if (PlayerAimController* a = playerAimController.get()) a->OnStart();
    if (PlayerFire* f = playerFire.get()) f->OnStart();
    if (PlayerWeapon* w = playerWeapon.get()) w->OnStart();
    // Comes after the parts have started, so events raised by their own start, such as the first
    // idle, do not reach the hero.
    Subscribe();

    wasStartSlowMotion = wasCompleted = wasStartAim = wasKillHostage = wasKillBoss = false;
    wasKillAllEnemiesInAction = canTrigger = false;
    isAlive = true;
    // The hero ends his start hidden; Active has to be called to show him.
    Deactive();
}

void PlayerController::Subscribe() {
    // A second OnStart would otherwise add each handler again, and one clock tick would step the
    // timelines twice.
    if (subscribed_) return;
    subscribed_ = true;
    ActionTimeController::onCurrentActionTimeUpdate.Add(this, &PlayerController::OnCurrentActionTimeUpdate);
    PlayerMovement::onMovingDone.Add(this, &PlayerController::OnMovingDone);
    PlayerAnimController::onAnimComplete.Add(this, &PlayerController::OnAnimComplete);
}

void PlayerController::Unsubscribe() {
    // These events are static and outlive the hero, so a handler left behind would be called on a
    // destroyed object.
    ActionTimeController::onCurrentActionTimeUpdate.RemoveAll(this);
    PlayerMovement::onMovingDone.RemoveAll(this);
    PlayerAnimController::onAnimComplete.RemoveAll(this);
    subscribed_ = false;
}

void PlayerController::OnDestroy() { Unsubscribe(); }

void PlayerController::Setup(LevelMap* levelMap, int checkpointIndex) {
    // Clear comes first because it ends any movement left from the previous run before the hero is
    // placed.
    Clear();
    // A negative index, such as -1, means no checkpoint. That case, and an index for which the map
    // returns null, falls through to the start marker; without a map the position stays (0, 0).
    CheckpointTrigger* checkpoint =
        levelMap && checkpointIndex >= 0 ? levelMap->GetCheckpointTrigger(checkpointIndex) : nullptr;
    Vector2 position{};
    if (checkpoint) {
        checkpoint->ActiveCheckPoint();
        position = checkpoint->GetSpawmPosition();
    } else if (levelMap) {
        // The marker's place is given in the level's space; the hero lives in the world's.
        position = levelMap->transform().TransformPoint(levelMap->GetStartPosition());
    }
    if (PlayerMovement* m = playerMovement.get()) m->SetupPosition(position);
    OnChangeSkin();
    OnChangeWeapon();
    wasCompleted = false;
}

// Brings the hero back to a living, idle state with no action. Until StartMove sets canTrigger
// again, OnActionTrigger refuses whatever he touches.
void PlayerController::Clear() {
    wasCompleted = wasKillHostage = wasKillBoss = canTrigger = wasPlayDieAnimWhenCollision = false;
    wasPlayMovementAction = isForceTime = wasStartSlowMotion = wasStartAim = false;
    isAlive = true;
    currentAction = nullptr;
    // The timeline pointers borrow lists owned by the action, so they are dropped together with
    // it, and each index goes back to 0.
    forceTimes = nullptr;
    slowMotionTimes = nullptr;
    animTimes = nullptr;
    aimTimes = nullptr;
    flipTimes = nullptr;
    forceTimeIndex = slowMotionIndex = animIndex = animCompleteCount = aimIndex = flipIndex = 0;
    if (PlayerMovement* m = playerMovement.get()) {
        m->StopMoving();
        m->StopAction();
    }
    if (PlayerAnimController* a = playerAnimController.get()) a->Clear();
    if (PlayerAimController* a = playerAimController.get()) a->StopAim();
    if (PlayerFire* f = playerFire.get()) f->StopShooting();
}

void PlayerController::Active() { gameObject().SetActive(true); }
void PlayerController::Deactive() { gameObject().SetActive(false); }
bool PlayerController::IsActive() const { return gameObject().activeInHierarchy(); }
engine::Transform* PlayerController::GetTrans() const { return &transform(); }

void PlayerController::StartMove() {
    // Opens the hero to action points. StartMove returns the speed ratio that paces the run
    // animation; without a movement component the ratio is 1.
    canTrigger = true;
    PlayerMovement* m = playerMovement.get();
    PlayRun(m ? m->StartMove(false, 1) : 1);
}

// Keeps the steps in time with the ground speed: a ratio of 1.5 with a factor of 1 plays the run
// at 1.5.
void PlayerController::PlayRun(float speedRatio) {
    if (PlayerAnimController* a = playerAnimController.get())
        a->PlayAnim(AnimName::run, speedRatio * rationAnimRunTimeScaleWithRunSpeed, true);
}

void PlayerController::PlayIdle() {
    if (PlayerAnimController* a = playerAnimController.get()) a->PlayAnim(AnimName::idle, 1, true);
}

// Halts the hero and forgets his action, so later clock ticks find nothing to step. A dead hero
// refuses the stop and returns false.
bool PlayerController::OnShopPosTrigger() {
    if (!isAlive) return false;
    StopCurrentAction();
    currentAction = nullptr;
    if (PlayerMovement* m = playerMovement.get()) {
        m->StopMoving();
        m->StopAction();
    }
    PlayIdle();
    return true;
}

// Only the movement and the pose are changed here; unlike the shop stop, currentAction and its
// clock are left alone.
void PlayerController::OnEndPosTrigger() {
    if (PlayerMovement* m = playerMovement.get()) {
        m->StopMoving();
        m->StopAction();
    }
    PlayIdle();
}

void PlayerController::EndGame(bool isWin) {
    // The first result wins: if the boss dies and a hostage is hit afterwards, the loss is not
    // reported.
    if (wasCompleted) return;
    wasCompleted = true;
    if (GameplayController* g = GameplayController::instance.get()) g->OnEndgame(isWin);
}

// ===================================================================== action points

bool PlayerController::OnActionTrigger(ActionTrigger* trigger) {
    if (!trigger || !canTrigger || !isAlive || wasKillHostage || wasKillBoss || wasCompleted) return false;
    ActionTrigger* current = currentAction.get();
    // With no action under way, the point's own permission decides.
    if (!current) {
        if (!trigger->allowDoActionWhenTrigger) {
            engine::Log::Info(trigger->gameObject().name + " - actionTrigger.allowDoActionWhenTrigger == false");
            return false;
        }
        SwitchTo(trigger);
        return true;
    }
    // Touching the point that is already current must not restart its timelines.
    if (trigger == current) return false;
    // The successor named by the current action is let in on that action's word alone, even if its
    // own allowDoActionWhenTrigger is false. Any other point needs both permissions checked below.
    if (current->allowDoNextActionWhenTrigger && current->nextActionTrigger.get() == trigger) {
        SwitchTo(trigger);
        return true;
    }
    if (!current->allowDoAnyActionWhenTrigger) {
        engine::Log::Info(current->gameObject().name + " - currentAction.allowDoNextActionWhenTrigger == false");
        return false;
    }
    if (!trigger->allowDoActionWhenTrigger) {
        engine::Log::Info(trigger->gameObject().name + " - actionTrigger.allowDoActionWhenTrigger == false");
        return false;
    }
    SwitchTo(trigger);
    return true;
}

// The old action's clock is stopped before currentAction changes, and PlayCurrentAction starts it
// again for the new one.
void PlayerController::SwitchTo(ActionTrigger* trigger) {
    StopCurrentAction();
    currentAction = trigger;
    PlayCurrentAction();
}

// Stops the clock and clears two flags, but leaves currentAction and the movement alone. Callers
// decide themselves whether to replace, drop or keep the action.
void PlayerController::StopCurrentAction() {
    if (ActionTimeController* clock = actionTimeController.get()) clock->StopAction();
    wasKillAllEnemiesInAction = false;
    isForceTime = false;
}

// Resets everything that belongs to one action and loads the new one. Each list is paired with its
// index and started flag, so a list set without resetting them would resume at the previous
// action's place.
void PlayerController::PlayCurrentAction() {
    ActionTrigger* a = currentAction.get();
    if (!a) return;
    if (GameplayController* g = GameplayController::instance.get()) g->OnPlay_Action();
    if (PlayerAnimController* anim = playerAnimController.get()) anim->FlipAnim(a->isFlipWhenPlayAction);
    PlayerMovement* m = playerMovement.get();
    if (m) {
        if (a->stopMovingWhenPlayAction) {
            m->StopMoving();
        } else {
            // A reload without its own speed keeps the hero's default run.
            const bool modify = a->actionType != ActionType::Reload || a->modifyMoveSpeedWhenPlayAction;
            // For example, a Move without a speed of its own asks for StartMove(true, 3), while a
            // Reload without one passes false. The returned ratio paces the run animation.
            PlayRun(m->StartMove(modify, a->modifyMoveSpeedWhenPlayAction ? a->moveSpeedWhenPlayAction : kActionRunSpeed));
        }
        // Ends the tracking or force of the previous action. It has to stand before
        // PlayCurrentMovementAction, or it would cancel the movement just begun.
        m->StopAction();
    }
    // A delayed action starts its clock now but not its movement; OnCurrentActionTimeUpdate starts
    // that once delayDoActionTime is reached.
    if (a->delayDoAction) {
        wasPlayMovementAction = false;
    } else {
        PlayCurrentMovementAction();
    }
    wasKillAllEnemiesInAction = false;
    if (ActionTimeController* clock = actionTimeController.get()) clock->StartAction();

    isForceTime = a->actionType == ActionType::ForceTime;
    // Borrowed from the action, not copied, so the lists must stay in place while it is current.
    forceTimes = &a->GetForceTimes();
    forceTimeIndex = 0;
    wasStartSlowMotion = false;
    if (SlowMotion* slow = SlowMotion::instance.get()) slow->ResetSlowMotion();
    slowMotionTimes = &a->GetSlowMotionTimes();
    slowMotionIndex = 0;
    animTimes = &a->GetAnimTimes();
    animIndex = 0;
    animCompleteCount = 0;
    wasStartAim = false;
    aimTimes = &a->GetAimTimes();
    // Closes an aim window that the previous action may have left open, since wasStartAim has just
    // been cleared and would no longer close it.
    if (PlayerAimController* aim = playerAimController.get()) {
        aim->StopAim();
        aim->ResetAim();
    }
    aimIndex = 0;
    flipTimes = &a->GetFlipTimes();
    flipIndex = 0;
    if (a->GetEnemiesCount() > 0) MaybeVoice(ClipName::Voice_Enemys);
}

// Starts the part of the action that moves the hero or reloads his gun. It is called either
// straight from PlayCurrentAction or later from the clock.
void PlayerController::PlayCurrentMovementAction() {
    ActionTrigger* a = currentAction.get();
    if (!a) return;
    PlayerMovement* m = playerMovement.get();
    switch (a->actionType) {
        case ActionType::Move:
            if (m) PlayRun(m->StartMove(true, a->modifyMoveSpeedWhenPlayAction ? a->moveSpeedWhenPlayAction : kActionRunSpeed));
            break;
        case ActionType::Tracking:
            if (m) m->PlayAction(a->GetDestinationPositions(), a->moveTrackingSpeed);
            break;
        case ActionType::Force:
            if (m) m->PlayAction(a->force);
            break;
        case ActionType::Reload:
            // The reload animation goes to the arms' track only, so the run set by
            // PlayCurrentAction goes on underneath. It does not loop.
            if (PlayerAnimController* anim = playerAnimController.get()) anim->PlayAnim(AnimName::n1_changebullets, 1, false);
            if (PlayerFire* f = playerFire.get()) f->Reload();
            NotifyReload();
            break;
        case ActionType::None:
        case ActionType::ForceTime:
            break;
    }
    // Set for types without a movement too, so that a delayed action passes through here once and
    // not on each later tick.
    wasPlayMovementAction = true;
}

void PlayerController::OnMovingDone() {
    ActionTrigger* a = currentAction.get();
    if (!a) {
        engine::Log::Info("currentAction == null");
        return;
    }
    // An action that ends by duration ignores the end of its movement; the clock finishes it
    // instead.
    if (!a->durationDone) OnActionDone();
}

// Ends the current action and picks what follows. The local pointer stays usable throughout,
// because StopCurrentAction does not clear currentAction.
void PlayerController::OnActionDone() {
    ActionTrigger* a = currentAction.get();
    if (a) {
        if (PlayerAnimController* anim = playerAnimController.get()) anim->FlipAnim(a->isFlipWhenActionDone);
    }
    StopCurrentAction();
    if (PlayerMovement* m = playerMovement.get()) {
        m->StopMoving();
        m->StopAction();
    }
    if (!a) return;
    if (a->stopSlowMotionWhenDone) {
        if (SlowMotion* slow = SlowMotion::instance.get()) slow->StopSlowMotion();
    }
    if (!isAlive) return;
    // After the boss, a hostage or the level is done, no further action may start, so the chain
    // stops in idle.
    if (wasKillHostage || wasKillBoss || wasCompleted) {
        PlayIdle();
        return;
    }
    if (a->doNextActionWhenDone) {
        // The next action may be null. PlayCurrentAction then returns at once, and the hero stays
        // where the stop above left him.
        currentAction = a->GetNextActionTrigger();
        if (ActionTrigger* next = currentAction.get()) next->DoActionImmediately();
        PlayCurrentAction();
        return;
    }
    // Without this flag the hero stays stopped. In both cases the finished action remains
    // currentAction, so OnActionTrigger still weighs the next point against its permissions.
    if (a->startMovingWhenActionDone) {
        if (PlayerMovement* m = playerMovement.get())
            PlayRun(m->StartMove(a->modifyMoveSpeedWhenActionDone, a->moveSpeedWhenActionDone));
    }
}

// Steps the lists of the current action against its clock time t. Each list keeps its own index,
// so they advance independently of one another.
void PlayerController::OnCurrentActionTimeUpdate(float t) {
    ActionTrigger* a = currentAction.get();
    if (!isAlive || !a) return;

    // With delayDoActionTime 0.5, a tick at 0.48 does nothing and one at 0.51 starts the movement;
    // wasPlayMovementAction keeps later ticks from starting it again.
    if (a->delayDoAction && !wasPlayMovementAction && t >= a->delayDoActionTime) PlayCurrentMovementAction();

    if (isForceTime) {
        // An index outside the list means there are no forces left, and dropping the flag spares
        // later ticks the check.
        if (!Timeline::IsInside(forceTimes, forceTimeIndex)) {
            isForceTime = false;
        } else if (const ForceTime* r = Timeline::StepPoint(forceTimes, forceTimeIndex, t)) {
            if (PlayerMovement* m = playerMovement.get()) m->PlayAction(r->force);
        }
    }

    // Uses the same index and completion count as OnAnimComplete, so animations can be advanced by
    // time here or by finished loops there.
    if (const AnimTime* r = Timeline::StepAnim(animTimes, animIndex, animCompleteCount, t)) {
        if (PlayerAnimController* anim = playerAnimController.get()) anim->PlayAnim(*r);
    }

    if (!wasKillHostage && Timeline::IsInside(slowMotionTimes, slowMotionIndex)) {
        // The entry is fetched before StepWindow receives the index, so Opened starts the very
        // entry that was judged. The last argument tells the step whether the action's enemies are
        // all dead; the aim windows below do not pass it.
        const SlowMotionTime& r = (*slowMotionTimes)[static_cast<size_t>(slowMotionIndex)];
        const auto step = Timeline::StepWindow(slowMotionTimes, slowMotionIndex, wasStartSlowMotion, t,
                                               wasKillAllEnemiesInAction);
        if (SlowMotion* slow = SlowMotion::instance.get()) {
            if (step == Timeline::WindowStep::Opened) slow->StartSlowMotion(&r);
            if (step == Timeline::WindowStep::Closed) slow->StopSlowMotion();
        }
    }

    // Aiming also stops for a killed boss, while slow motion is held back only by a killed
    // hostage.
    if (!wasKillHostage && !wasKillBoss && Timeline::IsInside(aimTimes, aimIndex)) {
        const AimTime& r = (*aimTimes)[static_cast<size_t>(aimIndex)];
        const auto step = Timeline::StepWindow(aimTimes, aimIndex, wasStartAim, t);
        if (PlayerAimController* aim = playerAimController.get()) {
            if (step == Timeline::WindowStep::Opened) aim->StartAim(&r);
            if (step == Timeline::WindowStep::Closed) aim->StopAim();
        }
    }

    if (const FlipTime* r = Timeline::StepPoint(flipTimes, flipIndex, t)) {
        if (PlayerAnimController* anim = playerAnimController.get()) anim->FlipAnim(r->isFlip);
    }

    if (a->isTutorial && t >= a->tutorialTime && !wasKillAllEnemiesInAction && !wasKillHostage) {
        // Cleared before the call so that the tutorial runs once. The flag lives on the action
        // point itself, so playing the same point again does not bring it back.
        a->isTutorial = false;
        a->DoTutorial();
    }

    // A step above may have replaced the action, for instance when a movement ends at once and
    // OnMovingDone runs. Then t belongs to the old action and must not end the new one. With
    // actionDuration 2, a tick at 2.01 ends it.
    if (currentAction.get() == a && a->durationDone && t >= a->actionDuration) OnActionDone();
}

void PlayerController::OnAnimComplete(const std::string& animName) {
    // The shoot animation plays on the arms' track over the body's own, so its loops must not
    // count towards the body's timeline.
    if (!currentAction || animName == "shoot") return;
    if (PlayerWeapon* w = playerWeapon.get()) w->UpdateSprite();
    if (const AnimTime* r = Timeline::OnAnimComplete(animTimes, animIndex, animCompleteCount, animName)) {
        if (PlayerAnimController* anim = playerAnimController.get()) anim->PlayAnim(*r);
    }
}

void PlayerController::OnKillAllEnemiesInAction(ActionTrigger* trigger) {
    // Only the current action counts; a report from an earlier point must not end this one's slow
    // motion.
    if (!trigger || trigger != currentAction.get()) return;
    if (PlayerAimController* aim = playerAimController.get()) aim->StopDrawAimLine();
    if (SlowMotion* slow = SlowMotion::instance.get()) slow->StopSlowMotion();
    // Also holds back a tutorial that has not been shown yet. StopCurrentAction clears it for the
    // next action.
    wasKillAllEnemiesInAction = true;
}

bool PlayerController::OnCheckPointTrigger(CheckpointTrigger* checkpoint) {
    if (GameplayController* g = GameplayController::instance.get()) g->OnTrigger_Checkpoint(checkpoint);
    MaybeVoice(ClipName::Voice_InPos);
    return true;
}

// ===================================================================== shooting results

void PlayerController::OnKill_Enemy(bool ishead) {
    // A headshot has its own reaction in OnHeadShootEnemy, so the voice line is left to other
    // hits.
    if (!ishead) MaybeVoice(ClipName::Voice_EnemyDown);
}

void PlayerController::OnHeadShootEnemy() {
    if (DailyMissionManager* missions = DailyMissionManager::instance.get())
        missions->OnIncreaseCurrentAmountDailyMission(DailyMissionType::Headshot, 1);
    if (PlayerEffectController* e = playerEffectController.get()) e->OnHeadShootEnemy();
}

void PlayerController::OnKill_Boss() {
    // Set before anything else, so that an action ending from here on goes to idle and new points
    // are refused.
    wasKillBoss = true;
    ActionTrigger* a = currentAction.get();
    // A Move that ends by arriving is cut short, as the hero would otherwise run on. Other types,
    // and a Move with a duration, are left to finish.
    if (a && a->actionType == ActionType::Move && !a->durationDone) {
        if (ActionTimeController* clock = actionTimeController.get()) clock->StopAction();
        if (PlayerMovement* m = playerMovement.get()) m->StopMoving();
        PlayIdle();
    }
    if (a) a->OnKill_Boss();
    if (PlayerAimController* aim = playerAimController.get()) aim->StopAim();
    EndGame(true);
}

void PlayerController::OnKill_Hostage() {
    // Closes the way to new actions and makes the clock handler skip slow motion and aim windows.
    wasKillHostage = true;
    ActionTrigger* a = currentAction.get();
    if (a && a->actionType == ActionType::Move && !a->durationDone) {
        if (PlayerMovement* m = playerMovement.get()) m->StopMoving();
        PlayIdle();
    }
    if (PlayerAimController* aim = playerAimController.get()) aim->StopAim();
    MaybeVoice(ClipName::Voice_HitAssist);
    EndGame(false);
}

void PlayerController::KillPlayer(Vector2 pos, Vector2 velocity, bool isHead) {
    const GameManager* boot = GameManager::instance.get();
    // A test level makes the hero immortal, and a second bullet on a dead hero changes nothing.
    if ((boot && boot->isTestLevel) || !isAlive) return;
    // Falls before the stops below, so that an OnActionDone raised by them cannot start a next
    // action.
    isAlive = false;
    // The action has to hear of the death while currentAction still points to it.
    if (ActionTrigger* a = currentAction.get()) a->OnKill_Player();
    StopCurrentAction();
    currentAction = nullptr;
    if (PlayerAimController* aim = playerAimController.get()) aim->StopAim();
    if (PlayerMovement* m = playerMovement.get()) {
        m->StopMoving();
        m->StopAction();
    }

    const Vector2 dir = Normalized(velocity);
    if (EffectManager* effects = EffectManager::instance.get()) {
        if (EffectBlood* blood = effects->GetEffectBlood()) {
            blood->Setup(engine::Vector3(pos), engine::Vector3(dir));
            blood->DoEffect();
        }
    }
    // The push depends on the bullet's direction, not its speed: velocity (3, 4) with
    // deadGainVelocity 2 gives an impulse of (1.2, 1.6). A zero velocity gives no push.
    if (engine::RigidBody2D* body = rigi.get()) body->AddForce(dir * deadGainVelocity, engine::ForceMode2D::Impulse);

    PlayerAnimController* anim = playerAnimController.get();
    const bool flip = anim && anim->isFlip;
    // True when the bullet flies against the way the hero faces: to the right while he is flipped
    // left, or to the left while he faces right. An x of exactly 0 counts as leftward.
    const bool facingShot = (velocity.x > 0 && flip) || (velocity.x <= 0 && !flip);
    auto play = [anim](AnimName name) {
        if (anim) anim->PlayAnim(name, 1, false);
    };
    auto queue = [anim](AnimName name) {
        if (anim) anim->AddAnim(name, 1, false);
    };
    const AnimName front = isHead ? AnimName::n5_die_frontface : AnimName::n2_die_intheair_front;
    // A shot from above picks one of two falls at random, and keeps it in colliderAnim so that the
    // first collision plays the same one again.
    if (velocity.y < 0) {
        colliderAnim = engine::Random::value() >= 0.5f ? AnimName::n6_die_up2 : AnimName::n2_die_up;
        play(colliderAnim);
    } else if (dir.y >= 0.25f) {
        // A steep upward shot throws him: (3, 4) has dir.y 0.8. The airborne animation plays now,
        // and colliderAnim waits for OnCollisionEnter2D.
        play(facingShot ? front : AnimName::n2_die_intheair_back);
        colliderAnim = facingShot ? AnimName::n9_die_frontface2 : AnimName::n4_die_back4;
    } else {
        // A flat shot, such as (10, 1) with dir.y about 0.1, plays its fall and queues the lying
        // pose behind it. The flag is set already so that a collision does not interrupt the pair.
        wasPlayDieAnimWhenCollision = true;
        play(facingShot ? front : AnimName::n4_die_back2);
        queue(facingShot ? AnimName::n9_die_frontface2 : AnimName::n4_die_back4);
    }

    if (TestSound() && engine::Random::value() >= 0.75f) {
        AudioManager::PlayHandle(ClipName::Voice_ImHit, 1);
    } else if (PlayerEffectController* e = playerEffectController.get()) {
        e->Die();
    }
    EndGame(false);
}

void PlayerController::OnCollisionEnter2D(const engine::Collision2D&) {
    // Contacts matter only after death. Each one stops the body, but only the first may play
    // colliderAnim, or every bounce would restart the fall.
    if (isAlive) return;
    if (engine::RigidBody2D* body = rigi.get()) body->SetVelocity({0, 0});
    if (wasPlayDieAnimWhenCollision) return;
    wasPlayDieAnimWhenCollision = true;
    if (PlayerAnimController* anim = playerAnimController.get()) anim->PlayAnim(colliderAnim, 1, false);
}

// ===================================================================== fire, skin and weapon

void PlayerController::OnFire(int ammoLeft, int ammoTotal) { NotifyFire(ammoLeft, ammoTotal); }

int PlayerController::GetAmmoTotal() const { return playerFire ? playerFire->ammoTotal : 0; }
int PlayerController::GetAmmoLeft() const { return playerFire ? playerFire->ammoLeft : 0; }

void PlayerController::OnChangeSkin() {
    const SkinDataHolder* skins = SkinDataHolder::Instance.get();
    const int current = WeaponPref::CurrentSkin();
    // A negative saved skin is as wrong as one past the list: both would read outside it.
    if (!skins || current >= skins->GetSkinCount() || current < 0) {
        engine::Log::Error(
            "(SkinDataHolder.Instance.iconSkinList == null || SkinDataHolder.Instance.iconSkinList.Count <= "
            "WeaponPref.CurrentSkin())");
        WeaponPref::SetCurrentSkin(0);
    }
    // Read again because the check above may have replaced the saved index with 0. The second
    // check is still needed: with no holder or an empty list, 0 is outside too.
    const int skin = WeaponPref::CurrentSkin();
    if (!skins || skin >= skins->GetSkinCount()) return;
    if (PlayerAnimController* anim = playerAnimController.get())
        anim->ChangeSkin(skins->iconSkinList[static_cast<size_t>(skin)].animSkin);
}

void PlayerController::OnChangeWeapon() {
    const WeaponDataHolder* catalogue = WeaponDataHolder::instance.get();
    if (!catalogue) return;
    levelWeapon = WeaponPref::GetCurrentLevelWeapon();
    weaponIndex = WeaponPref::GetCurrentWeapon();
    const WeaponInfo* info = catalogue->GetWeapon(static_cast<LevelWeapon>(levelWeapon), weaponIndex);
    if (!info) {
        // A saved choice outside the catalogue (the catalogue logged which): the first pistol, rather
        // than a hero without a weapon.
        levelWeapon = static_cast<int>(LevelWeapon::Pistols);
        weaponIndex = 0;
        info = catalogue->GetWeapon(LevelWeapon::Pistols, 0);
        if (!info) return;
    }
    // Kept as a copy, so GetWeaponInfo does not depend on the catalogue. A fallback to the first
    // pistol lives only in these fields; the saved choice is not rewritten.
    weaponInfo = *info;
    if (PlayerWeapon* w = playerWeapon.get()) w->ChangeWeapon(levelWeapon, weaponIndex, weaponInfo.attachmentName);
    if (PlayerFire* f = playerFire.get()) f->Setup(weaponInfo);
}

void PlayerController::NotifyFire(int ammoLeft, int ammoTotal) {
    // The hero can fire without a panel on screen; the count is then simply not shown.
    if (UIPlayPanel* hud = UIPlayPanel::instance.get()) hud->OnFire(ammoLeft, ammoTotal);
}

void PlayerController::NotifyReload() {
    if (UIPlayPanel* hud = UIPlayPanel::instance.get()) hud->OnReload();
}
