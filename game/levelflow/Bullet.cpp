/*
 * Launches a pooled projectile and turns its contacts into damage, effects or the end of its
 * flight. Setup comes before Active, which takes the launch direction from the rotation Setup
 * wrote. Trigger and collision callbacks both lead to OnContact, which picks one of two sets of
 * tag rules by the game mode. Each set deals with solid colliders first and returns, so the
 * remaining tags count only on triggers. A hit list for each mode keeps an enemy from being
 * damaged twice by one shot, and Update ends a flight that nothing else has ended.
 */
#include "game/levelflow/Bullet.h"

#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/TrailRenderer.h"
#include "game/challenge/EnemyCollider.h"
#include "game/challenge/EnemyController.h"
#include "game/challenge/HostageCollider.h"
#include "game/challenge/PlayerController.h"
#include "game/challenge/RockCollider.h"
#include "game/core/GameController.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyBalloon.h"
#include "game/opponents/EnemyCollider.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/ExploseObstance.h"
#include "game/opponents/HostageCollider.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/EffectHitRock.h"
#include "game/presentation/EffectInteracting.h"
#include "game/presentation/EffectManager.h"

namespace {
// Without a game controller (a bare test scene) the main mode's rules apply.
bool IsMainMode() {
    const GameController* controller = GameController::instance;
    return !controller || controller->gameMode == GameMode::Korvane;
}
constexpr size_t kHitListCapacity = 8;  // enemies one bullet may cross without allocating
constexpr int kMetalBounces = 6;        // a challenge bullet is taken out at this contact with metal
constexpr float kRicochetVolume = 0.25f;
}  // namespace

// Looks the components up once for all later flights and ends with the object switched off, so the
// bullet waits idle until Active.
void Bullet::OnCreate() {
    ++createCount;
    trans = &transform();
    rigi = GetComponent<engine::RigidBody2D>();
    trail = GetComponentInChildren<engine::TrailRenderer>(true);
    enemyControllers_Korvane.clear();
    enemyControllers_Korvane.reserve(kHitListCapacity);
    enemyControllers_Ricolet.clear();
    enemyControllers_Ricolet.reserve(kHitListCapacity);
    Deactive();
}

void Bullet::Setup(engine::Vector3 pos, engine::Vector3 dir, bool isPlayer, int damageDealt,
                   EnemyController* enemyController) {
    if (!trans) trans = &transform();
    trans->SetLocalPosition(pos);
    // Only x and y of the direction are used. Active reads this axis back as the direction of the
    // impulse.
    trans->SetRight({dir.x, dir.y});
    enemyController_Korvane = enemyController;
    damage = damageDealt;
    isPlayerBullet = isPlayer;
    deactiveTimeCooldown = deactiveTime;
    relectCount = 0;
    // An enemy left in a list from the previous flight would take no damage from this one.
    // Clearing keeps the capacity reserved in OnCreate.
    enemyControllers_Korvane.clear();
    enemyControllers_Ricolet.clear();
}

void Bullet::Setup(engine::Vector3 pos, float rotation, bool isPlayer, EnemyController* enemyController) {
    if (!trans) trans = &transform();
    trans->SetLocalPosition(pos);
    trans->SetLocalRotation(rotation);
    enemyController_Korvane = enemyController;
    isPlayerBullet = isPlayer;
    deactiveTimeCooldown = deactiveTime;
}

void Bullet::Active() {
    gameObject().SetActive(true);
    const engine::Vector2 right = transform().right();
    if (engine::RigidBody2D* body = rigi.get()) {
        // A pooled body keeps nothing of its previous flight.
        body->SetVelocity({});
        body->SetAngularVelocity(0);
        // The velocity was zeroed just above, so this impulse alone sets the speed. With the
        // default force of 2 it is 2 in the main mode and 1 in the challenge mode.
        body->AddForce(right * (IsMainMode() ? force : force / 2), engine::ForceMode2D::Impulse);
    }
    // Setup has moved the bullet by now; without clearing, the trail could draw a streak from the
    // end of the last flight to the new start.
    if (engine::TrailRenderer* t = trail.get()) t->Clear();
}

void Bullet::Deactive() { gameObject().SetActive(false); }

bool Bullet::IsActive() const { return gameObject().activeInHierarchy(); }

// Callers run this before Deactive, so position and velocity are read while the bullet is still
// active. With no effect to be had it does nothing, and the caller carries on.
void Bullet::DoEffectInteracting() {
    EffectManager* effects = EffectManager::instance;
    EffectInteracting* effect = effects ? effects->GetEffectInteracting() : nullptr;
    if (!effect) return;
    const engine::Vector2 p = BodyPosition();
    effect->Setup(engine::Vector3{p.x, p.y, 0}, BodyVelocity());
    effect->DoEffect();
}

void Bullet::Update() {
    // The timer is tested before it is lowered, so the bullet goes out one update after reaching
    // zero: with a life of 5 and frames of 0.5, ten updates bring it to 0 and the eleventh
    // switches it off.
    if (deactiveTimeCooldown > 0) deactiveTimeCooldown -= engine::Time::deltaTime;
    else Deactive();
}

// Which rules apply is decided later by the collider's isTrigger, not by which of the two
// callbacks brought the contact.
void Bullet::OnTriggerEnter2D(engine::Collider2D& other) { OnContact(other); }

void Bullet::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (collision.collider) OnContact(*collision.collider);
}

void Bullet::OnContact(engine::Collider2D& other) {
    if (IsMainMode()) OnContact_Korvane(other);
    else OnContact_Ricolet(other);
}

void Bullet::OnContact_Korvane(engine::Collider2D& other) {
    engine::GameObject& go = other.gameObject();
    // A solid collider with another tag, even "Enemy", is ignored here and left to the physics
    // engine.
    if (!other.isTrigger()) {
        if (go.CompareTag("Ground")) {
            DoEffectInteracting();
            Deactive();
        } else if (go.CompareTag("Metal")) {
            // The physics material does the bounce; there is no limit on their number.
            DoEffectReflecting();
            AudioManager::PlayHandle(ClipName::HitMetal, 1);
        }
        return;
    }
    const engine::Vector2 p = BodyPosition();
    const engine::Vector3 pos{p.x, p.y, 0};
    if (go.CompareTag("Player")) {
        if (isPlayerBullet) return;
        // A collider tagged "Player" but without a PlayerCollider still kills; the hit just
        // doesn't count as one to the head.
        const PlayerCollider* hitBox = go.GetComponent<PlayerCollider>();
        if (PlayerController* hero = PlayerController::instance) hero->KillPlayer(p, BodyVelocity(), hitBox && hitBox->isHead);
    } else if (go.CompareTag("Enemy")) {
        // The bullet isn't switched off after this, so it can go on and hit further enemies.
        DamageEnemy(other);
    } else if (go.CompareTag("Hostage")) {
        if (HostageCollider* hitBox = go.GetComponent<HostageCollider>()) hitBox->TakeDamage(pos, BodyVelocity());
    } else if (go.CompareTag("Explose")) {
        HitTank(go);
    } else if (go.CompareTag("DeactiveZone")) {
        Deactive();
    } else if (go.CompareTag("Balloon")) {
        if (EnemyBalloon* balloon = go.GetComponent<EnemyBalloon>()) balloon->OnBulletHit();
    } else if (go.CompareTag("DumbbellLock")) {
        HitLock(go);
    }
}

void Bullet::OnContact_Ricolet(engine::Collider2D& other) {
    engine::GameObject& go = other.gameObject();
    const engine::Vector2 p = BodyPosition();
    const engine::Vector3 pos{p.x, p.y, 0};
    if (!other.isTrigger()) {
        if (go.CompareTag("Ground")) {
            DoEffectInteracting();
            Deactive();
        } else if (go.CompareTag("Metal")) {
            ++relectCount;
            // The counter is raised first, so contacts 1 to 5 only make a sound and the sixth,
            // where 6 < 6 fails, ends the flight.
            if (relectCount < kMetalBounces) {
                AudioManager::PlayHandle(ClipName::HitMetal, kRicochetVolume);
            } else {
                DoEffectInteracting();
                Deactive();
            }
        } else if (go.CompareTag("WoodBox")) {
            AudioManager::PlayHandle(ClipName::HitMetal, kRicochetVolume);
            // The box is destroyed but the bullet is not spent.
            if (WoodBoxCollider* box = go.GetComponent<WoodBoxCollider>()) box->DestroyBox();
        } else if (go.CompareTag("Rock")) {
            AudioManager::PlayHandle(ClipName::HitMetal, kRicochetVolume);
            if (auto* rock = go.GetComponent<Ricolet::RockCollider>()) {
                // The rock is given the axis the bullet faces, while the effect below gets the
                // velocity of its body. The two can differ once a bounce has changed the course.
                const engine::Vector2 right = transform().right();
                rock->TakeDamage(pos, {right.x, right.y, 0}, damage);
                if (EffectManager* effects = EffectManager::instance)
                    if (EffectHitRock* effect = effects->GetEffectHitRock()) {
                        effect->Setup(pos, BodyVelocity());
                        effect->DoEffect();
                    }
            }
        }
        return;
    }
    if (go.CompareTag("Player")) {
        if (isPlayerBullet) return;
        const PlayerCollider* hitBox = go.GetComponent<PlayerCollider>();
        if (auto* hero = Ricolet::PlayerController::instance.get()) hero->KillPlayer(p, BodyVelocity(), hitBox && hitBox->isHead);
    } else if (go.CompareTag("Enemy")) {
        auto* hitBox = go.GetComponent<Ricolet::EnemyCollider>();
        Ricolet::EnemyController* enemy = hitBox ? hitBox->GetEnemyController() : nullptr;
        if (!enemy) return;
        // Contacts are counted per enemy, not per hit box: if one enemy has several, the first box
        // touched settles the damage and the others return here. Unlike in DamageEnemy, who fired
        // the bullet plays no part.
        for (const Ricolet::EnemyController* hit : enemyControllers_Ricolet)
            if (hit == enemy) return;
        enemyControllers_Ricolet.push_back(enemy);
        hitBox->TakeDamage(pos, BodyVelocity(), damage);
    } else if (go.CompareTag("Hostage")) {
        if (auto* hitBox = go.GetComponent<Ricolet::HostageCollider>()) hitBox->TakeDamage(pos, BodyVelocity());
    } else if (go.CompareTag("Explose")) {
        HitTank(go);
    } else if (go.CompareTag("DeactiveZone")) {
        Deactive();
    } else if (go.CompareTag("DumbbellLock")) {
        HitLock(go);
    }
}

// Only the hero's bullets set a tank off; the bullet is spent in the blast.
void Bullet::HitTank(engine::GameObject& go) {
    ExploseObstance* tank = go.GetComponent<ExploseObstance>();
    if (!isPlayerBullet || !tank) return;
    tank->DoExplosion();
    DoEffectInteracting();
    Deactive();
}

// A weight's lock opens to the first bullet while it is locked, and takes that bullet.
void Bullet::HitLock(engine::GameObject& go) {
    DumbbellLock* lock = go.GetComponent<DumbbellLock>();
    // A lock that is already open lets later bullets fly on.
    if (!lock || !lock->isLook) return;
    lock->Unlock();
    DoEffectInteracting();
    Deactive();
}

void Bullet::DamageEnemy(engine::Collider2D& other) {
    EnemyCollider* hitBox = other.gameObject().GetComponent<EnemyCollider>();
    EnemyController* enemy = hitBox ? hitBox->GetEnemyController() : nullptr;
    if (!enemy) return;
    if (!isPlayerBullet) {
        // An enemy's bullet can hurt other enemies but not the one who fired it. Once the shooter
        // is gone the two can't be told apart, so the bullet then harms no enemy at all.
        EnemyController* shooter = enemyController_Korvane.get();
        if (!shooter || shooter == enemy) return;
    }
    for (const EnemyController* hit : enemyControllers_Korvane)
        if (hit == enemy) return;
    // Noted before the damage is dealt, so a further contact with the same enemy is refused
    // whatever TakeDamage leads to. The stored pointers are only compared, never followed, so an
    // entry may outlast its enemy.
    enemyControllers_Korvane.push_back(enemy);
    const engine::Vector2 p = BodyPosition();
    hitBox->TakeDamage({p.x, p.y, 0}, BodyVelocity(), damage);
}

// Prefers the physics body and falls back to the transform, so contacts still have a position when
// there is no body.
engine::Vector2 Bullet::BodyPosition() const {
    if (const engine::RigidBody2D* body = rigi.get()) return body->position();
    const engine::Vector3 p = transform().position();
    return {p.x, p.y};
}

engine::Vector2 Bullet::BodyVelocity() const {
    const engine::RigidBody2D* body = rigi.get();
    // Without a body the velocity is zero, so effects and damage calls get no direction from it.
    return body ? body->velocity() : engine::Vector2{};
}
