/*
 * Reads the hero's settings from JSON and assembles his object tree from them. Loading changes the
 * defaults field by field and goes on past a faulty one, so a single run can report several
 * faults. Building goes from the root down: physics and hit boxes, the figure, the aim parts and
 * gun holders, then the components that are handed those parts. A part therefore has to exist
 * before the component that refers to it. Guns are left to a callback given to PlayerWeapon, which
 * fills the empty weapon groups made here.
 */
#include "game/player/HeroPrefab.h"

#include <algorithm>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/RigidBody2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ShapeLibrary.h"
#include "engine/ui/RectTransform.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/opponents/OpponentPrefabs.h"
#include "game/player/GunFollower.h"
#include "game/player/PlayerAimController.h"
#include "game/player/PlayerAnimController.h"
#include "game/player/PlayerCollider.h"
#include "game/player/PlayerController.h"
#include "game/player/PlayerEffectController.h"
#include "game/player/PlayerFire.h"
#include "game/player/PlayerMovement.h"
#include "game/player/PlayerWeapon.h"
#include "game/presentation/AudioManager.h"
#include "game/scene/DataReader.h"

using nlohmann::json;
using engine::GameObject;
using engine::Vector2;

namespace {

constexpr float kFar = 1e6f;

// Reads x and y separately into `out`, so an object with only one of them changes that one and
// keeps the other's default.
void ReadVector2(DataReader& r, const json& object, const std::string& where, const char* field, Vector2& out) {
    const json* v = r.Member(object, where, field, false, false);
    if (!v) return;
    const std::string at = where + "." + field;
    r.Read(*v, at, "x", out.x, false, -kFar, kFar);
    r.Read(*v, at, "y", out.y, false, -kFar, kFar);
}

// For collider sizes. A value of 0 or below is reported and then raised to 0.01, so {0, 1.7}
// leaves {0.01, 1.7} and a caller that carries on after the fault still has a box with an area.
// The check also runs on the default when the field is absent.
void ReadPositive(DataReader& r, const json& object, const std::string& where, const char* field, Vector2& out) {
    ReadVector2(r, object, where, field, out);
    if (out.x <= 0 || out.y <= 0) r.Fail(where + "." + field, "expected a size above 0");
    out = {std::max(out.x, 0.01f), std::max(out.y, 0.01f)};
}

// `at` is relative to the parent, not a world position.
GameObject* Child(engine::Scene& scene, const char* name, GameObject& parent, Vector2 at = {}) {
    GameObject* go = scene.CreateGameObject(name, &parent.transform());
    go->transform().SetLocalPosition(at);
    return go;
}

// The centre is an offset from the object's origin. Friction is 0, so contacts do not slow the
// hero along a surface.
engine::BoxCollider2D* Box(GameObject& go, Vector2 size, Vector2 center, bool trigger) {
    auto* box = go.AddComponent<engine::BoxCollider2D>(size);
    box->SetOffset(center);
    box->SetTrigger(trigger);
    box->SetFriction(0);
    return box;
}

// Returns the first particle system the look builds, or null when it builds none. The child object
// is created either way, so the number and order of the parent's children do not depend on the
// settings.
engine::ParticleSystem* Effect(engine::Scene& scene, const char* name, GameObject& parent, const EffectLook& look,
                               Vector2 at) {
    GameObject* go = Child(scene, name, parent, at);
    const std::vector<engine::ParticleSystem*> systems = look.Build(*go, 0);
    return systems.empty() ? nullptr : systems.front();
}

// Gives null for an empty name or when there is no audio manager. Clips are looked up once, while
// the hero is built, so the manager has to exist before that.
PlayerEffectController::Clip ClipNamed(const std::string& name) {
    if (name.empty() || !AudioManager::instance) return nullptr;
    return AudioManager::instance->audioFilesData.GetClip(name);
}

// The muzzle sits at the front of the weapon's drawing, half way up.
Vector2 MuzzleOf(const engine::AttachmentSet* weapons, const std::string& attachment) {
    const engine::Attachment* a = weapons ? weapons->Find(attachment) : nullptr;
    // A drawing that is missing or has no shapes gets a fixed muzzle point, so the gun's effects
    // still have a place.
    if (!a || a->shapes.empty()) return {0.3f, 0.05f};
    const engine::Rect box = engine::ShapeLibrary::BoundsOf(a->shapes);
    // The right edge at mid height: a box with x -0.1, y -0.05, width 0.5 and height 0.2 gives
    // (0.4, 0.05).
    return {box.x + box.width, box.y + box.height / 2};
}

// One gun per weapon of the class, each with its three effects, hidden until equipped.
void BuildGuns(engine::Scene& scene, GameObject& group, LevelWeapon weaponClass, const HeroSettings& s,
               const engine::AttachmentSet* weapons) {
    const WeaponDataHolder* catalogue = WeaponDataHolder::instance.get();
    const std::vector<WeaponInfo>* list = catalogue ? catalogue->GetList(weaponClass) : nullptr;
    // Without a catalogue, or a list for this class, the group simply stays empty.
    if (!list) return;
    for (const WeaponInfo& w : *list) {
        GameObject* gun = Child(scene, w.attachmentName.c_str(), group);
        const Vector2 muzzle = MuzzleOf(weapons, w.attachmentName);
        // Muzzle has to be created first, because it is found as child 0 of the gun.
        Effect(scene, "Muzzle", *gun, s.muzzleFlash, muzzle);
        // The case leaves from 40% of the way to the muzzle and slightly above it: a muzzle at
        // (0.3, 0.05) puts it at (0.12, 0.09).
        Effect(scene, "Case", *gun, s.caseEject, {muzzle.x * 0.4f, muzzle.y + 0.04f});
        Effect(scene, "Reload", *gun, s.reload, {0, 0});
        gun->SetActive(false);
    }
}

// With no layers listed, the mask is everything minus the layers the aim line should pass through.
// The hero's own body layer is taken out separately, since the settings can move it off the
// characters' layer.
uint32_t GroundMask(const HeroSettings& s) {
    if (s.groundLayers.empty())
        return engine::LayerMask::Everything & ~engine::LayerMask::Of(2) & ~engine::LayerMask::Of(engine::kUILayer) &
               ~engine::LayerMask::Of(OpponentPrefabs::kBulletLayer) &
               ~engine::LayerMask::Of(OpponentPrefabs::kCharacterLayer) & ~engine::LayerMask::Of(s.bodyLayer);
    // A listed set is used as it stands, with none of the exclusions above, so listing the body
    // layer would let the rays meet the hero himself. A layer listed twice changes nothing.
    uint32_t mask = 0;
    for (int layer : s.groundLayers) mask |= engine::LayerMask::Of(layer);
    return mask;
}

}  // namespace

bool LoadHeroSettings(const std::filesystem::path& dataFolder, HeroSettings& s) {
    DataReader r(dataFolder, "scene/hero.json");
    const json& root = r.root();
    if (const json* m = r.Member(root, "", "PlayerMovement", false, false)) {
        // Read into a copy first, so a speed that fails the check below leaves the whole default
        // in place. An accepted speed always has z 0.
        Vector2 speed{s.defaultMoveSpeed.x, s.defaultMoveSpeed.y};
        ReadVector2(r, *m, "PlayerMovement", "defaultMoveSpeed", speed);
        if (speed.x <= 0) r.Fail("PlayerMovement.defaultMoveSpeed.x", "expected a speed above 0");
        else s.defaultMoveSpeed = {speed.x, speed.y, 0};
        r.Read(*m, "PlayerMovement", "moveTrackingSpeed", s.moveTrackingSpeed, false, 0.f, 1000.f);
    }
    if (const json* c = r.Member(root, "", "PlayerController", false, false)) {
        r.Read(*c, "PlayerController", "rationAnimRunTimeScaleWithRunSpeed", s.rationAnimRunTimeScaleWithRunSpeed,
               false, 0.f, 100.f);
        r.Read(*c, "PlayerController", "deadGainVelocity", s.deadGainVelocity, false, 0.f, 1000.f);
    }
    if (const json* f = r.Member(root, "", "PlayerFire", false, false)) {
        r.Read(*f, "PlayerFire", "fireTime", s.fireTime, false, 0.f, 10.f);
        r.Read(*f, "PlayerFire", "autoGunFireTime", s.autoGunFireTime, false, 0.f, 10.f);
    }
    if (const json* b = r.Member(root, "", "Body", false, false)) {
        r.Read(*b, "Body", "mass", s.mass, false, 0.01f, 1000.f);
        r.Read(*b, "Body", "gravityScale", s.gravityScale, false, -100.f, 100.f);
        // The range 0 to 31 matches the 32 bits of a layer mask, which GroundMask builds from this
        // value.
        r.Read(*b, "Body", "layer", s.bodyLayer, false, 0, 31);
        ReadPositive(r, *b, "Body", "size", s.bodySize);
        ReadPositive(r, *b, "Body", "hitBodySize", s.hitBodySize);
        ReadVector2(r, *b, "Body", "hitBodyCenter", s.hitBodyCenter);
        ReadPositive(r, *b, "Body", "headSize", s.headSize);
        ReadVector2(r, *b, "Body", "headCenter", s.headCenter);
    }
    if (const json* a = r.Member(root, "", "PlayerAimController", false, false)) {
        const std::string at = "PlayerAimController";
        r.Read(*a, at, "distanceAimCenter", s.distanceAimCenter, false, 0.f, 100.f);
        r.Read(*a, at, "linelength", s.linelength, false, 0.f, 1000.f);
        r.Read(*a, at, "lineWidth", s.lineWidth, false, 0.f, 10.f);
        EffectLook::ReadColor(r, *a, at, "lineColor", s.lineColor);
        if (const json* layers = r.Member(*a, at, "groundLayers", true, false)) {
            // A list in the data replaces the default one instead of adding to it. If it is empty,
            // or no entry is valid, the list ends up empty and GroundMask falls back to its
            // default mask.
            s.groundLayers.clear();
            // Entries after the 32nd are ignored without a report.
            for (size_t i = 0; i < layers->size() && i < 32; ++i) {
                const json& v = (*layers)[i];
                // The type is tested before the value is fetched, and the range is tested in 64
                // bits before narrowing to int, so a huge number cannot wrap into a valid layer. A
                // value such as 3.0 is refused as not an integer.
                if (v.is_number_integer() && v.get<int64_t>() >= 0 && v.get<int64_t>() <= 31)
                    s.groundLayers.push_back(static_cast<int>(v.get<int64_t>()));
                else
                    r.Fail(at + ".groundLayers[" + std::to_string(i) + "]", "expected a layer from 0 to 31");
            }
        }
    }
    if (const json* e = r.Member(root, "", "PlayerEffectController", false, false)) {
        const std::string at = "PlayerEffectController";
        // Pairs each field name with the setting it fills; a new clip needs only another pair
        // here. The first pair spells out its type so that the others can be plain braces.
        for (auto [field, clip] : {std::pair{"runLClip", &s.runLClip}, {"runRClip", &s.runRClip},
                                   {"jumpingClip", &s.jumpingClip}, {"landingClip", &s.landingClip},
                                   {"shootingClip", &s.shootingClip}, {"noAmmoClip", &s.noAmmoClip},
                                   {"reloadingClip", &s.reloadingClip}, {"headshootClip", &s.headshootClip}})
            r.Read(*e, at, field, *clip, false);
        if (const json* die = r.Member(*e, at, "dieClips", true, false)) {
            // Replaces the default names, so an empty array turns the death sounds off. Only the
            // first 16 entries are read, and one that is not a string is reported and skipped.
            s.dieClips.clear();
            for (size_t i = 0; i < die->size() && i < 16; ++i) {
                if ((*die)[i].is_string()) s.dieClips.push_back((*die)[i].get<std::string>());
                else r.Fail(at + ".dieClips[" + std::to_string(i) + "]", "expected a clip name");
            }
        }
        s.runDust.Read(r, *e, at, "runParticle");
        s.jumpDust.Read(r, *e, at, "jumpingParticle");
        s.landDust.Read(r, *e, at, "landingParticle");
        s.slideDust.Read(r, *e, at, "slidingParticle");
        s.muzzleFlash.Read(r, *e, at, "shootingParticle");
        s.caseEject.Read(r, *e, at, "usedBulletParticle");
        s.reload.Read(r, *e, at, "reloadParticle");
    }
    // This field sits at the top level of the file, not in a section.
    r.Read(root, "", "sortingOrder", s.sortingOrder, false, -1000, 1000);
    // Even when this is false, `s` already holds the values that were read successfully, mixed
    // with defaults.
    return r.ok();
}

GameObject* CreateHero(engine::Scene& scene, const HeroSettings& s, const std::filesystem::path& dataFolder) {
    GameObject* hero = scene.CreateGameObject("Hero");
    hero->SetLayer(s.bodyLayer);
    auto* body = hero->AddComponent<engine::RigidBody2D>(engine::RigidbodyType2D::Dynamic);
    // Collisions would otherwise tip the hero over; he has to stay upright.
    body->SetFreezeRotation(true);
    body->SetMass(s.mass);
    body->SetGravityScale(s.gravityScale);
    // Raised by half its height so that the hero's origin is at his feet: a height of 1.7 puts the
    // centre at 0.85 and the box spans 0 to 1.7.
    Box(*hero, s.bodySize, {0, s.bodySize.y / 2}, false);

    // With the default sizes the body box spans 0.05 to 1.35 and the head box 1.35 to 1.75, so
    // they meet without overlapping. If they overlapped, one point could belong to both.
    for (auto [name, size, center, isHead] :
         {std::tuple{"Body", s.hitBodySize, s.hitBodyCenter, false}, {"Head", s.headSize, s.headCenter, true}}) {
        GameObject* box = Child(scene, name, *hero);
        box->tag = "Player";
        Box(*box, size, center, true);
        box->AddComponent<PlayerCollider>()->isHead = isHead;
    }

    GameObject* figureObject = Child(scene, "Figure", *hero);
    auto* figure = figureObject->AddComponent<engine::SkeletonAnimation>(dataFolder / "skeletons" / "hero.json");
    figure->sortingOrder = s.sortingOrder;
    // The figure has to be posed now, because the position of the "aim" bone is read from it just
    // below.
    figure->UpdatePose();
    const auto weapons = engine::SkeletonDataCache::GetAttachments(dataFolder / "skeletons" / "weapons.json");

    // A world position is passed as a local one, which agrees only while the hero is still at the
    // origin, so he must not be moved before this. As a child of the hero and not of the figure,
    // the centre is not mirrored when the figure turns.
    GameObject* aimCenter = Child(scene, "AimCenter", *hero, figure->BoneWorldPosition("aim"));
    GameObject* crosshair = Child(scene, "Crosshair", *hero);
    GameObject* lineObject = Child(scene, "AimLine", *hero);
    auto* line = lineObject->AddComponent<engine::LineRenderer>();
    line->SetWidth(s.lineWidth);
    line->SetColor(s.lineColor);
    // The line fades to fully transparent at its far end.
    line->endColor = s.lineColor.WithAlpha(0);
    // One step above the figure, so the line is drawn over him.
    line->sortingOrder = s.sortingOrder + 1;

    // Index 0 is the left holder on "gun" and index 1 the right one on "gun2"; the two arrays have
    // to keep the same order.
    GameObject* holders[2] = {Child(scene, "GunLHolder", *hero), Child(scene, "GunRHolder", *hero)};
    const char* bones[2] = {"gun", "gun2"};
    for (int i = 0; i < 2; ++i) {
        auto* follower = holders[i]->AddComponent<GunFollower>();
        follower->figure = figure;
        follower->boneName = bones[i];
        // The groups are made in the order of the LevelWeapon values, so a group's child index
        // equals its class value. They start empty.
        for (int c = 0; c < kLevelWeaponCount; ++c)
            Child(scene, std::string(LevelWeaponName(static_cast<LevelWeapon>(c))).c_str(), *holders[i]);
    }

    // Update order: the controller's clock handlers, then movement, animation, aim, fire.
    auto* controller = hero->AddComponent<PlayerController>();
    controller->rationAnimRunTimeScaleWithRunSpeed = s.rationAnimRunTimeScaleWithRunSpeed;
    controller->deadGainVelocity = s.deadGainVelocity;
    auto* movement = hero->AddComponent<PlayerMovement>();
    movement->defaultMoveSpeed = s.defaultMoveSpeed;
    movement->moveTrackingSpeed = s.moveTrackingSpeed;
    auto* anim = hero->AddComponent<PlayerAnimController>();
    anim->anim = figure;
    anim->animTrans = figureObject;
    // The same object is given to the aim controller below, which moves it, while the animation
    // side uses it as the arms' target.
    anim->crosshairTarget = crosshair;
    auto* aim = hero->AddComponent<PlayerAimController>();
    aim->aimTrans = aimCenter;
    aim->crosshairTrans = crosshair;
    aim->aimLineRenderer = line;
    aim->distanceAimCenter = s.distanceAimCenter;
    aim->linelength = s.linelength;
    // The mask is worked out once here; later changes to the settings do not reach it.
    aim->groundMask = GroundMask(s);
    auto* fire = hero->AddComponent<PlayerFire>();
    // Shots and the aim sweep share one centre object.
    fire->aimTrans = aimCenter;
    fire->fireTime = s.fireTime;
    fire->autoGunFireTime = s.autoGunFireTime;
    auto* weapon = hero->AddComponent<PlayerWeapon>();
    weapon->gunLHolder = holders[0];
    weapon->gunRHolder = holders[1];
    weapon->skeletonAnimation = figure;
    weapon->weaponAttachments = weapons;
    // The callback runs long after this function returns, so it holds its own copies of the
    // settings and of the attachments handle. The scene is held by reference and has to outlive
    // the hero's weapon component.
    weapon->makeGuns = [&scene, s, weapons](GameObject& group, int weaponClass) {
        BuildGuns(scene, group, static_cast<LevelWeapon>(weaponClass), s, weapons.get());
    };

    auto* effects = hero->AddComponent<PlayerEffectController>();
    // The dust hangs under the figure, so it mirrors with him when he turns.
    effects->runParticle = Effect(scene, "RunDust", *figureObject, s.runDust, {0, 0.05f});
    // These pointers are null when the look in the settings builds no particle system.
    effects->jumpingParticle = Effect(scene, "JumpDust", *figureObject, s.jumpDust, {0, 0.05f});
    effects->landingParticle = Effect(scene, "LandDust", *figureObject, s.landDust, {0, 0.05f});
    // Placed 0.2 ahead of the figure's origin, unlike the others, which sit right at the feet.
    effects->slidingParticle = Effect(scene, "SlideDust", *figureObject, s.slideDust, {0.2f, 0.05f});
    effects->runLClip = ClipNamed(s.runLClip);
    effects->runRClip = ClipNamed(s.runRClip);
    effects->jumpingClip = ClipNamed(s.jumpingClip);
    effects->landingClip = ClipNamed(s.landingClip);
    effects->shootingClip = ClipNamed(s.shootingClip);
    effects->noAmmoClip = ClipNamed(s.noAmmoClip);
    effects->reloadingClip = ClipNamed(s.reloadingClip);
    effects->headshootClip = ClipNamed(s.headshootClip);
    // Names without a clip are dropped, so the list has no null entries but may be empty.
    for (const std::string& name : s.dieClips)
        if (auto clip = ClipNamed(name)) effects->dieClips.push_back(clip);

    // Left active: its components claim their instances when the scene wakes them, and the
    // controller's start hides the hero until a level shows him.
    return hero;
}
