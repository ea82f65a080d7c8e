/*
 * Runs a tank's blast, either directly through DoExplosion or after a countdown in Update that
 * DoDelayExplostion starts. The blast gathers the colliders in its circle and dispatches on their
 * tags: enemies and hostages get the centre and radius, and other tanks are only armed, so a chain
 * spreads over later updates instead of recursing. The tank plays its sound, shake and effect and
 * then switches itself off.
 */
#include "game/opponents/ExploseObstance.h"

#include "engine/physics/Collider2D.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "game/challenge/EnemyCollider.h"
#include "game/challenge/HostageCollider.h"
#include "game/core/DailyMission.h"
#include "game/economy/DailyMissionManager.h"
#include "game/opponents/EnemyCollider.h"
#include "game/opponents/HostageCollider.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/EffectExplosion.h"
#include "game/presentation/EffectManager.h"

void ExploseObstance::Awake() {
    trans = &transform();
    found_.reserve(16);
}

void ExploseObstance::Update() {
    if (!isDelayExplostion) return;
    // With the default 0.05 s and frames of 0.02 s the countdown runs 0.03, 0.01, -0.01, so the
    // third update fires.
    if (delayExplostionCooldown > 0) delayExplostionCooldown -= engine::Time::deltaTime;
    if (delayExplostionCooldown > 0) return;
    isDelayExplostion = false;
    DoExplosion();
}

// Arming a tank that is already armed restarts its countdown.
void ExploseObstance::DoDelayExplostion() {
    isDelayExplostion = true;
    delayExplostionCooldown = delayExplosionTime;
}

void ExploseObstance::DoExplosion() {
    // Covers a blast that comes before Awake has cached the transform.
    if (!trans) trans = &transform();
    // The daily mission counts the tanks of the main mode's levels.
    if (!chainReaction)
        if (DailyMissionManager* missions = DailyMissionManager::instance)
            missions->OnIncreaseCurrentAmountDailyMission(DailyMissionType::DestroyGas, 1);
    const engine::Vector3 p = trans->position();
    const engine::Vector2 centre{p.x, p.y};
    engine::Physics2D::OverlapCircleAll(centre, radius, targetMask, found_);
    // The hero is never reached. A figure met through both hit boxes reacts once, because the
    // second call finds it dead. Figures of either mode answer through their own hit boxes.
    for (engine::Collider2D* collider : found_) {
        engine::GameObject& go = collider->gameObject();
        if (go.CompareTag("Enemy")) {
            if (EnemyCollider* enemy = go.GetComponent<EnemyCollider>()) enemy->OnInteractedWithExplosion(centre, radius);
            else if (auto* challenge = go.GetComponent<Ricolet::EnemyCollider>())
                challenge->OnInteractedWithExplosion(centre, radius);
        } else if (go.CompareTag("Hostage")) {
            if (HostageCollider* hostage = go.GetComponent<HostageCollider>())
                hostage->OnInteractedWithExplosion(centre, radius);
            else if (auto* challenge = go.GetComponent<Ricolet::HostageCollider>())
                challenge->OnInteractedWithExplosion(centre, radius);
        } else if (chainReaction && go.CompareTag("Explose")) {
            // The tank is still active during the query and can find its own collider, hence the
            // test against itself.
            ExploseObstance* other = go.GetComponent<ExploseObstance>();
            if (other && other != this) other->DoDelayExplostion();
        }
    }
    // Drops the collider pointers but keeps the buffer for reuse.
    found_.clear();
    AudioManager::PlayHandle(ClipName::Explosion, 1);
    CameraShake::ShakeHandle(0.5f, 0.2f);
    if (EffectManager* effects = EffectManager::instance)
        if (EffectExplosion* effect = effects->GetEffectExplosion()) {
            effect->Setup(p);
            effect->DoEffect();
        }
    gameObject().SetActive(false);
}
