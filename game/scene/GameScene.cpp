/*
 * Builds the whole game scene in one pass: it creates the objects and components first, then fills
 * them from JSON files under the data folder. A DataReader collects the faults of the file it
 * opened, and each step hands back a bool that BuildGameScene folds into one result. Scene values
 * are written straight into live components, while the weapon and skin catalogues are gathered
 * aside and moved in only when their whole file reads well. Pooled sounds, effects and popups
 * share one pattern: a prefab closure captures the look, an initial batch is made under a holder
 * object, and the closure stays with its manager for later use.
 */
#include "game/scene/GameScene.h"

#include <limits>
#include <memory>
#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/challenge/GameplayController.h"
#include "game/challenge/LevelManager.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/GameManager.h"
#include "game/core/PluginsManager.h"
#include "game/economy/DailyMissionManager.h"
#include "game/economy/GoldManager.h"
#include "game/economy/SkinDataHolder.h"
#include "game/economy/WeaponDataHolder.h"
#include "game/levelflow/GameplayController.h"
#include "game/levelflow/IngredientManager.h"
#include "game/levelflow/LevelManager.h"
#include "game/levelflow/SlowMotion.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/MusicBGController.h"
#include "game/presentation/SFX3DAudio.h"
#include "game/presentation/SFX3DController.h"
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/CameraFollow.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/CameraShake.h"
#include "game/presentation/CameraZoom.h"
#include "game/presentation/EffectFireworkSound.h"
#include "game/presentation/EffectLook.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/EffectPopupAnimation.h"
#include "game/presentation/UIEffectManager.h"
#include "game/presentation/LightManager.h"
#include "game/scene/DataReader.h"
#include "game/scene/GameSceneParts.h"
#include "game/ui/UIManager.h"

using nlohmann::json;

namespace {
// Upper bound for integer settings that need a lower limit but have no tighter ceiling of their
// own.
constexpr int kIntMax = std::numeric_limits<int>::max();

// Puts one new component on a new object created without a parent and returns the component, not
// the object. Callers that need the object, to parent children or add a second component, go
// through transform() or gameObject() on the result.
template <class T>
T* AddManager(engine::Scene& scene, const char* name) {
    return scene.CreateGameObject(name)->AddComponent<T>();
}

// A vector written as {"x": .., "y": .., "z": ..}; missing axes keep their values.
void ReadVector3(DataReader& r, const json& object, const std::string& where, const char* field, engine::Vector3& out) {
    // The vector is optional: without it, out keeps whatever the caller put there, normally the
    // component's own default.
    const json* v = r.Member(object, where, field, false, false);
    if (!v) return;
    // Dotted path of the value, for instance "CameraFollow" and "offsetPos" give
    // "CameraFollow.offsetPos", the same form the Fail calls below use to name a fault.
    const std::string at = where + "." + field;
    // One bound serves positions, offsets and limits alike, so an absurd coordinate is reported at
    // load time.
    constexpr float kFar = 1e6f;
    r.Read(*v, at, "x", out.x, false, -kFar, kFar);
    r.Read(*v, at, "y", out.y, false, -kFar, kFar);
    r.Read(*v, at, "z", out.z, false, -kFar, kFar);
}

// Both sections are optional, as are the fields inside them. Values go directly into the
// components, so a field left out of the file keeps the default the component was constructed
// with.
void ReadCameraValues(DataReader& r, CameraFollow& follow, CameraZoom& zoom) {
    if (const json* cf = r.Member(r.root(), "", "CameraFollow", false, false)) {
        ReadVector3(r, *cf, "CameraFollow", "offsetPos", follow.offsetPos);
        ReadVector3(r, *cf, "CameraFollow", "minPos", follow.minPos);
        ReadVector3(r, *cf, "CameraFollow", "maxPos", follow.maxPos);
        r.Read(*cf, "CameraFollow", "smoothingX", follow.smoothingX, false, 0.f, 1000.f);
        r.Read(*cf, "CameraFollow", "speedOffset", follow.speedOffset, false, 0.f, 1000.f);
        r.Read(*cf, "CameraFollow", "confineMargin", follow.confineMargin, false, 0.f, 100.f);
        r.Read(*cf, "CameraFollow", "framingMargin", follow.framingMargin, false, 0.f, 100.f);
        // Checked after both vectors are read, because the file may give just one of them and the
        // other side is then the component's default. Equal values pass, which pins the range to a
        // single height.
        if (follow.minPos.y > follow.maxPos.y) r.Fail("CameraFollow.minPos.y", "must not be above maxPos.y");
    }
    if (const json* cz = r.Member(r.root(), "", "CameraZoom", false, false)) {
        r.Read(*cz, "CameraZoom", "zoomSpeed", zoom.zoomSpeed, false, 0.f, 1000.f);
        // The lower bound is above zero for all three zoom levels, so a zoom of 0 in the file is
        // rejected.
        r.Read(*cz, "CameraZoom", "minZoom", zoom.minZoom, false, 0.01f, 1000.f);
        r.Read(*cz, "CameraZoom", "maxZoom", zoom.maxZoom, false, 0.01f, 1000.f);
        r.Read(*cz, "CameraZoom", "zoomDefault", zoom.zoomDefault, false, 0.01f, 1000.f);
        // Like the height check above, this compares the final pair: a file that sets minZoom
        // alone is still measured against the maxZoom already in the component. Equal limits are
        // accepted.
        if (zoom.minZoom > zoom.maxZoom) r.Fail("CameraZoom.minZoom", "must not be above maxZoom");
    }
}

// Fills six components from one reader, so a fault in any section makes the single result false.
// There is no rollback: values read before or after a fault stay in the components, and the caller
// has to act on the result.
bool ReadSceneValues(const std::filesystem::path& dataFolder, GameManager& gameManager, PluginsManager& plugins,
                     GameController& gameController, LevelManager& levelManager, CameraFollow& cameraFollow,
                     CameraZoom& cameraZoom) {
    DataReader r(dataFolder, "scene/game.json");
    if (const json* gm = r.Member(r.root(), "", "GameManager", false, false)) {
        r.Read(*gm, "GameManager", "targetFrameRate", gameManager.targetFrameRate, false, -1, 1000);
        r.Read(*gm, "GameManager", "sleepTime", gameManager.sleepTime, false, -2, kIntMax);
        // Kept at 0.01 or more, so the interval cannot be configured to zero or below.
        r.Read(*gm, "GameManager", "updateRateSeconds", gameManager.updateRateSeconds, false, 0.01f, 1000.f);
        r.Read(*gm, "GameManager", "isTestMode", gameManager.isTestMode, false);
        r.Read(*gm, "GameManager", "isTestLevel", gameManager.isTestLevel, false);
        r.Read(*gm, "GameManager", "isTestSound", gameManager.isTestSound, false);
        r.Read(*gm, "GameManager", "isSelectLevel", gameManager.isSelectLevel, false);
    }
    if (const json* pm = r.Member(r.root(), "", "PluginsManager", false, false)) {
        r.Read(*pm, "PluginsManager", "useAnalytics", plugins.useAnalytics, false);
        r.Read(*pm, "PluginsManager", "useAds", plugins.useAds, false);
    }
    if (const json* gc = r.Member(r.root(), "", "GameController", false, false))
        r.Read(*gc, "GameController", "defaultFixedDeltaTime", gameController.defaultFixedDeltaTime, false, 0.001f, 1.f);
    if (const json* lm = r.Member(r.root(), "", "LevelManager", false, false))
        r.Read(*lm, "LevelManager", "minRandomLevelMapsIndex", levelManager.minRandomLevelMapsIndex, false, 0, kIntMax);
    ReadCameraValues(r, cameraFollow, cameraZoom);
    return r.ok();
}

// The completion gift's coins fly from "p0", a child of the mission manager placed by scene/game.json.
bool BuildDailyMissions(engine::Scene& scene, const GameSceneOptions& options, DailyMissionManager& missions) {
    // Opens scene/game.json with a reader of its own, so the result covers this section's faults
    // and not those found by the other functions that read the same file.
    DataReader r(options.dataFolder, "scene/game.json");
    engine::Vector3 p0Position;
    if (const json* dm = r.Member(r.root(), "", "DailyMissionManager", false, false))
        ReadVector3(r, *dm, "DailyMissionManager", "p0", p0Position);
    // Made even when the section is absent, so missions.p0 is set on every path through here. The
    // position read above is local to the mission manager's transform, not a world position.
    engine::GameObject* p0 = scene.CreateGameObject("p0", &missions.transform());
    p0->transform().SetLocalPosition(p0Position);
    missions.p0 = &p0->transform();
    return r.ok();
}

// The sound objects: the music and 2D sources, the music controller and the positional pool under the
// audio manager, their scene values from scene/game.json, and the clip table from the audio folder.
bool BuildAudio(engine::Scene& scene, const GameSceneOptions& options, AudioManager& audioManager) {
    // The three sound branches hang under the audio manager's own object and so share its place in
    // the hierarchy.
    engine::GameObject& root = audioManager.gameObject();
    DataReader r(options.dataFolder, "scene/game.json");
    if (const json* am = r.Member(r.root(), "", "AudioManager", false, false))
        r.Read(*am, "AudioManager", "deactiveAudioWhenFocus", audioManager.deactiveAudioWhenFocus, false);

    engine::GameObject* music = scene.CreateGameObject("MusicBG", &root.transform());
    auto* musicSource = music->AddComponent<engine::AudioSource>();
    // The group name comes from the AudioType through AudioTypeName, here and for the other two
    // kinds of source, so the spelling is kept in one place.
    musicSource->group = std::string(AudioTypeName(AudioType::MusicBG));
    // Only the music source is set to loop here; the 2D and 3D effect sources keep the component's
    // default.
    musicSource->loop = true;
    auto* musicController = music->AddComponent<MusicBGController>();
    if (const json* mc = r.Member(r.root(), "", "MusicBGController", false, false)) {
        r.Read(*mc, "MusicBGController", "speedDryLevel", musicController->speedDryLevel, false, 0.f, 1e6f);
        r.Read(*mc, "MusicBGController", "roomSize", musicController->roomSize, false, 0.f, 1.f);
        r.Read(*mc, "MusicBGController", "damping", musicController->damping, false, 0.f, 1.f);
        r.Read(*mc, "MusicBGController", "wetMix", musicController->wetMix, false, 0.f, 1.f);
    }

    engine::GameObject* sfx2D = scene.CreateGameObject("SFX2D", &root.transform());
    auto* sfx2DSource = sfx2D->AddComponent<engine::AudioSource>();
    sfx2DSource->group = std::string(AudioTypeName(AudioType::SFX2D));

    // These defaults apply when the section or a field is missing: eight sources, minimum distance
    // 1, linear rolloff.
    int poolSize = 8;
    float minDistance = 1;
    std::string rolloff = "Linear";
    if (const json* sc = r.Member(r.root(), "", "SFX3DController", false, false)) {
        r.Read(*sc, "SFX3DController", "poolSize", poolSize, false, 0, 128);
        r.Read(*sc, "SFX3DController", "minDistance", minDistance, false, 0.f, 1e6f);
        r.Read(*sc, "SFX3DController", "rolloffMode", rolloff, false);
    }
    // The comparison is exact, so "linear" in lower case is a fault. Falling back to Linear lets
    // the rest of the audio be built and checked, while the recorded fault still makes the
    // function return false.
    if (rolloff != "Linear" && rolloff != "Logarithmic") {
        r.Fail("SFX3DController.rolloffMode", "expected Linear or Logarithmic");
        rolloff = "Linear";
    }
    const engine::AudioRolloffMode rolloffMode =
        rolloff == "Linear" ? engine::AudioRolloffMode::Linear : engine::AudioRolloffMode::Logarithmic;
    engine::GameObject* sfx3D = scene.CreateGameObject("SFX3D", &root.transform());
    auto* sfx3DController = sfx3D->AddComponent<SFX3DController>();
    engine::GameObject* pool = scene.CreateGameObject("SFX3DAudios", &sfx3D->transform());
    sfx3DController->sfx3DAudiosParent = pool;
    // The closure outlives this function, so the two settings are captured by value. The scene is
    // captured by reference and must outlive the controller that holds the closure.
    sfx3DController->sfx3DAudioPrf = [&scene, minDistance, rolloffMode](engine::Transform* parent) {
        engine::GameObject* go = scene.CreateGameObject("SFX3DAudio", parent);
        auto* source = go->AddComponent<engine::AudioSource>();
        source->group = std::string(AudioTypeName(AudioType::SFX3D));
        // Fully positional: volume then follows distance from the listener, shaped by the rolloff
        // mode and minimum distance below.
        source->spatialBlend = 1;
        source->rolloffMode = rolloffMode;
        source->minDistance = minDistance;
        go->AddComponent<SFX3DAudio>();
        return go;
    };
    // Fills the pool through the same closure the controller keeps, so sources made now and
    // sources made later are configured alike. With poolSize 0 the loop does nothing and the pool
    // starts empty.
    for (int i = 0; i < poolSize; ++i) sfx3DController->sfx3DAudioPrf(&pool->transform());

    audioManager.musicBGAudio = musicSource;
    audioManager.sfx2DAudio = sfx2DSource;
    audioManager.musicBGController = musicController;
    audioManager.sfx3DController = sfx3DController;
    // Loaded into a variable before the results are combined. Written as the right side of r.ok()
    // && ..., the load would be skipped after a bad scene value and the clip faults would go
    // unreported.
    const bool clipsOk = audioManager.audioFilesData.Load(options.audioFolder);
    return r.ok() && clipsOk;
}

// The store template and developer link are required, the social link is optional. The two links
// are static members of GameManager, so they are shared by all instances and are not tied to the
// life of this scene.
bool ReadSettings(const std::filesystem::path& dataFolder, GameManager& gameManager) {
    DataReader r(dataFolder, "settings.json");
    r.Read(r.root(), "", "storeAppPageTemplate", gameManager.storeAppPageTemplate, true);
    r.Read(r.root(), "", "developerPageLink", GameManager::developerPageLink, true);
    r.Read(r.root(), "", "socialPageLink", GameManager::socialPageLink, false);
    return r.ok();
}

// All four class lists or none: a half catalogue would shift what the ids mean.
bool ReadWeapons(const std::filesystem::path& dataFolder, WeaponDataHolder& holder) {
    DataReader r(dataFolder, "catalogue/weapons.json");
    // Scratch holder: records collect here, and the real holder is not touched until the whole
    // file has passed.
    WeaponDataHolder read;
    // Relies on the LevelWeapon values running from 0 to kLevelWeaponCount - 1 without gaps, with
    // a name and a list in the holder for each. The name doubles as the key in the file.
    for (int c = 0; c < kLevelWeaponCount; ++c) {
        const auto levelWeapon = static_cast<LevelWeapon>(c);
        const std::string className(LevelWeaponName(levelWeapon));
        const json* list = r.Member(r.root(), "", className, true, true);
        // Goes on to the next class instead of returning, so that one missing list does not hide
        // faults in the others.
        if (!list) continue;
        std::vector<WeaponInfo>& out = *read.GetList(levelWeapon);
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = className + "[" + std::to_string(i) + "]";
            const json& record = (*list)[i];
            if (!record.is_object()) {
                r.Fail(where, "expected an object");
                // Skipping a record puts ids and positions out of step: if record 1 of three is
                // bad, the third has id 2 but sits at position 1. That never reaches the game,
                // because the fault makes the function return before the lists are moved.
                continue;
            }
            WeaponInfo w;
            w.levelWeapon = levelWeapon;
            // The id is the position within its own class, so pistols and automatic guns can both
            // have an id 0; a weapon is identified by class and id together. Reordering the file
            // therefore changes what an id refers to.
            w.idWeapon = static_cast<int>(i);
            r.Read(record, where, "nameWeapon", w.nameWeapon, true);
            r.Read(record, where, "spriteWeapon", w.spriteWeapon, true);
            // Zero damage is allowed, but the two bullet counts below start at 1, so a weapon
            // cannot be defined that fires nothing or holds no ammunition.
            r.Read(record, where, "damagePerBullet", w.damagePerBullet, true, 0, 1000000);
            r.Read(record, where, "bulletPerOneShoot", w.bulletPerOneShoot, true, 1, 100);
            r.Read(record, where, "totalBullet", w.totalBullet, true, 1, 10000);
            r.Read(record, where, "price", w.price, true, 0, 1000000);
            // The two clips are optional; the name, sprite and attachment are not.
            r.Read(record, where, "shootingClip", w.shootingClip, false);
            r.Read(record, where, "reloadingClip", w.reloadingClip, false);
            r.Read(record, where, "attachmentName", w.attachmentName, true);
            // A present but empty string needs its own check, since being required only asks that
            // the field exists.
            if (w.attachmentName.empty()) r.Fail(where + ".attachmentName", "must not be empty");
            out.push_back(std::move(w));
        }
    }
    // The commit point: on any fault the holder keeps its earlier contents. The moves below name
    // each list, so a class added to the loop above also needs a move here or its records are
    // dropped.
    if (!r.ok()) return false;
    holder.pistolsList = std::move(read.pistolsList);
    holder.subMachineList = std::move(read.subMachineList);
    holder.superList = std::move(read.superList);
    holder.autoGunList = std::move(read.autoGunList);
    return true;
}

// Works like ReadWeapons with a single list: records gather in a local vector, faults do not stop
// the loop, and the holder's list is replaced only if the whole file was good.
bool ReadSkins(const std::filesystem::path& dataFolder, SkinDataHolder& holder) {
    DataReader r(dataFolder, "catalogue/skins.json");
    std::vector<SkinInfo> read;
    if (const json* list = r.Member(r.root(), "", "skins", true, true)) {
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = "skins[" + std::to_string(i) + "]";
            const json& record = (*list)[i];
            if (!record.is_object()) {
                r.Fail(where, "expected an object");
                continue;
            }
            // Ids are list positions and skeleton skins are numbered from "01", as the skins are authored.
            SkinInfo s;
            s.idSkin = static_cast<int>(i);
            // The number is one ahead of the id and padded to two digits: the record at index 0
            // gets id 0 and "01", the one at index 9 gets id 9 and "10".
            s.animSkin = engine::Format("{0:00}", i + 1);
            r.Read(record, where, "skinName", s.skinName, true);
            r.Read(record, where, "skinImg", s.skinImg, true);
            read.push_back(std::move(s));
        }
    }
    if (!r.ok()) return false;
    holder.iconSkinList = std::move(read);
    return true;
}

// ---- Effects: the looks of every pooled effect and the pre-made instances, from scene/game.json.

// An effect of kind T dressed in `look`; made switched off, so it first plays when it is set up and shown.
template <class T>
engine::Prefab EffectPrefab(engine::Scene& scene, const char* kind, std::shared_ptr<const EffectLook> look, int layer) {
    // The closure stores kind as a bare pointer, so callers must pass text that outlives the
    // prefab, such as the string literals used below. All instances share one read-only look
    // through the shared pointer, and the scene is held by reference.
    return [&scene, kind, look, layer](engine::Transform* parent) {
        engine::GameObject* go = scene.CreateGameObject(kind, parent);
        go->SetActive(false);
        go->SetLayer(layer);
        go->AddComponent<T>();
        // Runs after the component is added and while the object is still inactive, so the look's
        // parts are attached to an object that is not yet live.
        look->Build(*go, layer);
        return go;
    };
}

// The pool of kind T: its parent under `owner`, its template from section.kind.layers, and
// section.kind.preMade instances made up front so the first uses in a level create nothing.
template <class T>
void BuildEffectPool(DataReader& r, engine::Scene& scene, const json* section, const std::string& sectionName,
                     const char* kind, engine::Transform& owner, const char* parentName, int layer,
                     engine::Prefab& prefab, engine::Weak<engine::GameObject>& parent) {
    // Without a section or an entry for this kind, the look stays empty and preMade stays 0. The
    // holder and prefab are still made, so the manager's two fields are set either way.
    auto look = std::make_shared<EffectLook>();
    int preMade = 0;
    // The kind is the key looked up in the section as well as the name given to each instance, so
    // its spelling has to match the data file exactly.
    if (const json* k = section ? r.Member(*section, sectionName, kind, false, false) : nullptr) {
        const std::string where = sectionName + "." + kind;
        r.Read(*k, where, "preMade", preMade, false, 0, 64);
        look->Read(r, *k, where, "layers");
    }
    engine::GameObject* holder = scene.CreateGameObject(parentName, &owner);
    holder->SetLayer(layer);
    parent = holder;
    // The look must be fully read before this line: the move hands it to the prefab and leaves the
    // local pointer empty.
    prefab = EffectPrefab<T>(scene, kind, std::move(look), layer);
    for (int i = 0; i < preMade; ++i) prefab(&holder->transform());
}

// Each call ties one component type to its key in the section, its holder's name and the pair of
// manager fields it fills. These four must agree, since the compiler cannot tell a prefab or
// parent of one kind from another. Layer 0 keeps the effects visible to the main camera, which
// leaves out the interface layer.
void BuildWorldEffects(DataReader& r, engine::Scene& scene, EffectManager& m) {
    const json* s = r.Member(r.root(), "", "EffectManager", false, false);
    const std::string n = "EffectManager";
    engine::Transform& t = m.transform();
    BuildEffectPool<EffectInteracting>(r, scene, s, n, "EffectInteracting", t, "EffectInteractings", 0,
                                       m.effectInteractingPrf, m.effectInteractingsParent);
    BuildEffectPool<EffectBlood>(r, scene, s, n, "EffectBlood", t, "EffectBloods", 0, m.effectBloodPrf,
                                 m.effectBloodsParent);
    BuildEffectPool<EffectExplosion>(r, scene, s, n, "EffectExplosion", t, "EffectExplosions", 0,
                                     m.effectExplosionPrf, m.effectExplosionsParent);
    BuildEffectPool<EffectDestroyBalloon>(r, scene, s, n, "EffectDestroyBalloon", t, "EffectDestroyBalloons", 0,
                                          m.effectDestroyBalloonPrf, m.effectDestroyBalloonsParent);
    // Key and holder are spelled differently, "EffectDumbell..." and "EffectDumbbell...". The
    // first is looked up in the data file, so changing it here alone would lose the entry.
    BuildEffectPool<EffectDumbellUnlock>(r, scene, s, n, "EffectDumbellUnlock", t, "EffectDumbbellUnlocks", 0,
                                         m.effectDumbellUnlockPrf, m.effectDumbbellUnlocksParent);
    BuildEffectPool<EffectWoodBoxDestroy>(r, scene, s, n, "EffectWoodBoxDestroy", t, "EffectWoodBoxDestroys", 0,
                                          m.effectWoodBoxDestroyPrf, m.effectWoodBoxDestroysParent);
    BuildEffectPool<EffectHitRock>(r, scene, s, n, "EffectHitRock", t, "EffectHitRocks", 0, m.effectHitRockPrf,
                                   m.effectHitRocksParent);
    BuildEffectPool<EffectRockDestroy>(r, scene, s, n, "EffectRockDestroy", t, "EffectRockDestroys", 0,
                                       m.effectRockDestroyPrf, m.effectRockDestroysParent);
}

// A popup's words and motion: a label with a drop shadow, on a group that fades.
struct PopupLook {
    // The one field the reader demands; the rest fall back to the values given here, and the
    // motion to the defaults of EffectPopupAnimation.
    std::string text;
    float fontSize = 64;
    engine::Color color = engine::Color::White();
    engine::Color shadowColor = engine::Color(0, 0, 0, 0.6f);
    engine::Vector2 size{600, 120};
    EffectPopupAnimation::Motion motion;
};

// Fills a look that already holds its defaults, so an absent field leaves the default standing.
// The nested "size" and "animation" objects are optional as a whole and field by field.
void ReadPopupLook(DataReader& r, const json& k, const std::string& where, PopupLook& out) {
    r.Read(k, where, "text", out.text, true);
    r.Read(k, where, "fontSize", out.fontSize, false, 1.f, 1000.f);
    EffectLook::ReadColor(r, k, where, "color", out.color);
    EffectLook::ReadColor(r, k, where, "shadowColor", out.shadowColor);
    if (const json* sz = r.Member(k, where, "size", false, false)) {
        r.Read(*sz, where + ".size", "x", out.size.x, false, 1.f, 10000.f);
        r.Read(*sz, where + ".size", "y", out.size.y, false, 1.f, 10000.f);
    }
    if (const json* a = r.Member(k, where, "animation", false, false)) {
        const std::string at = where + ".animation";
        EffectPopupAnimation::Motion& anim = out.motion;
        // Above zero, unlike the pop and fade times, so a popup always has some length.
        r.Read(*a, at, "duration", anim.duration, false, 0.01f, 100.f);
        r.Read(*a, at, "popTime", anim.popTime, false, 0.f, 100.f);
        r.Read(*a, at, "fadeTime", anim.fadeTime, false, 0.f, 100.f);
        r.Read(*a, at, "startScale", anim.startScale, false, 0.f, 100.f);
        r.Read(*a, at, "peakScale", anim.peakScale, false, 0.f, 100.f);
        // The only motion value that may be negative, so a popup can move either way.
        r.Read(*a, at, "rise", anim.rise, false, -10000.f, 10000.f);
        r.Read(*a, at, "useUnscaledTime", anim.useUnscaledTime, false);
    }
}

// Makes one text child that fills its popup. It is called twice per popup, for the shadow and for
// the label, with the same words and size; only the offset and the colour differ.
engine::Text* PopupLabel(const char* name, engine::Transform& parent, const PopupLook& look, engine::Vector2 offset,
                         engine::Color color) {
    engine::GameObject* go = engine::CreateUIObject(name, &parent);
    auto* rt = go->GetComponent<engine::RectTransform>();
    // Anchors at opposite corners with a zero size delta stretch the label to its parent's size,
    // 600 by 120 with the default look. The offset then shifts the whole rectangle without
    // resizing it.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition(offset);
    auto* label = go->AddComponent<engine::Text>();
    label->text = look.text;
    label->fontSize = look.fontSize;
    label->alignment = engine::TextAlign::Center;
    label->verticalAlignment = engine::TextVAlign::Middle;
    // Long text runs past the rectangle on one line instead of breaking onto a second.
    label->wrap = false;
    label->color = color;
    return label;
}

// The popup counterpart of BuildEffectPool. Instances are made of interface objects and text
// rather than a particle look, so the prefab needs no scene reference; it captures the shared
// PopupLook and the kind, which again must be long-lived text.
template <class T>
void BuildPopupPool(DataReader& r, const json* section, const char* kind, engine::Transform& canvas,
                    const char* parentName, engine::Prefab& prefab, engine::Weak<engine::GameObject>& parent) {
    auto look = std::make_shared<PopupLook>();
    int preMade = 0;
    const std::string where = std::string("UIEffectManager.") + kind;
    if (const json* k = section ? r.Member(*section, "UIEffectManager", kind, false, true) : nullptr) {
        r.Read(*k, where, "preMade", preMade, false, 0, 64);
        ReadPopupLook(r, *k, where, *look);
    }
    engine::GameObject* holder = engine::CreateUIObject(parentName, &canvas);
    auto* holderRect = holder->GetComponent<engine::RectTransform>();
    // The holder covers the whole canvas, so a popup anchored at its centre is placed relative to
    // the centre of the canvas.
    holderRect->SetAnchors({0, 0}, {1, 1});
    holderRect->SetSizeDelta({0, 0});
    parent = holder;
    prefab = [kind, look](engine::Transform* p) {
        engine::GameObject* go = engine::CreateUIObject(kind, p);
        go->SetActive(false);
        auto* rt = go->GetComponent<engine::RectTransform>();
        rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
        rt->SetSizeDelta(look->size);
        // Popups lie over the interface, and without this they would swallow touches meant for the
        // buttons beneath. The group also gives the popup a single alpha for shadow and label
        // together.
        go->AddComponent<engine::CanvasGroup>()->blocksRaycasts = false;
        go->AddComponent<T>();
        go->AddComponent<EffectPopupAnimation>()->motion = look->motion;
        // The shadow is made before the label so that it is the earlier sibling and lies behind it
        // where siblings draw in hierarchy order. It is moved by 4 across and -5 vertically.
        PopupLabel("Shadow", go->transform(), *look, {4, -5}, look->shadowColor);
        PopupLabel("Label", go->transform(), *look, {0, 0}, look->color);
        return go;
    };
    for (int i = 0; i < preMade; ++i) prefab(&holder->transform());
}

// The interface effects on a canvas of their own, drawn over the interface: coin sparkles, popups and
// the win fireworks. Particles there are in interface world units (screen pixels).
void BuildInterfaceEffects(DataReader& r, engine::Scene& scene, UIEffectManager& m) {
    const json* s = r.Member(r.root(), "", "UIEffectManager", false, false);
    engine::GameObject* canvasObject = scene.CreateGameObject("UIEffectCanvas", &m.transform());
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    // Used when the section or field is absent. It has to stay above the order of the interface
    // canvases for the effects to appear on top of them.
    int sortingOrder = 50;
    if (s) r.Read(*s, "UIEffectManager", "sortingOrder", sortingOrder, false, -100000, 100000);
    canvas->sortingOrder = sortingOrder;
    engine::Transform& c = canvasObject->transform();

    // Built with the particle pool, not the popup pool, but on the interface layer and under the
    // canvas, since the main camera does not draw that layer.
    BuildEffectPool<EffectCollected>(r, scene, s, "UIEffectManager", "EffectCollected", c, "EffectCollecteds",
                                     engine::kUILayer, m.effectCollectedPrf, m.effectCollectedsParent);
    BuildPopupPool<EffectNoAmmo>(r, s, "EffectNoAmmo", c, "EffectNoAmmos", m.effectNoAmmoPrf, m.effectNoAmmosParent);
    BuildPopupPool<EffectHeadShoot>(r, s, "EffectHeadShoot", c, "EffectHeadShoots", m.effectHeadShootPrf,
                                    m.effectHeadShootsParent);

    // A plain local is enough here: the firework is built once on the spot and no prefab keeps the
    // look for later.
    EffectLook rockets;
    if (const json* f = s ? r.Member(*s, "UIEffectManager", "EffectFirework", false, false) : nullptr)
        rockets.Read(r, *f, "UIEffectManager.EffectFirework", "layers");
    engine::GameObject* fireworkObject = scene.CreateGameObject("EffectFirework", &c);
    fireworkObject->SetLayer(engine::kUILayer);
    auto* firework = fireworkObject->AddComponent<EffectFirework>();
    // Each particle system built from the look gets its own sound component, and both lists grow
    // in the same step, so equal indices belong together. With no layers the loop does not run and
    // the firework has two empty lists.
    for (engine::ParticleSystem* system : rockets.Build(*fireworkObject, engine::kUILayer)) {
        auto* sound = system->gameObject().AddComponent<EffectFireworkSound>();
        sound->fireworkParticle = system;
        firework->fireworkParticles.push_back(system);
        firework->effectFireworkSounds.push_back(sound);
    }
    m.effectFirework = firework;
}

// One reader serves both halves, so a fault in the world effects does not stop the interface
// effects from being built, and the result covers both.
bool BuildEffects(engine::Scene& scene, const GameSceneOptions& options, EffectManager& effects,
                  UIEffectManager& uiEffects) {
    DataReader r(options.dataFolder, "scene/game.json");
    BuildWorldEffects(r, scene, effects);
    BuildInterfaceEffects(r, scene, uiEffects);
    return r.ok();
}
}  // namespace

// Creates all objects between BeginBuild and EndBuild and returns whether every step succeeded.
// There is no early return in between, so EndBuild runs after a failure too, and the scene exists
// even when the result is false.
bool BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    scene.BeginBuild();

    // The world camera; the interface draws through its own camera on the interface layer. The follow
    // moves the rig, the shake jitters the camera inside it, so neither undoes the other.
    engine::GameObject* rig = scene.CreateGameObject("CameraFollow");
    // Set back along z so the camera inside the rig looks at the gameplay plane from a distance.
    rig->transform().SetPosition({0, 0, -10});
    auto* cameraFollow = rig->AddComponent<CameraFollow>();
    engine::GameObject* cam = scene.CreateGameObject("Main Camera", &rig->transform());
    cam->tag = "MainCamera";
    auto* camera = cam->AddComponent<engine::Camera>();
    cam->AddComponent<engine::AudioListener>();  // positional sound is heard from the camera
    cam->AddComponent<CameraShake>();
    camera->backgroundColor = engine::Color::Hex(0x0f1424);
    // Clears the single bit of the interface layer and leaves the others as they were, so
    // interface objects are not drawn a second time by the world camera.
    camera->cullingMask &= ~(1u << engine::kUILayer);

    auto* weaponDataHolder = AddManager<WeaponDataHolder>(scene, "WeaponDataHolder");
    auto* skinDataHolder = AddManager<SkinDataHolder>(scene, "SkinDataHolder");

    auto* gameManager = AddManager<GameManager>(scene, "GameManager");
    AddManager<GameDataManager>(scene, "GameDataManager");
    auto* gameController = AddManager<GameController>(scene, "GameController");
    AddManager<GoldManager>(scene, "GoldManager");
    auto* dailyMissionManager = AddManager<DailyMissionManager>(scene, "DailyMissionManager");
    // CameraZoom shares the CameraManager's object instead of getting one of its own; it is kept
    // here because ReadSceneValues fills it further down.
    auto* cameraZoom = AddManager<CameraManager>(scene, "CameraManager")->gameObject().AddComponent<CameraZoom>();
    auto* audioManager = AddManager<AudioManager>(scene, "AudioManager");
    AddManager<LightManager>(scene, "LightManager");
    // The weather objects, in BGEffect order; the manager hides them at start and shows one per level.
    auto* backgroundManager = AddManager<BackgroundManager>(scene, "BackgroundManager");
    AddManager<UIManager>(scene, "UIManager");
    auto* plugins = AddManager<PluginsManager>(scene, "PluginsManager");

    auto* effectManager = AddManager<EffectManager>(scene, "EffectManager");
    auto* uiEffectManager = AddManager<UIEffectManager>(scene, "UIEffectManager");
    AddManager<IngredientManager>(scene, "IngredientManager");
    AddManager<SlowMotion>(scene, "SlowMotion");

    // The level templates live, inactive, under the catalogues' "Levels" objects.
    auto* levelManager = AddManager<LevelManager>(scene, "LevelManager");
    engine::GameObject* levels = scene.CreateGameObject("Levels", &levelManager->transform());
    // Switched off before the levels are loaded below, so the templates placed under it do not
    // become active in the scene.
    levels->SetActive(false);
    levelManager->levelsParent = levels;
    AddManager<GameplayController>(scene, "GameplayController");

    // The second game flow has classes of the same names in the Ricolet namespace, and its objects
    // carry a prefix to keep them apart. Both flows have a child called "Levels", so it should be
    // reached through levelsParent and not by name.
    auto* ricoletLevelManager = AddManager<Ricolet::LevelManager>(scene, "Ricolet_LevelManager");
    engine::GameObject* ricoletLevels = scene.CreateGameObject("Levels", &ricoletLevelManager->transform());
    ricoletLevels->SetActive(false);
    ricoletLevelManager->levelsParent = ricoletLevels;
    auto* ricoletFlow = AddManager<Ricolet::GameplayController>(scene, "Ricolet_GameplayController");
    // Left active, unlike the "Levels" object.
    ricoletFlow->levelCloneParent = scene.CreateGameObject("LevelClones", &ricoletFlow->transform());

    // Every file is read even when an earlier one failed, so that all faults are reported at once.
    bool ok = ReadSceneValues(options.dataFolder, *gameManager, *plugins, *gameController, *levelManager, *cameraFollow,
                              *cameraZoom);
    // Skipping the levels leaves the result as it was, so a build without them can still succeed.
    if (options.loadLevels) ok = levelManager->LoadLevels(options.dataFolder) && ok;
    if (options.loadLevels) ok = ricoletLevelManager->LoadLevels(options.dataFolder) && ok;
    // The call stands to the left of && on purpose: with ok first, short-circuit evaluation would
    // skip this step after an earlier failure, and its faults would be missed. New steps need the
    // same order.
    ok = BuildDailyMissions(scene, options, *dailyMissionManager) && ok;
    ok = ReadSettings(options.dataFolder, *gameManager) && ok;
    ok = ReadWeapons(options.dataFolder, *weaponDataHolder) && ok;
    ok = ReadSkins(options.dataFolder, *skinDataHolder) && ok;
    ok = BuildAudio(scene, options, *audioManager) && ok;
    ok = BuildEffects(scene, options, *effectManager, *uiEffectManager) && ok;
    ok = BuildBackground(scene, options, *backgroundManager) && ok;
    ok = BuildOpponents(scene, options) && ok;
    ok = BuildLevelFlow(scene, options) && ok;
    ok = BuildHero(scene, options) && ok;
    ok = BuildInterface(scene, options) && ok;
    ok = BuildServices(scene, options) && ok;

    scene.EndBuild();
    return ok;
}
