/*
 * Runs the challenge hero from level setup to death. AddTo equips the object, OnStart caches its
 * components and leaves it inactive, and Setup places and arms it for each level. Finger events
 * then go to the aim and the magazine fire, whose shots come back through OnFire to the play panel
 * and the level controller. KillPlayer picks the death animation, and the next collision finishes
 * it.
 */
#include "game/challenge/PlayerController.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Random.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "game/challenge/GameplayController.h"
#include "game/challenge/LevelMap.h"
#include "game/challenge/PlayerAimController.h"
#include "game/challenge/PlayerFire.h"
#include "game/core/GameManager.h"
#include "game/levelflow/ActionTimes.h"
#include "game/opponents/DeathRules.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerController.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/CameraManager.h"
#include "game/ui/UIPlayPanel.h"

namespace Ricolet {

namespace {
// The upward share of a bullet's flight above which the hero dies thrown into the air.
constexpr float kHeroSteepShot = 0.25f;

// A missing parent or child gives null, so the result can be handed on without checks at the call.
engine::GameObject* ChildOf(engine::GameObject* parent, int index) {
    if (!parent) return nullptr;
    engine::Transform* child = parent->transform().GetChild(index);
    return child ? &child->gameObject() : nullptr;
}

// Standing with the arms up, following the crosshair.
void PlayShootPose(PlayerAnimController* anim) {
    if (!anim) return;
    AnimTime pose;
    pose.animName = std::string(AnimNameText(AnimName::idle));
    pose.shootAnim = true;
    pose.loop = true;
    anim->PlayAnim(pose);
}
}  // namespace

// Has to run before OnStart, which looks up the aim and fire components added here. A child that
// is not found leaves its reference empty, and the aim code checks for that.
void PlayerController::AddTo(engine::GameObject& hero) {
    auto* aim = hero.AddComponent<PlayerAimController>();
    auto find = [&hero](const char* name) -> engine::GameObject* {
        engine::Transform* t = hero.transform().Find(name);
        return t ? &t->gameObject() : nullptr;
    };
    aim->aimTrans = find("AimCenter");
    aim->crosshairTrans = find("Crosshair");
    if (engine::GameObject* line = find("AimLine")) aim->aimLineRenderer = line->GetComponent<engine::LineRenderer>();
    // The dead zone and line length are taken from the main hero's aim, so both modes feel alike;
    // without that component the defaults 0.5 and 3 stand.
    if (const ::PlayerAimController* main = hero.GetComponent<::PlayerAimController>()) {
        aim->distanceAimCenter = main->distanceAimCenter;
        aim->linelength = main->linelength;
    }
    hero.AddComponent<PlayerFire>();
    hero.AddComponent<PlayerController>();
}

::PlayerController* PlayerController::MainHero() const { return GetComponent<::PlayerController>(); }

void PlayerController::OnStart() {
    playerAnimController = GetComponent<PlayerAnimController>();
    playerAimController = GetComponent<PlayerAimController>();
    playerFire = GetComponent<PlayerFire>();
    playerWeapon = GetComponent<PlayerWeapon>();
    playerEffectController = GetComponent<PlayerEffectController>();
    trans = &transform();
    rigi = GetComponent<engine::RigidBody2D>();
    if (CameraManager* cameras = CameraManager::instance.get()) mainCam = cameras->GetMainCamera();
    // The parts start only after all references are cached. The hero ends up inactive here and
    // first appears in Setup.
    if (PlayerAimController* aim = playerAimController.get()) aim->OnStart();
    if (PlayerFire* fire = playerFire.get()) fire->OnStart();
    if (PlayerWeapon* weapon = playerWeapon.get()) weapon->OnStart();
    isAlive = true;
    wasCompleted = wasPlayDieAnimWhenCollision = false;
    Deactive();
}

// Clear ends by deactivating the object, so Active has to follow it. Usable again for each level,
// since every flag that a death changes is set back.
void PlayerController::Setup(LevelMap* levelMap) {
    Clear();
    Active();
    // Drops the speed left from the last life, such as the push given by KillPlayer, before the
    // hero is moved.
    if (engine::RigidBody2D* body = rigi.get()) body->SetVelocity({});
    playerPos = levelMap ? levelMap->GetPlayerPos() : engine::Vector3{};
    transform().SetPosition(playerPos);
    OnChangeSkin();
    // Passes the weapon to PlayerFire::Setup, which loads it and clears the cooldown; this is what
    // arms the hero anew for the level.
    OnChangeWeapon();
    PlayShootPose(playerAnimController.get());
    isAlive = true;
    wasCompleted = wasPlayDieAnimWhenCollision = false;
}

void PlayerController::Clear() {
    isAlive = true;
    wasCompleted = wasPlayDieAnimWhenCollision = false;
    if (PlayerAnimController* anim = playerAnimController.get()) anim->Clear();
    if (PlayerAimController* aim = playerAimController.get()) aim->StopAim();
    if (PlayerFire* fire = playerFire.get()) fire->StopShooting();
    Deactive();
}

void PlayerController::Active() { gameObject().SetActive(true); }
void PlayerController::Deactive() { gameObject().SetActive(false); }
bool PlayerController::IsActive() const { return gameObject().activeInHierarchy(); }

// The saved skin and weapon are read by the main hero's own rules: one choice, both modes.
void PlayerController::OnChangeSkin() {
    if (::PlayerController* main = MainHero()) main->OnChangeSkin();
}

void PlayerController::OnChangeWeapon() {
    ::PlayerController* main = MainHero();
    // Without the main hero there is no weapon to read, so the previous weapon data and gun tip
    // stay in use.
    if (!main) return;
    main->OnChangeWeapon();
    levelWeapon = main->levelWeapon;
    weaponIndex = main->weaponIndex;
    weaponInfo = main->GetWeaponInfo();
    engine::GameObject* tip = nullptr;
    // The tip is the first child of the left weapon node, looked up again at each change and
    // shared by aim and fire. When it is null, the aim line starts at the shoulder instead.
    if (const PlayerWeapon* weapon = playerWeapon.get()) tip = ChildOf(weapon->lWeaponTrans.get(), 0);
    if (PlayerAimController* aim = playerAimController.get()) aim->gunTip = tip;
    if (PlayerFire* fire = playerFire.get()) {
        fire->gunTip = tip;
        fire->Setup(weaponInfo);
    }
}

// Gives false without a camera and leaves `out` untouched, so the callers skip the event and keep
// the last finger position.
bool PlayerController::TouchPoint(engine::Vector3& out) const {
    const engine::Camera* cam = mainCam.get();
    if (!cam) cam = engine::Camera::main();
    if (!cam) return false;
    const engine::Vector2 screen = engine::Input::mousePosition();
    const engine::Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The depth is the hero's own, not the camera's, which keeps the crosshair in his plane.
    out = {world.x, world.y, transform().position().z};
    return true;
}

void PlayerController::OnMouseButtonDown() {
    if (!TouchPoint(currentMousePos)) return;
    if (PlayerAimController* aim = playerAimController.get()) aim->Aiming(currentMousePos);
    // Only marks the trigger as held. An automatic weapon then shoots from PlayerFire::Update; any
    // other waits for the release.
    if (PlayerFire* fire = playerFire.get()) fire->isHoldFire = true;
}

void PlayerController::OnMouseButton() {
    if (!TouchPoint(currentMousePos)) return;
    if (PlayerAimController* aim = playerAimController.get()) aim->Aiming(currentMousePos);
}

void PlayerController::OnMouseButtonUp() {
    if (PlayerFire* fire = playerFire.get()) {
        // The release shot still obeys the cooldown, so an automatic weapon that fired a moment
        // ago does not get an extra bullet.
        fire->Fire();
        fire->isHoldFire = false;
    }
    if (PlayerAimController* aim = playerAimController.get()) aim->StopDrawAimLine();
}

// Lets go of the trigger without a shot, unlike OnMouseButtonUp.
void PlayerController::StopAim() {
    if (PlayerAimController* aim = playerAimController.get()) aim->StopDrawAimLine();
    if (PlayerFire* fire = playerFire.get()) fire->isHoldFire = false;
}

void PlayerController::OnFire(int ammoLeft, int ammoTotal) {
    if (UIPlayPanel* hud = UIPlayPanel::instance.get()) hud->OnFire(ammoLeft, ammoTotal);
    // Reported after the panel has been updated, so the last bullet is already gone from the
    // display when the level controller reacts.
    if (ammoLeft <= 0)
        if (GameplayController* flow = GameplayController::instance.get()) flow->OnPlayerEmptyAmmo();
}

void PlayerController::OnHeadShootEnemy() {
    if (PlayerEffectController* effects = playerEffectController.get()) effects->OnHeadShootEnemy();
}

// The first hit decides: isAlive falls at once, so further bullets add neither blood, push nor
// animation. It also lets OnCollisionEnter2D through.
void PlayerController::KillPlayer(engine::Vector2 position, engine::Vector2 velocity, bool isHead) {
    if (!isAlive) return;
    isAlive = false;
    DeathRules::Bleed({position.x, position.y, 0}, velocity, nullptr);
    if (engine::RigidBody2D* body = rigi.get())
        body->AddForce(velocity.normalized() * deadGainVelocity, engine::ForceMode2D::Impulse);
    PlayerAnimController* anim = playerAnimController.get();
    // A NaN velocity has no direction to choose a death by, so the animation is left alone; the
    // death sound below still plays.
    if (anim && !std::isnan(velocity.x)) {
        const DeathRules::ShotDeath death =
            DeathRules::ForShot(velocity, isHead, anim->isFlip, engine::Random::value(), kHeroSteepShot);
        anim->PlayAnim(death.anim, 1, false);
        if (death.then) anim->AddAnim(*death.then, 1, false);
        // Kept for the landing, when OnCollisionEnter2D plays it. A death that names none leaves
        // the earlier value in place.
        if (death.colliderAnim) colliderAnim = *death.colliderAnim;
        // Setting the flag in advance makes the landing count as already played, so the death
        // animation is not cut short on contact.
        if (death.skipLanding) wasPlayDieAnimWhenCollision = true;
    }
    const GameManager* boot = GameManager::instance.get();
    // With the test sound on, draws from 0.75 up, about one death in four, play this voice. The
    // others, and every death with it off, go to the effect controller.
    if (boot && boot->isTestSound && engine::Random::value() >= 0.75f) AudioManager::PlayHandle(ClipName::Voice_ImHit, 1);
    else if (PlayerEffectController* effects = playerEffectController.get()) effects->Die();
}

void PlayerController::OnCollisionEnter2D(const engine::Collision2D& /*collision*/) {
    // Contacts of the living hero mean nothing here. Once he is dead each new contact stops the
    // body, but only the first one starts the landing animation.
    if (isAlive) return;
    if (engine::RigidBody2D* body = rigi.get()) body->SetVelocity({});
    if (wasPlayDieAnimWhenCollision) return;
    wasPlayDieAnimWhenCollision = true;
    if (PlayerAnimController* anim = playerAnimController.get()) anim->PlayAnim(colliderAnim, 1, false);
}

int PlayerController::GetAmmoTotal() const { return playerFire ? playerFire->ammoTotal : 0; }
int PlayerController::GetAmmoLeft() const { return playerFire ? playerFire->ammoLeft : 0; }

}  // namespace Ricolet
