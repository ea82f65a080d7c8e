/*
 * Builds the record of a first launch; members not assigned here keep the defaults of their
 * declarations.
 */
#include "game/core/GameData.h"

#include "engine/core/DateTime.h"

GameData GameData::CreateNew(std::string_view version, int64_t utcNowTicks, bool isTestMode) {
    GameData d;
    d.version = std::string(version);
    d.timeTicks = utcNowTicks % engine::TimeSpan::TicksPerDay;
    d.dateTicks = utcNowTicks - d.timeTicks;
    d.musicOn = true;
    d.sfxOn = true;
    d.vibrationOn = false;
    d.haveAds = true;
    d.gold = isTestMode ? 99999 : 500;
    // emplace() makes the list present but empty, so it is saved as a list and not as null.
    d.gameResults.emplace();
    d.isFirstRewardNewSkin = true;
    d.gameResults_Ricolet.emplace();
    return d;
}
