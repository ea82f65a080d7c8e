#pragma once
// The boot object of the game scene: fixes the frame rate and the screen sleep timeout, then starts
// every manager explicitly and in a fixed order, so that none relies on the engine's start order.
// It also measures the frame rate, forwards focus returns, saves on quit and holds the developer
// switches and the store links that the panels open.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/SingleInstance.h"

class GameDataManager;
class GameController;
class GoldManager;
class DailyMissionManager;
class CameraManager;
class AudioManager;
class LightManager;
class BackgroundManager;
class UIManager;
class PluginsManager;

class GameManager : public engine::Component, public engine::SingleInstance<GameManager> {
public:
    using OnApplicationFocusCallback = void();

    // The managers, in start order; taken in the init step.
    engine::Weak<GameDataManager> gameDataManager;
    engine::Weak<GameController> gameController;
    engine::Weak<GoldManager> goldManager;
    engine::Weak<DailyMissionManager> dailyMissionManager;
    engine::Weak<CameraManager> cameraManager;
    engine::Weak<AudioManager> audioManager;
    engine::Weak<LightManager> lightManager;
    engine::Weak<BackgroundManager> backgroundManager;
    engine::Weak<UIManager> uIManager;
    engine::Weak<PluginsManager> pluginsManager;

    // Scene values.
    int targetFrameRate = 60;
    int sleepTime = 120;             // screen sleep timeout, seconds
    float updateRateSeconds = 4;     // frame-rate measurements per second
    bool isTestMode = false;         // rich new save, everything unlocked, rewards without ads
    bool isTestLevel = false;        // the hero cannot be killed
    bool isTestSound = true;         // the hero's random voice lines
    bool isSelectLevel = false;      // the level-select tool panel
    // Settings: the store's app-page address with {0} for the app identifier.
    std::string storeAppPageTemplate;

    static inline bool wasLoaded = false;    // every manager has started
    static inline bool focusEnable = false;  // false: the next return of focus is swallowed
    static inline engine::Event<OnApplicationFocusCallback> onApplicationFocus;
    static inline std::string developerPageLink;
    static inline std::string gamePageLink;
    static inline std::string socialPageLink;
    static inline float fps = 0;

    int frameCount = 0;
    float dt = 0;

    void Awake() override;
    void Start() override;  // the boot sequence, before the first frame
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;
    void OnApplicationQuit() override;

    static void QuitGame();

private:
    void Setup();
    void Init();
    void StartManagers();
};
