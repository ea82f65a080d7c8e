/*
 * Assembles enemies, the boss, hostages, tanks, hanging weights, balloons and the bullet as object
 * trees whose components are already wired to one another. Small helpers make single parts and the
 * public builders combine them. Where a figure's size is measured, its skeleton must be created
 * first, because the body, hit boxes and aim points all use that scale. The builders set only
 * pointers and fields; calling OnStart on the controllers is left to the caller. SetupLayers sets
 * up the collision matrix that the layers assigned here rely on.
 */
#include "game/opponents/OpponentPrefabs.h"

#include <algorithm>
#include <memory>
#include <string>
#include <tuple>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "game/levelflow/Bullet.h"
#include "game/opponents/Dumbbell.h"
#include "game/opponents/DumbbellLock.h"
#include "game/opponents/EnemyAimController.h"
#include "game/opponents/EnemyAnimController.h"
#include "game/opponents/EnemyBalloon.h"
#include "game/opponents/EnemyCollider.h"
#include "game/opponents/EnemyController.h"
#include "game/opponents/EnemyEffectController.h"
#include "game/opponents/EnemyFire.h"
#include "game/opponents/ExploseObstance.h"
#include "game/opponents/HostageAnimController.h"
#include "game/opponents/HostageCollider.h"
#include "game/opponents/HostageController.h"
#include "game/presentation/EffectLook.h"

namespace OpponentPrefabs {
namespace {

using engine::GameObject;
using engine::Vector2;

// Figures are about 1.8 tall with their feet at the origin; the hit boxes split at the neck.
constexpr Vector2 kBodySize{0.6f, 1.7f};
// The body box spans heights 0.05 to 1.35 and the head box 1.35 to 1.75, so they meet without
// overlapping. Changing one size or centre means adjusting the other.
constexpr Vector2 kHitBodySize{0.55f, 1.3f}, kHitBodyCenter{0, 0.7f};
constexpr Vector2 kHeadSize{0.4f, 0.4f}, kHeadCenter{0, 1.55f};
constexpr Vector2 kAimCenter{0, 1.3f};  // the shoulders
constexpr Vector2 kHand{0, 1.75f};      // a raised hand holds the balloon's string
constexpr int kPropsOrder = 10, kFiguresOrder = 20;

// The position is local to the parent, and z is set to 0.
GameObject* Child(engine::Scene& scene, const char* name, engine::Transform* parent, Vector2 at = {}) {
    GameObject* go = scene.CreateGameObject(name, parent);
    go->transform().SetLocalPosition({at.x, at.y, 0});
    return go;
}

// The centre is an offset from the object's origin, which for figures lies at the feet.
engine::BoxCollider2D* Box(GameObject& go, Vector2 size, Vector2 center, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider2D>(size);
    box->SetOffset(center);
    box->SetTrigger(trigger);
    return box;
}

// The solid body of a character: bullets fly through it and only its hit boxes count.
engine::RigidBody2D* CharacterBody(GameObject& go, float scale) {
    go.SetLayer(kCharacterLayer);
    auto* body = go.AddComponent<engine::RigidBody2D>(engine::RigidbodyType2D::Dynamic);
    // Keeps a figure upright when it is pushed or thrown; its falls are shown by animation, not by
    // turning the body.
    body->SetFreezeRotation(true);
    body->SetMass(1);
    // The centre is raised by half the scaled height so that the box's bottom stays at the feet:
    // at scale 1.2 it is 2.04 tall and centred at 1.02.
    Box(go, kBodySize * scale, {0, kBodySize.y * scale / 2}, false)->SetFriction(0.6f);
    return body;
}

// How much taller than an ordinary figure a skeleton stands, measured at its shoulders (the aim
// bone) in the set-up pose; the boss is drawn bigger.
float FigureScale(engine::SkeletonAnimation& figure) {
    engine::Skeleton& skeleton = figure.skeleton();
    // World positions are only valid after the transform update, and the set-up pose makes the
    // measurement independent of any animation.
    skeleton.SetToSetupPose();
    skeleton.UpdateWorldTransform();
    const engine::Bone* aim = skeleton.FindBone("aim");
    const float y = aim ? aim->worldPosition().y : 0;
    // Shoulders at 1.56 give 1.56 / 1.3 = 1.2. A missing bone, or one at 0.1 or lower, falls back
    // to 1, so the boxes never get a zero or negative size.
    return y > 0.1f ? y / kAimCenter.y : 1;
}

// Works for any component with an isHead field. The caller must still link the returned hit box to
// its controller.
template <class HitBox>
HitBox* HitBoxOf(engine::Scene& scene, GameObject& owner, const char* name, const char* tag, Vector2 size,
                 Vector2 center, bool isHead, float scale = 1) {
    GameObject* go = Child(scene, name, &owner.transform());
    go->tag = tag;
    // Size and centre are scaled together, so the boxes keep meeting at the neck on a bigger
    // figure. The object stays on the default layer, where bullets can meet it.
    Box(*go, size * scale, center * scale, true);
    auto* hitBox = go->AddComponent<HitBox>();
    hitBox->isHead = isHead;
    return hitBox;
}

// The skeleton sits on a child of its own, so mirroring it turns the drawing but leaves the hit
// boxes, aim points and body as they are. Anything else that depends on the facing has to be
// mirrored by hand.
engine::SkeletonAnimation* Figure(engine::Scene& scene, GameObject& owner, const std::filesystem::path& file,
                                  bool isFlip) {
    GameObject* go = Child(scene, "Figure", &owner.transform());
    go->transform().SetLocalScale({isFlip ? -1.f : 1.f, 1, 1});
    auto* figure = go->AddComponent<engine::SkeletonAnimation>(file);
    figure->sortingOrder = kFiguresOrder;
    return figure;
}

// Builds a one-particle flash that lasts 0.06 s and stays where it appears. The caller gets the
// particle system to trigger later, or null if the look built none.
engine::ParticleSystem* MuzzleFlash(engine::Scene& scene, const char* name, engine::Transform* parent) {
    EffectLook look;
    EffectLook::Layer flash;
    flash.name = "Flash";
    flash.maxParticles = 2;
    // Without this a flash would show as soon as the enemy is created.
    flash.playOnAwake = false;
    flash.burstCount = 1;
    flash.startLifetime = 0.06f;
    flash.startSpeed = 0;
    flash.startSize = 0.35f;
    flash.startColor = engine::Color(1.f, 0.95f, 0.75f);
    // Draws above the figures at 20 and the bullet trails at 21.
    flash.sortingOrder = kFiguresOrder + 2;
    look.layers.push_back(flash);
    GameObject* go = Child(scene, name, parent);
    const std::vector<engine::ParticleSystem*> systems = look.Build(*go, 0);
    return systems.empty() ? nullptr : systems.front();
}

// Art of the props from `dataDir`/art/props.json; a prop without art still works.
engine::SpriteRenderer* PropArt(engine::Scene& scene, engine::Transform* parent, const std::filesystem::path& dataDir,
                                std::string_view name, int order, float scale = 1) {
    // An empty directory, an unreadable library or an unknown name each ends in null with no
    // object made. The callers here ignore the result, so art stays optional.
    if (dataDir.empty()) return nullptr;
    std::shared_ptr<const engine::ShapeLibrary> library = engine::ShapeLibrary::Load(dataDir / "art" / "props.json");
    const std::vector<engine::VectorShape>* shapes = library ? library->Get(name) : nullptr;
    if (!shapes) return nullptr;
    GameObject* go = Child(scene, "Art", parent);
    // Only this child is scaled, so the art can be fitted without changing the prop's colliders.
    go->transform().SetLocalScale({scale, scale, 1});
    auto* sprite = go->AddComponent<engine::SpriteRenderer>();
    sprite->shapes = *shapes;
    sprite->sortingOrder = order;
    return sprite;
}

// Shared by enemies and the boss, which differ in name, skeleton file and the isBoss flags; the
// boss's larger boxes follow from its skeleton, not from a separate set of sizes.
EnemyController* MakeEnemy(engine::Scene& scene, engine::Transform* parent, Vector2 position,
                           const std::filesystem::path& dataDir, bool isFlip, bool isBoss) {
    GameObject* go = Child(scene, isBoss ? "Boss" : "Enemy", parent, position);
    engine::SkeletonAnimation* figure =
        Figure(scene, *go, dataDir / "skeletons" / (isBoss ? "boss.json" : "enemy.json"), isFlip);
    const float scale = FigureScale(*figure);
    auto* body = CharacterBody(*go, scale);
    auto* controller = go->AddComponent<EnemyController>();
    auto* anim = go->AddComponent<EnemyAnimController>();
    auto* aim = go->AddComponent<EnemyAimController>();
    auto* effects = go->AddComponent<EnemyEffectController>();
    auto* fire = go->AddComponent<EnemyFire>();
    // The components reach each other through these pointers, so a new component has to be linked
    // here on both sides where both use it.
    controller->isBoss = isBoss;
    controller->trans = &go->transform();
    controller->rigi = body;
    controller->enemyAnimController = anim;
    controller->enemyAimController = aim;
    controller->enemyEffectController = effects;
    controller->enemyFire = fire;

    // Both boxes report to the same controller, which also keeps their objects as the body and
    // head positions.
    auto* hitBody = HitBoxOf<EnemyCollider>(scene, *go, "Body", "Enemy", kHitBodySize, kHitBodyCenter, false, scale);
    auto* hitHead = HitBoxOf<EnemyCollider>(scene, *go, "Head", "Enemy", kHeadSize, kHeadCenter, true, scale);
    hitBody->enemyController = controller;
    hitHead->enemyController = controller;
    controller->bodyTrans = &hitBody->gameObject();
    controller->headTrans = &hitHead->gameObject();

    anim->anim = figure;
    anim->animTrans = &anim->anim->gameObject();
    anim->enemyController = controller;
    // Must agree with the mirrored scale given to the figure above.
    anim->isFlip = isFlip;

    aim->enemyAnimController = anim;
    // The aim centre moves up with the figure, to 1.56 at scale 1.2, while the half-unit reach of
    // the crosshair and gun tip below is not scaled. That reach changes sign with the facing
    // because these objects are not under the mirrored figure.
    const Vector2 shoulders = kAimCenter * scale;
    aim->aimTrans = Child(scene, "AimCenter", &go->transform(), shoulders);
    aim->crossHairTrans = Child(scene, "Crosshair", &go->transform(), {shoulders.x + (isFlip ? -0.5f : 0.5f), shoulders.y});
    GameObject* tip = Child(scene, "GunTip", &go->transform(), {isFlip ? -0.5f : 0.5f, shoulders.y});
    aim->gunTip = tip;

    effects->isBoss = isBoss;
    // Both flashes hang under the gun tip and so follow it as it moves and turns.
    effects->shootRParticle = MuzzleFlash(scene, "ShootR", &tip->transform());
    effects->shootLParticle = MuzzleFlash(scene, "ShootL", &tip->transform());

    fire->enemyController = controller;
    fire->enemyAimController = aim;
    fire->enemyAnimController = anim;
    fire->enemyEffectController = effects;
    fire->gunTip = tip;
    return controller;
}

}  // namespace

// Has to run before the layers have any effect on collisions: assigning a layer to an object does
// not by itself exclude a pair.
void SetupLayers() {
    engine::LayerMask::SetLayerName(kBulletLayer, "Bullet");
    engine::LayerMask::SetLayerName(kCharacterLayer, "Character");
    engine::Physics2D::IgnoreLayerCollision(kBulletLayer, kBulletLayer);
    engine::Physics2D::IgnoreLayerCollision(kBulletLayer, kCharacterLayer);
    // Characters pass through one another, and so does the falling weight, whose solid body uses
    // the same layer.
    engine::Physics2D::IgnoreLayerCollision(kCharacterLayer, kCharacterLayer);
}

GameObject* CreateBullet(engine::Scene& scene, engine::Transform* parent, const BulletSettings& settings) {
    GameObject* go = scene.CreateGameObject("Bullet", parent);
    go->SetLayer(kBulletLayer);
    auto* body = go->AddComponent<engine::RigidBody2D>(engine::RigidbodyType2D::Dynamic);
    // Bullet mode sweeps the body between steps. At 20 units a second a step of 0.02 s would move
    // it 0.4 units, four times its 0.1 diameter, and it could skip a thin wall.
    body->SetBullet(true);
    // No gravity keeps the path between bounces straight.
    body->SetGravityScale(0);
    body->SetFreezeRotation(true);
    auto* circle = go->AddComponent<engine::CircleCollider2D>(settings.radius);
    circle->SetBounciness(settings.bounciness);
    // Friction would slow the bullet along the wall and bend its angle at a glancing bounce.
    circle->SetFriction(0);
    body->SetMass(settings.mass);
    auto* trail = go->AddComponent<engine::TrailRenderer>();
    trail->time = settings.trailTime;
    trail->startWidth = settings.trailWidth;
    trail->sortingOrder = kFiguresOrder + 1;
    trail->startColor = engine::Color(1.f, 0.92f, 0.6f);
    go->AddComponent<Bullet>();
    // Whoever takes the bullet into use has to activate it.
    go->SetActive(false);
    return go;
}

EnemyController* CreateEnemy(engine::Scene& scene, engine::Transform* parent, Vector2 position,
                             const std::filesystem::path& dataDir, bool isFlip) {
    return MakeEnemy(scene, parent, position, dataDir, isFlip, false);
}

EnemyController* CreateBoss(engine::Scene& scene, engine::Transform* parent, Vector2 position,
                            const std::filesystem::path& dataDir, bool isFlip) {
    return MakeEnemy(scene, parent, position, dataDir, isFlip, true);
}

// Unlike the enemy, the hostage is not measured: its boxes use scale 1, so its skeleton must have
// ordinary height. That is why the body can be made before the figure.
HostageController* CreateHostage(engine::Scene& scene, engine::Transform* parent, Vector2 position,
                                 const std::filesystem::path& dataDir, bool isFlip) {
    GameObject* go = Child(scene, "Hostage", parent, position);
    auto* body = CharacterBody(*go, 1);
    auto* controller = go->AddComponent<HostageController>();
    auto* anim = go->AddComponent<HostageAnimController>();
    controller->trans = &go->transform();
    controller->rigi = body;
    controller->hostageAnimController = anim;
    auto* hitBody = HitBoxOf<HostageCollider>(scene, *go, "Body", "Hostage", kHitBodySize, kHitBodyCenter, false);
    auto* hitHead = HitBoxOf<HostageCollider>(scene, *go, "Head", "Hostage", kHeadSize, kHeadCenter, true);
    hitBody->hostageController = controller;
    hitHead->hostageController = controller;
    controller->bodyTrans = &hitBody->gameObject();
    controller->headTrans = &hitHead->gameObject();
    anim->anim = Figure(scene, *go, dataDir / "skeletons" / "hostage.json", isFlip);
    anim->animTrans = &anim->anim->gameObject();
    anim->hostageController = controller;
    anim->isFlip = isFlip;

    // The controller shows this bubble at its start and hides it when the hostage is hit.
    controller->chat = CreateChat(scene, *go, isFlip);
    return controller;
}

// The bubble sits 0.45 to the side the hostage faces. It hangs on the root, not on the mirrored
// figure, so its shape is the same for both facings.
GameObject* CreateChat(engine::Scene& scene, GameObject& hostage, bool isFlip) {
    GameObject* chat = Child(scene, "Chat", &hostage.transform(), {isFlip ? -0.45f : 0.45f, 2.15f});
    auto* bubble = chat->AddComponent<engine::SpriteRenderer>();
    engine::VectorShape cloud;
    cloud.kind = engine::ShapeKind::RoundedRect;
    cloud.size = {0.7f, 0.36f};
    cloud.cornerRadius = 0.12f;
    cloud.color = engine::Color(1, 1, 1, 0.92f);
    engine::VectorShape mark;
    mark.kind = engine::ShapeKind::Polygon;
    // The tail: its top edge at -0.18 lies on the lower edge of the 0.36 high cloud, and its tip
    // at -0.3 ends at height 1.85, just above the head box's top at 1.75.
    mark.points = {{-0.04f, -0.18f}, {0.08f, -0.18f}, {-0.1f, -0.3f}};
    mark.color = cloud.color;
    bubble->shapes = {cloud, mark};
    bubble->sortingOrder = kFiguresOrder + 3;
    return chat;
}

// Follows the same order as an enemy: the skeleton first, then its scale, then the body and boxes
// sized by it.
FigureParts CreateFigure(engine::Scene& scene, engine::Transform* parent, Vector2 position,
                         const std::filesystem::path& skeletonFile, const char* name, const char* tag, bool isFlip) {
    FigureParts parts;
    parts.root = Child(scene, name, parent, position);
    parts.figure = Figure(scene, *parts.root, skeletonFile, isFlip);
    parts.scale = FigureScale(*parts.figure);
    parts.body = CharacterBody(*parts.root, parts.scale);
    // Each tuple pairs the field to fill with the name, size and centre of its box, so both boxes
    // are built by the same steps.
    for (auto [out, boxName, size, center] : {std::tuple{&parts.hitBody, "Body", kHitBodySize, kHitBodyCenter},
                                              std::tuple{&parts.hitHead, "Head", kHeadSize, kHeadCenter}}) {
        GameObject* box = Child(scene, boxName, &parts.root->transform());
        box->tag = tag;
        Box(*box, size * parts.scale, center * parts.scale, true);
        *out = box;
    }
    return parts;
}

// The blast radius and the body size are independent: radius sets how far the explosion reaches,
// size what a bullet can hit and how large the art is.
ExploseObstance* CreateTank(engine::Scene& scene, engine::Transform* parent, Vector2 position, float radius,
                            float size, const std::vector<int>& targetLayers, const std::filesystem::path& dataDir) {
    GameObject* go = Child(scene, "Tank", parent, position);
    go->tag = "Explose";
    // The floor keeps the collider from having a zero or negative radius.
    auto* circle = go->AddComponent<engine::CircleCollider2D>(std::max(size, 0.05f));
    // Raising the circle by its own radius rests it on the origin: a size of 0.6 covers heights 0
    // to 1.2.
    circle->SetOffset({0, size});
    circle->SetTrigger(true);
    // The art is drawn for a radius of 0.6, so a size of 0.9 scales it by 1.5.
    PropArt(scene, &go->transform(), dataDir, "tank_gas", kPropsOrder, size / 0.6f);
    auto* tank = go->AddComponent<ExploseObstance>();
    tank->radius = radius;
    if (!targetLayers.empty()) {
        // The default mask holds every layer, so it must be emptied before the listed ones are
        // added. Hit boxes and tanks stay on the default layer; a list without it reaches neither.
        tank->targetMask = 0;
        for (int layer : targetLayers) tank->targetMask |= engine::LayerMask::Of(layer);
    }
    return tank;
}

// The lock and the weight are siblings under one root, joined only by the distance joint, so the
// weight can fall while the lock stays in place.
DumbbellLock* CreateWeight(engine::Scene& scene, engine::Transform* parent, Vector2 position, Vector2 size,
                           Vector2 lockPosition, float jointDistance, const std::filesystem::path& dataDir) {
    GameObject* root = Child(scene, "Weight", parent, position);
    GameObject* lockObject = Child(scene, "Lock", &root->transform(), lockPosition);
    lockObject->tag = "DumbbellLock";
    lockObject->AddComponent<engine::CircleCollider2D>(0.25f)->SetTrigger(true);
    auto* lock = lockObject->AddComponent<DumbbellLock>();
    lock->lockDown = Child(scene, "LockDown", &lockObject->transform());
    PropArt(scene, &lock->lockDown->transform(), dataDir, "lock_closed", kPropsOrder + 2);

    // The weight: a solid body that falls through characters onto the ground, and a trigger that
    // finds the enemies it lands on.
    GameObject* weight = Child(scene, "Dumbbell", &root->transform());
    // On this layer the solid box ignores bullets and characters.
    weight->SetLayer(kCharacterLayer);
    auto* body = weight->AddComponent<engine::RigidBody2D>(engine::RigidbodyType2D::Dynamic);
    body->SetFreezeRotation(true);
    body->SetMass(5);
    // Raised by half its height, so the weight's origin is at its bottom.
    Box(*weight, size, {0, size.y / 2}, false);
    // The art is one unit wide and is scaled evenly by the width; size.y changes the colliders but
    // not the drawing.
    PropArt(scene, &weight->transform(), dataDir, "weight_kettlebell", kPropsOrder + 1, size.x);
    GameObject* crush = Child(scene, "Crush", &weight->transform());
    // The same box as a trigger on a child, which stays on the default layer. It can therefore
    // overlap the hit boxes that the solid box passes, and it moves along with the weight.
    Box(*crush, size, {0, size.y / 2}, true);
    crush->AddComponent<Dumbbell>();
    auto* joint = weight->AddComponent<engine::DistanceJoint2D>();
    joint->SetAutoConfigureDistance(false);
    // The top of the weight, where it hangs.
    joint->SetAnchor({0, size.y});
    // The sum is built from local positions, so it matches the lock only while the parent sits at
    // the world origin without rotation or scale.
    joint->SetConnectedAnchor(position + lockPosition);  // a world point: the lock does not move
    joint->SetDistance(jointDistance);
    // Acts like a rope: it limits the distance but allows slack. With a height of 1 and the lock 3
    // above the root, the anchors start 2 apart, so a jointDistance of 2.5 lets the weight drop
    // 0.5 before it is held.
    joint->SetMaxDistanceOnly(true);
    lock->distanceJoint = joint;
    return lock;
}

EnemyBalloon* CreateBalloon(engine::Scene& scene, EnemyController& enemy, Vector2 offset, float radius,
                            const std::filesystem::path& dataDir) {
    // A sibling of the enemy: the balloon has a body of its own and stays in the air.
    GameObject& enemyObject = enemy.gameObject();
    const engine::Vector3 at = enemyObject.transform().localPosition();
    // Both share a parent, so local positions can be added: an enemy at (2, 1) with offset (0, 3)
    // puts the balloon at (2, 4).
    GameObject* go = Child(scene, "Balloon", enemyObject.transform().parent(), {at.x + offset.x, at.y + offset.y});
    go->tag = "Balloon";
    // A kinematic body is not moved by gravity or by the joint's pull, so it can carry the enemy.
    go->AddComponent<engine::RigidBody2D>(engine::RigidbodyType2D::Kinematic);
    go->AddComponent<engine::CircleCollider2D>(std::max(radius, 0.05f))->SetTrigger(true);
    auto* joint = go->AddComponent<engine::DistanceJoint2D>();
    joint->SetConnectedBody(enemyObject.GetComponent<engine::RigidBody2D>());
    joint->SetAutoConfigureDistance(false);
    // A point in the enemy's own space, so the string's end follows the enemy as it swings.
    joint->SetConnectedAnchor(kHand);
    // The string runs from the balloon's edge to the hand: offset (0, 3) and radius 0.4 give 1.25
    // - 0.4 = 0.85. The floor of 0.05 covers a balloon that touches or covers the hand.
    joint->SetDistance(std::max(0.05f, (offset - kHand).magnitude() - radius));
    // The string starts at the balloon's lowest point, so the length above is exact for a balloon
    // straight overhead.
    joint->SetAnchor({0, -radius});
    joint->SetMaxDistanceOnly(true);
    // The art is drawn for a radius of 0.4.
    PropArt(scene, &go->transform(), dataDir, "balloon_red", kFiguresOrder + 1, radius / 0.4f);
    auto* balloon = go->AddComponent<EnemyBalloon>();
    balloon->enemyController = &enemy;
    balloon->distanceJoint = joint;
    balloon->trans = &go->transform();
    // The link goes both ways and has to be set before the enemy's start, which picks the hanging
    // pose.
    enemy.enemyBalloon = balloon;
    return balloon;
}

}  // namespace OpponentPrefabs
