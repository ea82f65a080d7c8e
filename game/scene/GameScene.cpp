#include "game/scene/GameScene.h"

#include <limits>
#include <string>

#include "engine/core/Format.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/ui/RectTransform.h"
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
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/EffectManager.h"
#include "game/presentation/LightManager.h"
#include "game/scene/DataReader.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/RemoteConfigController.h"
#include "game/ui/UIManager.h"

using nlohmann::json;

namespace {
constexpr int kIntMax = std::numeric_limits<int>::max();

template <class T>
T* AddManager(engine::Scene& scene, const char* name) {
    return scene.CreateGameObject(name)->AddComponent<T>();
}

bool ReadSceneValues(const std::filesystem::path& dataFolder, GameManager& gameManager, PluginsManager& plugins,
                     GameController& gameController, LevelManager& levelManager) {
    DataReader r(dataFolder, "scene/game.json");
    if (const json* gm = r.Member(r.root(), "", "GameManager", false, false)) {
        r.Read(*gm, "GameManager", "targetFrameRate", gameManager.targetFrameRate, false, -1, 1000);
        r.Read(*gm, "GameManager", "sleepTime", gameManager.sleepTime, false, -2, kIntMax);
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
    return r.ok();
}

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
    WeaponDataHolder read;
    for (int c = 0; c < kLevelWeaponCount; ++c) {
        const auto levelWeapon = static_cast<LevelWeapon>(c);
        const std::string className(LevelWeaponName(levelWeapon));
        const json* list = r.Member(r.root(), "", className, true, true);
        if (!list) continue;
        std::vector<WeaponInfo>& out = *read.GetList(levelWeapon);
        for (size_t i = 0; i < list->size(); ++i) {
            const std::string where = className + "[" + std::to_string(i) + "]";
            const json& record = (*list)[i];
            if (!record.is_object()) {
                r.Fail(where, "expected an object");
                continue;
            }
            WeaponInfo w;
            w.levelWeapon = levelWeapon;
            w.idWeapon = static_cast<int>(i);
            r.Read(record, where, "nameWeapon", w.nameWeapon, true);
            r.Read(record, where, "spriteWeapon", w.spriteWeapon, true);
            r.Read(record, where, "damagePerBullet", w.damagePerBullet, true, 0, 1000000);
            r.Read(record, where, "bulletPerOneShoot", w.bulletPerOneShoot, true, 1, 100);
            r.Read(record, where, "totalBullet", w.totalBullet, true, 1, 10000);
            r.Read(record, where, "price", w.price, true, 0, 1000000);
            r.Read(record, where, "shootingClip", w.shootingClip, false);
            r.Read(record, where, "reloadingClip", w.reloadingClip, false);
            r.Read(record, where, "attachmentName", w.attachmentName, true);
            if (w.attachmentName.empty()) r.Fail(where + ".attachmentName", "must not be empty");
            out.push_back(std::move(w));
        }
    }
    if (!r.ok()) return false;
    holder.pistolsList = std::move(read.pistolsList);
    holder.subMachineList = std::move(read.subMachineList);
    holder.superList = std::move(read.superList);
    holder.autoGunList = std::move(read.autoGunList);
    return true;
}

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
}  // namespace

bool BuildGameScene(engine::Scene& scene, const GameSceneOptions& options) {
    scene.BeginBuild();

    // The world camera; the interface draws through its own camera on the interface layer.
    engine::GameObject* cam = scene.CreateGameObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    auto* camera = cam->AddComponent<engine::Camera>();
    camera->backgroundColor = engine::Color::Hex(0x0f1424);
    camera->cullingMask &= ~(1u << engine::kUILayer);

    auto* weaponDataHolder = AddManager<WeaponDataHolder>(scene, "WeaponDataHolder");
    auto* skinDataHolder = AddManager<SkinDataHolder>(scene, "SkinDataHolder");

    auto* gameManager = AddManager<GameManager>(scene, "GameManager");
    AddManager<GameDataManager>(scene, "GameDataManager");
    auto* gameController = AddManager<GameController>(scene, "GameController");
    AddManager<GoldManager>(scene, "GoldManager");
    AddManager<DailyMissionManager>(scene, "DailyMissionManager");
    AddManager<CameraManager>(scene, "CameraManager");
    AddManager<AudioManager>(scene, "AudioManager");
    AddManager<LightManager>(scene, "LightManager");
    AddManager<BackgroundManager>(scene, "BackgroundManager");
    AddManager<UIManager>(scene, "UIManager");
    auto* plugins = AddManager<PluginsManager>(scene, "PluginsManager");
    AddManager<AnalyticsManager>(scene, "AnalyticsManager");
    AddManager<RemoteConfigController>(scene, "RemoteConfigController");
    AddManager<AdsManager>(scene, "AdsManager");

    AddManager<EffectManager>(scene, "EffectManager");
    AddManager<IngredientManager>(scene, "IngredientManager");
    AddManager<SlowMotion>(scene, "SlowMotion");

    // The level templates live, inactive, under the catalogues' "Levels" objects.
    auto* levelManager = AddManager<LevelManager>(scene, "LevelManager");
    engine::GameObject* levels = scene.CreateGameObject("Levels", &levelManager->transform());
    levels->SetActive(false);
    levelManager->levelsParent = levels;
    AddManager<GameplayController>(scene, "GameplayController");

    auto* ricoletLevelManager = AddManager<Ricolet::LevelManager>(scene, "Ricolet_LevelManager");
    engine::GameObject* ricoletLevels = scene.CreateGameObject("Levels", &ricoletLevelManager->transform());
    ricoletLevels->SetActive(false);
    ricoletLevelManager->levelsParent = ricoletLevels;
    AddManager<Ricolet::GameplayController>(scene, "Ricolet_GameplayController");

    // Every file is read even when an earlier one failed, so that all faults are reported at once.
    bool ok = ReadSceneValues(options.dataFolder, *gameManager, *plugins, *gameController, *levelManager);
    ok = ReadSettings(options.dataFolder, *gameManager) && ok;
    ok = ReadWeapons(options.dataFolder, *weaponDataHolder) && ok;
    ok = ReadSkins(options.dataFolder, *skinDataHolder) && ok;

    scene.EndBuild();
    return ok;
}
