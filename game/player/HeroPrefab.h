#pragma once
// Builds the main-mode hero object: body and hit boxes, the skeleton figure, the gun holders with
// their muzzles and effects, the aim centre and crosshair, the aim line, and every hero component.
//
// Object tree (names are fixed; the level tools and tests find parts by them):
//   "Hero"                  RigidBody2D, solid body box on `bodyLayer`, PlayerController & co.
//     "Body", "Head"        trigger boxes tagged "Player" with a PlayerCollider (Head: isHead)
//     "Figure"              SkeletonAnimation (mirrored by its x scale)
//       "RunDust", "JumpDust", "LandDust", "SlideDust"   at the feet, mirrored with the figure
//     "AimCenter"           centre of the aim sweep (the shoulder)
//     "Crosshair"           target of the arms' aim bone
//     "AimLine"             LineRenderer of the aim line (0, 2 or 3 points, world space)
//     "GunLHolder", "GunRHolder"   on the bones "gun" and "gun2": one group per weapon class, one gun
//                           per weapon of the catalogue, each with "Muzzle", "Case", "Reload" effects
//                           (child 0 is the muzzle)
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Shape.h"
#include "game/presentation/EffectLook.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

struct HeroSettings {
    engine::Vector3 defaultMoveSpeed{3, 0, 0};
    float moveTrackingSpeed = 2;
    float rationAnimRunTimeScaleWithRunSpeed = 1;
    float deadGainVelocity = 2;
    float fireTime = 0.075f;
    float autoGunFireTime = 0.2f;
    float mass = 1;
    float gravityScale = 1;
    // The solid body is on the characters' layer, which bullets fly through; the hit boxes stay on the
    // default layer, where bullets meet them.
    int bodyLayer = 9;
    engine::Vector2 bodySize{0.6f, 1.7f};
    engine::Vector2 hitBodySize{0.55f, 1.3f};
    engine::Vector2 hitBodyCenter{0, 0.7f};
    engine::Vector2 headSize{0.4f, 0.4f};
    engine::Vector2 headCenter{0, 1.55f};
    float distanceAimCenter = 0.5f;
    float linelength = 3;
    // What the aim line's rays see; empty: all but "Ignore Raycast", the interface, bullets and characters.
    std::vector<int> groundLayers;
    float lineWidth = 0.04f;
    engine::Color lineColor{1, 0.23f, 0.23f, 0.8f};
    int sortingOrder = 20;
    // Clip names of the clip list.
    std::string runLClip = "Footstep1", runRClip = "Footstep2", jumpingClip = "Jump", landingClip = "Landing",
                shootingClip = "ShotPistol", noAmmoClip = "NoAmmo", reloadingClip = "DefaultReload",
                headshootClip = "Headshot";
    std::vector<std::string> dieClips{"HeroDie1", "HeroDie2"};
    EffectLook runDust, jumpDust, landDust, slideDust, muzzleFlash, caseEject, reload;
};

// The settings from `dataFolder`/scene/hero.json; what it lacks keeps its default. False (faults
// logged with the file and the field) when the file is missing or wrong.
bool LoadHeroSettings(const std::filesystem::path& dataFolder, HeroSettings& out);

// Creates the hero in `scene`; PlayerController::OnStart hides him until the level flow shows him.
// The figure and the weapon attachments come from `dataFolder`/skeletons; the sounds from the audio
// manager's clip list when there is an audio manager. The gun objects of a weapon class are made from
// the weapon catalogue the first time a weapon of that class is equipped.
engine::GameObject* CreateHero(engine::Scene& scene, const HeroSettings& settings,
                               const std::filesystem::path& dataFolder);
