#pragma once
// Owner of the save record: loads or creates it at start, repairs it against the level catalogues,
// shares it by reference and writes it back to "GameData.bin".
#include <string>

#include "engine/core/Component.h"
#include "engine/core/SingleInstance.h"
#include "game/core/GameData.h"

class GameDataManager : public engine::Component, public engine::SingleInstance<GameDataManager> {
public:
    GameData data;  // the live record

    static inline std::string dataSaveLocation;                  // the data folder and "/"
    static inline const std::string dataSaveFileName = "GameData.bin";
    static inline std::string gameDataDirectory;                 // the save file's full path
    static inline bool wasLoaded = false;
    static inline bool isSaving = false;
    bool isFirstOpen = false;  // the save was created during this start

    void Awake() override;
    void OnStart();

    // The live record; null, with an error logged, when there is no manager.
    static GameData* GetGameData();

    // False when another save is running or the file could not be written.
    bool SaveGameData();
    bool LoadGameData();
    void CheckGameData();

    static bool IsRestartLevel();
    static bool IsRestartLevel_Ricolet();
    // -1 locked, 0 open, 1 passed, 2 the current challenge level.
    static int GetGameResult_Ricolet(int levelIndex);
    static void SetGameResult_Ricolet(int levelIndex, int result);
};
