/*
 * Gathers the enemies and hostages found under two parent objects, wakes the enemies when the
 * hero's action starts, and follows their deaths until the group is wiped out. OnStart has to run
 * first, because the other methods walk the lists it fills. An action starts by contact or by a
 * direct call, and both paths go through WakeGroup and then ReportClearedOnArrival. The kill
 * counter, the list size and the isAlive flags decide together when the hero is told that the
 * group is gone.
 */
#include "game/levelflow/ActionTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/Tutorial.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/HostageController.h"
#include "game/player/PlayerController.h"

void ActionTrigger::OnStart() {
    trans = &transform();

    enemies.clear();
    if (enemiesParent)
        for (engine::Transform* child : enemiesParent->children()) {
            auto* enemy = child->gameObject().GetComponent<EnemyController>();
            // Switched-off children stay out of the list and so out of GetEnemiesCount: with three
            // children and one of them off, two kills are enough.
            if (!enemy || !child->gameObject().activeSelf()) continue;
            enemy->OnStart(this);
            enemies.emplace_back(enemy);
        }
    enemyKilleds = 0;

    hostages.clear();
    if (hostagesParent)
        for (engine::Transform* child : hostagesParent->children())
            if (auto* hostage = child->gameObject().GetComponent<HostageController>()) {
                hostage->OnStart();
                hostages.emplace_back(hostage);
            }

    if (isTutorial && tutorial) tutorial->OnStart(this);
    wasKillAllEnemys = false;
}

bool ActionTrigger::IsAnyEnemyAlive() const {
    // An empty weak handle counts as dead, so a destroyed enemy can't hold the action open.
    for (const engine::Weak<EnemyController>& enemy : enemies)
        if (enemy && enemy->isAlive) return true;
    return false;
}

bool ActionTrigger::WakeGroup() {
    if (isBoss && boss) {
        // Tested before the loop, so a dead boss leaves his group asleep too.
        if (!boss->isAlive) return false;
        for (const engine::Weak<EnemyController>& enemy : enemies)
            if (enemy) enemy->ActionActive();
        boss->BossActive(bossTriggerIndex);
    } else {
        for (const engine::Weak<EnemyController>& enemy : enemies)
            if (enemy) enemy->ActionActive();
    }
    return true;
}

void ActionTrigger::ReportClearedOnArrival() {
    // The flag is set only by OnKill_Enemy, so a group that was empty from the start is not
    // reported as cleared.
    if (wasKillAllEnemys && enemyKilleds >= GetEnemiesCount() && !IsAnyEnemyAlive() && PlayerController::instance)
        PlayerController::instance->OnKillAllEnemiesInAction(this);
}

void ActionTrigger::OnTriggerEnter2D(engine::Collider2D& other) {
    if (!other.gameObject().CompareTag("Player")) return;
    PlayerController* hero = PlayerController::instance;
    if (!hero) return;
    // A boss action is offered to the hero only while its boss lives.
    if (isBoss && boss && !boss->isAlive) return;
    // The hero may turn the action down, and then nobody is woken.
    if (!hero->OnActionTrigger(this)) return;
    WakeGroup();
    ReportClearedOnArrival();
}

void ActionTrigger::DoActionImmediately() {
    if (!WakeGroup()) return;
    ReportClearedOnArrival();
}

void ActionTrigger::Deactive() {
    // The first call switches this object off, so a second one returns here and doesn't credit the
    // same enemies twice.
    if (!gameObject().activeSelf()) return;
    for (const engine::Weak<EnemyController>& enemy : enemies) {
        if (!enemy) continue;
        enemy->Deactive();
        if (GameplayController::instance) GameplayController::instance->OnKill_Enemy();
    }
    for (const engine::Weak<HostageController>& hostage : hostages)
        if (hostage) hostage->Deactive();
    // Nothing left of the checkpoint may start an action again.
    gameObject().SetActive(false);
}

void ActionTrigger::OnKill_Enemy() {
    ++enemyKilleds;
    // In a group of three, the first two deaths return here; the third goes on only if no listed
    // enemy is still alive.
    if (enemyKilleds < GetEnemiesCount() || IsAnyEnemyAlive()) return;
    wasKillAllEnemys = true;
    if (PlayerController::instance) PlayerController::instance->OnKillAllEnemiesInAction(this);
}

void ActionTrigger::OnKill_Player() {
    for (const engine::Weak<EnemyController>& enemy : enemies)
        if (enemy) enemy->OnKill_Player();
    if (isBoss && boss) boss->OnKill_Player();
}

void ActionTrigger::DoTutorial() {
    if (tutorial) tutorial->ActiveTutorial();
}

float ActionTrigger::GetPosX() const { return transform().position().x; }
