#include "game/core/GameManager.h"

#include <cmath>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/core/Time.h"
#include "engine/platform/Application.h"
#include "engine/platform/Screen.h"
#include "game/core/GameController.h"
#include "game/core/GameDataManager.h"
#include "game/core/PluginsManager.h"
#include "game/economy/DailyMissionManager.h"
#include "game/economy/GoldManager.h"
#include "game/presentation/AudioManager.h"
#include "game/presentation/BackgroundManager.h"
#include "game/presentation/CameraManager.h"
#include "game/presentation/LightManager.h"
#include "game/services/AnalyticsManager.h"
#include "game/ui/UIManager.h"

namespace {
// Starts one manager, or says which one the scene lacks; the boot goes on either way.
template <class T>
void StartManager(const engine::Weak<T>& manager, std::string_view name) {
    if (!manager) {
        engine::Log::Error(engine::Format("NULL Instance {0}", name));
        return;
    }
    engine::Log::Info(engine::Format("OnStart {0}", name));
    manager->OnStart();
}
}  // namespace

void GameManager::Awake() {
    if (!ClaimInstance(engine::InstanceRule::DestroyNewcomer)) return;
    // The game scene is loaded once per run: its statics start from their first values.
    wasLoaded = false;
    focusEnable = false;
    fps = 0;
}

void GameManager::Start() {
    wasLoaded = false;
    Setup();
    engine::Log::Info(engine::Format("persistentDataPath: {0}", engine::Application::persistentDataPath().string()));
    engine::Log::Info(engine::Format("gamePageLink: {0}", gamePageLink));
    engine::Log::Info(engine::Format("developerPageLink: {0}", developerPageLink));
    engine::Log::Info(engine::Format("socialPageLink: {0}", socialPageLink));
    Init();
    StartManagers();
    wasLoaded = true;
}

void GameManager::Setup() {
    engine::Application::targetFrameRate = targetFrameRate;
    engine::Screen::sleepTimeout = sleepTime;
    gamePageLink = engine::Format(storeAppPageTemplate, engine::Application::identifier());
}

void GameManager::Init() {
    gameDataManager = GameDataManager::instance;
    gameController = GameController::instance;
    goldManager = GoldManager::instance;
    dailyMissionManager = DailyMissionManager::instance;
    cameraManager = CameraManager::instance;
    audioManager = AudioManager::instance;
    lightManager = LightManager::instance;
    backgroundManager = BackgroundManager::instance;
    uIManager = UIManager::instance;
    pluginsManager = PluginsManager::instance;
}

void GameManager::StartManagers() {
    // Save data first: the controller's catalogues, the wallet, the missions and the sound switches
    // all read it; the interface starts once every piece of game state is ready.
    StartManager(gameDataManager, "GameDataManager");
    StartManager(gameController, "GameController");
    StartManager(goldManager, "GoldManager");
    StartManager(dailyMissionManager, "DailyMissionManager");
    StartManager(cameraManager, "CameraManager");
    StartManager(audioManager, "AudioManager");
    StartManager(lightManager, "LightManager");
    StartManager(backgroundManager, "BackgroundManager");
    StartManager(uIManager, "UIManager");
    StartManager(pluginsManager, "PluginsManager");
}

void GameManager::Update() {
    ++frameCount;
    dt += engine::Time::unscaledDeltaTime;
    const float period = 1.0f / updateRateSeconds;
    if (dt > period) {
        fps = std::ceil(static_cast<float>(frameCount) / dt);
        frameCount = 0;
        dt -= period;
    }
}

void GameManager::OnApplicationFocus(bool hasFocus) {
    if (!wasLoaded) return;
    if (!hasFocus) {
        engine::Log::Info("Game Unfocus");
        AnalyticsManager::LogScreenUse("", "");
        return;
    }
    AnalyticsManager::LogLastScreenUse();
    if (focusEnable) {
        engine::Log::Info("Game Focus");
        onApplicationFocus.Invoke();
    } else {
        // Coming back from a page the game sent the player to, or the first return after start.
        engine::Log::Info("Enable Focusable");
        focusEnable = true;
    }
}

void GameManager::OnApplicationQuit() {
    if (wasLoaded && GameDataManager::wasLoaded && GameDataManager::instance) GameDataManager::instance->SaveGameData();
    engine::Files::FinishWrites();  // the last save and preferences are on disk before the app goes
}

void GameManager::QuitGame() { engine::Application::Quit(); }
