#pragma once
// Builds the opponents and props of a main-mode level with every component and default field; the
// level builder then sets the authored fields (timelines, health, radius, ...).
//
// Object trees (names are fixed; tests and tools find parts by them):
//   enemy / boss  RigidBody2D (dynamic, rotation frozen), solid body box; EnemyController & co.
//     "Body", "Head"       trigger boxes tagged "Enemy" with an EnemyCollider (Head: isHead)
//     "Figure"             SkeletonAnimation (enemy.json / boss.json), mirrored by its x scale
//     "AimCenter", "Crosshair", "GunTip"   aim centre, aim-bone target, muzzle (right axis = shot)
//     "ShootL", "ShootR"   muzzle flashes
//   hostage       RigidBody2D, solid body box; HostageController, HostageAnimController
//     "Body", "Head"       trigger boxes tagged "Hostage" with a HostageCollider; "Figure"; "Chat"
//   tank          static trigger circle tagged "Explose" with an ExploseObstance
//   weight        "Weight" root: "Lock" (kinematic body, trigger tagged "DumbbellLock", DumbbellLock,
//                 "LockDown"), "Dumbbell" (dynamic body, trigger box, Dumbbell, hung by a DistanceJoint2D)
//   balloon       "Balloon" child of the enemy: dynamic body without gravity pulling up, trigger circle
//                 tagged "Balloon", EnemyBalloon, DistanceJoint2D to the enemy's body
#include <filesystem>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class RigidBody2D;
class Scene;
class SkeletonAnimation;
class Transform;
}  // namespace engine
class EnemyController;
class EnemyBalloon;
class HostageController;
class ExploseObstance;
class DumbbellLock;

namespace OpponentPrefabs {

// Physics layers: bullets fly through the solid bodies of characters (hero, enemies, hostages) and
// meet only their trigger hit boxes, which stay on the default layer. SetupLayers names the layers
// and sets the collision matrix; the game scene calls it once.
inline constexpr int kBulletLayer = 8;     // "Bullet"
inline constexpr int kCharacterLayer = 9;  // "Character": the solid bodies of characters
void SetupLayers();

// The bullet's body and look. The launch impulse is 2, so the mass sets its speed (0.1: 20 units/s).
struct BulletSettings {
    float mass = 0.1f;
    float radius = 0.05f;
    float bounciness = 1;  // off metal
    float trailTime = 0.08f;
    float trailWidth = 0.06f;
};

// The pooled bullet: a light dynamic body in bullet mode without gravity, a small solid circle and a
// trail; made inactive.
engine::GameObject* CreateBullet(engine::Scene& scene, engine::Transform* parent, const BulletSettings& settings = {});

// Positions are local to `parent`. Props take their art from `dataDir`/art/props.json (none when empty). Skeletons are read from `dataDir`/skeletons. The figures face
// right; isFlip mirrors them to face left.
EnemyController* CreateEnemy(engine::Scene& scene, engine::Transform* parent, engine::Vector2 position,
                             const std::filesystem::path& dataDir, bool isFlip = false);
EnemyController* CreateBoss(engine::Scene& scene, engine::Transform* parent, engine::Vector2 position,
                            const std::filesystem::path& dataDir, bool isFlip = false);
HostageController* CreateHostage(engine::Scene& scene, engine::Transform* parent, engine::Vector2 position,
                                 const std::filesystem::path& dataDir, bool isFlip = false);
// `size` is the tank body's radius; `targetLayers` empty reaches every layer.
ExploseObstance* CreateTank(engine::Scene& scene, engine::Transform* parent, engine::Vector2 position, float radius,
                            float size, const std::vector<int>& targetLayers = {}, const std::filesystem::path& dataDir = {});
// The weight hangs `jointDistance` below its lock at `position + lockPosition`.
DumbbellLock* CreateWeight(engine::Scene& scene, engine::Transform* parent, engine::Vector2 position,
                           engine::Vector2 size, engine::Vector2 lockPosition, float jointDistance,
                           const std::filesystem::path& dataDir = {});
// A balloon at `offset` above the enemy, holding it up; the enemy's start plays the hanging pose.
EnemyBalloon* CreateBalloon(engine::Scene& scene, EnemyController& enemy, engine::Vector2 offset, float radius,
                            const std::filesystem::path& dataDir = {});

// The parts of a standing figure, for modes that put their own components on them: the root with
// its solid body on the characters' layer, the skeleton "Figure" and the trigger hit boxes "Body"
// and "Head" tagged `tag` (their hit-box components are the caller's).
struct FigureParts {
    engine::GameObject* root = nullptr;
    engine::SkeletonAnimation* figure = nullptr;
    engine::RigidBody2D* body = nullptr;
    engine::GameObject* hitBody = nullptr;
    engine::GameObject* hitHead = nullptr;
    float scale = 1;  // how much taller than an ordinary figure the skeleton stands
};
FigureParts CreateFigure(engine::Scene& scene, engine::Transform* parent, engine::Vector2 position,
                         const std::filesystem::path& skeletonFile, const char* name, const char* tag, bool isFlip);
// The speech bubble over a hostage's head ("Chat").
engine::GameObject* CreateChat(engine::Scene& scene, engine::GameObject& hostage, bool isFlip);

}  // namespace OpponentPrefabs
