#pragma once
// Shared by the save-file tests: a byte builder for hand-made streams, a temporary folder, and a
// record with something in every field.
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <string_view>

#include "engine/platform/Nrbf.h"
#include "game/core/GameData.h"

namespace savetest {

// Little-endian stream bytes, record by record.
struct Bytes {
    std::string s;

    Bytes& u8(uint8_t v) {
        s += static_cast<char>(v);
        return *this;
    }
    Bytes& rec(engine::nrbf::RecordType t) { return u8(static_cast<uint8_t>(t)); }
    Bytes& i32(int32_t v) { return raw(v); }
    Bytes& i64(int64_t v) { return raw(v); }
    template <class T>
    Bytes& raw(T v) {
        char b[sizeof(T)];
        std::memcpy(b, &v, sizeof(T));
        s.append(b, sizeof(T));
        return *this;
    }
    // A length-prefixed string.
    Bytes& str(std::string_view text) {
        auto n = static_cast<uint32_t>(text.size());
        do {
            uint8_t b = n & 0x7F;
            n >>= 7;
            u8(n ? (b | 0x80) : b);
        } while (n);
        s += text;
        return *this;
    }
    Bytes& header(int32_t root = 1) {
        return rec(engine::nrbf::RecordType::SerializedStreamHeader).i32(root).i32(-1).i32(1).i32(0);
    }
    Bytes& end() { return rec(engine::nrbf::RecordType::MessageEnd); }
};

// A folder of its own for each test, removed afterwards.
class TempDir {
public:
    TempDir() {
        std::random_device rd;
        path_ =
            std::filesystem::temp_directory_path() / ("korvane-save-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(path_);
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Every field away from its default; lists long enough to grow several times; a non-ASCII version.
inline GameData FullRecord() {
    GameData d = GameData::CreateNew("1.2.3-\u00e9t\u00e9 \u2713", 638412345678901234, false);
    d.vibrationOn = true;
    d.haveAds = false;
    d.interShowCount = 17;
    d.gold = 123456;
    d.levelIndex = 44;
    d.highestLevelIndex = 45;
    d.isRandomLevel = true;
    for (int i = 0; i < 45; ++i) d.gameResults->push_back(i * 7 - 3);
    d.currentCheckPointIndex = 2;
    d.isRate = true;
    d.rateValue = 5;
    d.newSkinPercent = 0.3f;
    d.isFirstRewardNewSkin = false;
    d.ticks_DailyMission = 638412000000000000;
    d.dateTicks_DailyMission = 638411904000000000;
    d.timeTicks_DailyMission = 96000000000;
    d.wasRewardCompletedMissionGift = true;
    d.dailyMissions.emplace();
    d.dailyMissions->push_back({DailyMissionType::KillBoss, 2, 1, false, false, 600});
    d.dailyMissions->push_back({DailyMissionType::OnlineTime, 30, 31, true, true, 450});
    d.dailyMissions->push_back({static_cast<DailyMissionType>(-7), 20, 0, false, false, -250});
    d.levelIndex_Ricolet = 3;
    d.highestLevelIndex_Ricolet = 4;
    for (int i = 0; i < 300; ++i) d.gameResults_Ricolet->push_back(i < 4 ? 1 : 0);
    d.new_Ricolet = true;
    return d;
}

}  // namespace savetest
