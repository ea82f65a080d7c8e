#pragma once
// The saved progress record. Members, names, types and order are those of the save file
// "GameData.bin" (docs/save-format.md); do not reorder them, and list a new one in VisitFields.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "game/core/DailyMission.h"

struct GameData {
    std::string version;
    int64_t dateTicks = 0;
    int64_t timeTicks = 0;
    bool musicOn = false;
    bool sfxOn = false;
    bool vibrationOn = false;
    bool haveAds = false;
    int32_t interShowCount = 0;
    int32_t gold = 0;
    int32_t levelIndex = 0;
    int32_t highestLevelIndex = 0;
    bool isRandomLevel = false;
    std::optional<std::vector<int32_t>> gameResults;  // absent until created or loaded
    int32_t currentCheckPointIndex = -1;
    bool isRate = false;
    int32_t rateValue = 0;
    float newSkinPercent = 0;
    bool isFirstRewardNewSkin = false;
    int64_t ticks_DailyMission = 0;
    int64_t dateTicks_DailyMission = 0;
    int64_t timeTicks_DailyMission = 0;
    bool wasRewardCompletedMissionGift = false;
    std::optional<std::vector<DailyMission>> dailyMissions;
    int32_t levelIndex_Ricolet = 0;
    int32_t highestLevelIndex_Ricolet = 0;
    std::optional<std::vector<int32_t>> gameResults_Ricolet;
    bool new_Ricolet = false;

    // The record of a first launch: created now (`utcNowTicks`, split into its date and time of
    // day) by app `version`, with 500 gold (99999 in test mode), music and sound on, vibration off,
    // advertisements on, the two result lists empty and no missions yet.
    static GameData CreateNew(std::string_view version, int64_t utcNowTicks, bool isTestMode);

    // Calls f(name, member) for every member in declaration order, which is the file's order. The
    // save file and the save tool are written against this one list.
    template <class Self, class F>
    static void VisitFields(Self& d, F&& f) {
        f("version", d.version);
        f("dateTicks", d.dateTicks);
        f("timeTicks", d.timeTicks);
        f("musicOn", d.musicOn);
        f("sfxOn", d.sfxOn);
        f("vibrationOn", d.vibrationOn);
        f("haveAds", d.haveAds);
        f("interShowCount", d.interShowCount);
        f("gold", d.gold);
        f("levelIndex", d.levelIndex);
        f("highestLevelIndex", d.highestLevelIndex);
        f("isRandomLevel", d.isRandomLevel);
        f("gameResults", d.gameResults);
        f("currentCheckPointIndex", d.currentCheckPointIndex);
        f("isRate", d.isRate);
        f("rateValue", d.rateValue);
        f("newSkinPercent", d.newSkinPercent);
        f("isFirstRewardNewSkin", d.isFirstRewardNewSkin);
        f("ticks_DailyMission", d.ticks_DailyMission);
        f("dateTicks_DailyMission", d.dateTicks_DailyMission);
        f("timeTicks_DailyMission", d.timeTicks_DailyMission);
        f("wasRewardCompletedMissionGift", d.wasRewardCompletedMissionGift);
        f("dailyMissions", d.dailyMissions);
        f("levelIndex_Ricolet", d.levelIndex_Ricolet);
        f("highestLevelIndex_Ricolet", d.highestLevelIndex_Ricolet);
        f("gameResults_Ricolet", d.gameResults_Ricolet);
        f("new_Ricolet", d.new_Ricolet);
    }

    bool operator==(const GameData&) const = default;
};
