#pragma once
// The challenge hero: he stands at the level's spot with one magazine of his own weapon, turns and
// aims at the finger, fires on release (an automatic weapon also while held) and never reloads. The
// shot that empties the magazine tells the level controller, which gives the verdict.
//
// He is the main hero's object with three more components: this controller, the finger aim and the
// magazine fire. The figure, the guns and the sounds are the main hero's own (PlayerAnimController,
// PlayerWeapon, PlayerEffectController), so the equipped weapon and skin look and sound the same.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"
#include "game/economy/WeaponInfo.h"
#include "game/player/AnimName.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerEffectController.h"
#include "game/player/PlayerWeapon.h"

class PlayerController;
namespace engine {
class Camera;
class RigidBody2D;
class Transform;
}  // namespace engine

namespace Ricolet {

// The parts the challenge hero shares with the main hero.
using PlayerAnimController = ::PlayerAnimController;
using PlayerWeapon = ::PlayerWeapon;
using PlayerEffectController = ::PlayerEffectController;
using PlayerCollider = ::PlayerCollider;

class LevelMap;
class PlayerAimController;
class PlayerFire;

class PlayerController : public engine::Component, public engine::SingleInstance<PlayerController> {
public:
    engine::Weak<PlayerAnimController> playerAnimController;
    engine::Weak<PlayerAimController> playerAimController;
    engine::Weak<PlayerFire> playerFire;
    engine::Weak<PlayerWeapon> playerWeapon;
    engine::Weak<PlayerEffectController> playerEffectController;
    engine::Transform* trans = nullptr;
    engine::Weak<engine::RigidBody2D> rigi;
    engine::Weak<engine::Camera> mainCam;
    float deadGainVelocity = 2;
    engine::Vector3 playerPos{};
    engine::Vector3 currentMousePos{};
    bool isAlive = true;
    bool wasCompleted = false;
    bool wasPlayDieAnimWhenCollision = false;
    AnimName colliderAnim = AnimName::n2_die_up;
    int levelWeapon = 0, weaponIndex = 0;
    WeaponInfo weaponInfo;

    void Awake() override { ClaimInstance(engine::InstanceRule::Always); }

    void OnStart();
    void Setup(LevelMap* levelMap);
    void Clear();
    void Active();
    void Deactive();
    bool IsActive() const;
    void OnChangeSkin();
    void OnChangeWeapon();

    // The finger, from the level controller.
    void OnMouseButtonDown();
    void OnMouseButton();
    void OnMouseButtonUp();
    void StopAim();

    void OnFire(int ammoLeft, int ammoTotal);
    void NoAmmo() {}
    void OnHeadShootEnemy();
    void KillPlayer(engine::Vector2 position, engine::Vector2 velocity, bool isHead);
    void OnAnimComplete(const std::string& /*animName*/) {}

    int GetAmmoTotal() const;
    int GetAmmoLeft() const;
    engine::Transform* GetTrans() const { return &transform(); }
    const WeaponInfo& GetWeaponInfo() const { return weaponInfo; }

    void OnCollisionEnter2D(const engine::Collision2D& collision) override;

    // Adds the challenge components to the hero object made by the hero prefab.
    static void AddTo(engine::GameObject& hero);

private:
    ::PlayerController* MainHero() const;
    bool TouchPoint(engine::Vector3& out) const;
};

}  // namespace Ricolet
