#include "game/core/GameDataManager.h"

#include <filesystem>
#include <system_error>

#include "engine/core/DateTime.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/challenge/LevelManager.h"
#include "game/core/GameDataFile.h"
#include "game/core/GameDataRepair.h"
#include "game/core/GameManager.h"
#include "game/core/WeaponPref.h"
#include "game/economy/DailyMissionManager.h"
#include "game/economy/GoldManager.h"
#include "game/levelflow/LevelManager.h"

namespace fs = std::filesystem;

namespace {
// Whether `index` names an entry of the challenge results.
bool Covers(const std::optional<std::vector<int32_t>>& list, int index) {
    return list && index >= 0 && index < static_cast<int>(list->size());
}

}  // namespace

void GameDataManager::Awake() {
    if (!ClaimInstance(engine::InstanceRule::DestroyNewcomer)) return;
    wasLoaded = false;
    isSaving = false;
}

void GameDataManager::OnStart() {
    wasLoaded = false;
    dataSaveLocation = engine::Application::persistentDataPath().string() + "/";
    gameDataDirectory = dataSaveLocation + dataSaveFileName;
    LoadGameData();
    CheckGameData();
    WeaponPref::SetupOnFirstLogin();
    wasLoaded = true;
}

GameData* GameDataManager::GetGameData() {
    if (!instance) {
        engine::Log::Error("NULL Instance GameDataManager");
        return nullptr;
    }
    return &instance->data;
}

bool GameDataManager::LoadGameData() {
    const fs::path path = gameDataDirectory;
    std::error_code ec;
    fs::path backup = path;
    backup += ".bak";
    if (fs::exists(path, ec) || fs::exists(backup, ec)) engine::Log::Info("GameDataManager Loading");

    GameDataFile::LoadResult loaded = GameDataFile::Load(path);
    if (loaded.outcome == GameDataFile::LoadOutcome::Loaded || loaded.outcome == GameDataFile::LoadOutcome::Restored) {
        data = std::move(loaded.data);
        engine::Log::Info("GameDataManager Done");
        isFirstOpen = false;
        return true;
    }

    // No save, or one that could not be read (it has been set aside): the game goes on from a fresh
    // record, written at once.
    engine::Log::Info("GameDataManager Creating");
    const bool isTestMode = GameManager::instance && GameManager::instance->isTestMode;
    data = GameData::CreateNew(engine::Application::version(), engine::DateTime::UtcNow().Ticks(), isTestMode);
    engine::Log::Info("GameDataManager Done");
    engine::PlayerPrefs::SetString("version", engine::Application::version());
    SaveGameData();
    isFirstOpen = true;
    return true;
}

void GameDataManager::CheckGameData() {
    const int levelCount = LevelManager::instance ? LevelManager::instance->GetLevelCount() : 0;
    const int ricoletCount = Ricolet::LevelManager::instance ? Ricolet::LevelManager::instance->GetLevelCount() : 0;

    RepairUnreachableValues(data, levelCount);

    // New main-mode levels have arrived since the player ran out of them.
    if (data.isRandomLevel && data.highestLevelIndex < levelCount) {
        data.isRandomLevel = false;
        data.levelIndex = data.highestLevelIndex;
    }

    // Lists only grow: a catalogue that shrinks leaves its extra entries in place.
    if (!data.gameResults) data.gameResults.emplace();
    if (static_cast<int>(data.gameResults->size()) < levelCount) data.gameResults->resize(levelCount, 0);

    if (!data.gameResults_Ricolet) data.gameResults_Ricolet.emplace();
    if (static_cast<int>(data.gameResults_Ricolet->size()) >= ricoletCount) return;
    data.gameResults_Ricolet->resize(ricoletCount, 0);
    data.new_Ricolet = false;  // the home screen announces the new challenge levels again
}

bool GameDataManager::SaveGameData() {
    if (isSaving) return false;
    engine::Log::Info("GameDataManager Saving");
    isSaving = true;

    std::error_code ec;
    fs::create_directories(dataSaveLocation, ec);
    // No empty placeholder file first: the write replaces the file whole or not at all, so an
    // interrupted save cannot leave an empty "GameData.bin" behind.

    if (GoldManager::instance && GoldManager::instance->wasInit) data.gold = GoldManager::instance->gold;
    if (DailyMissionManager::instance && DailyMissionManager::instance->wasInit) {
        // The manager works on the record's own list; a list of its own is copied in.
        const std::vector<DailyMission>* missions = DailyMissionManager::instance->GetDailyMissions();
        if (missions && (!data.dailyMissions || missions != &*data.dailyMissions)) data.dailyMissions = *missions;
    }

    // Written on the writer thread: the disk's flushes would cost the frame milliseconds.
    const bool written = GameDataFile::SaveLater(gameDataDirectory, data);
    // A failed write must not leave the guard up, or no save would ever run again.
    isSaving = false;
    if (!written) return false;
    engine::Log::Info("GameDataManager Done");
    return true;
}

bool GameDataManager::IsRestartLevel() {
    const GameData* d = GetGameData();
    return d && d->levelIndex < d->highestLevelIndex;
}

bool GameDataManager::IsRestartLevel_Ricolet() {
    if (!instance) return true;
    const GameData& d = instance->data;
    if (!Covers(d.gameResults_Ricolet, d.levelIndex_Ricolet)) return true;
    return (*d.gameResults_Ricolet)[d.levelIndex_Ricolet] > 0;
}

int GameDataManager::GetGameResult_Ricolet(int levelIndex) {
    if (!instance) return -1;
    const GameData& d = instance->data;
    if (!Covers(d.gameResults_Ricolet, levelIndex) || levelIndex > d.highestLevelIndex_Ricolet) return -1;
    if (levelIndex == d.levelIndex_Ricolet) return 2;
    return (*d.gameResults_Ricolet)[levelIndex];
}

void GameDataManager::SetGameResult_Ricolet(int levelIndex, int result) {
    if (!instance) return;
    GameData& d = instance->data;
    if (Covers(d.gameResults_Ricolet, levelIndex)) (*d.gameResults_Ricolet)[levelIndex] = result;
}
