// Our side of the save-file interop tests, the counterpart of SavePeer.cs:
//
//   save_peer write CASE FILE   write the record of CASE (full, fresh) with our writer
//   save_peer check CASE FILE   read FILE with our reader and compare every field with CASE; then
//                               check that writing what was read gives the file's bytes again
//   save_peer repair CASE FILE OUT   read and compare as check does, repair the record as the game
//                               does on load and write it to OUT
#include <bit>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>

#include "engine/core/DateTime.h"
#include "engine/platform/Files.h"
#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"
#include "game/core/GameDataFile.h"
#include "game/core/GameDataRepair.h"

namespace {

// Builds a fixed GameData record for a named case and measures the game's save reader, writer and
// repair against it. Expected fills the record; main either hands it to GameDataFile::Write or
// reads a file and gives both records to Compare, which goes through Field and the Show overloads.
// Mismatches are printed and added to the shared failures counter instead of ending the run, so
// one run reports them together. The exit status is 0 for success, 1 for a failed read, write or
// comparison and 2 for a wrong call.
DailyMission Mission(DailyMissionType type, int32_t require, int32_t current, bool completed, bool reward, SInt gold) {
    DailyMission m;
    m.missionType = type;
    m.requireAmount = require;
    m.currentAmount = current;
    m.wasCompleted = completed;
    m.wasReward = reward;
    m.goldReward = gold;
    return m;
}
// Passes the key together with value ^ key, so a mission can carry a chosen key. For example, 500
// under key 77 is stored as 441, and 441 ^ 77 gives 500 again.
SInt Keyed(int32_t value, int32_t key) { return SInt::FromStored(key, value ^ key); }

// Keep in step with Expected() in SavePeer.cs.
bool Expected(const std::string& name, GameData& d) {
    // Starts from a default record, so a case sets only what differs from the defaults and nothing
    // the caller left in d survives. An unknown name returns false with d already reset.
    d = GameData{};
    if (name == "full") {
        const int64_t start = 638412345678901234;
        // The text mixes one-, two- and three-byte UTF-8 characters: 15 characters but 22 bytes,
        // so a length counted in characters would not match. The escape takes exactly four hex
        // digits, which keeps the e of "eta" out of it.
        d.version = "2.7.1-\u03b2eta \u2713 \u65e5\u672c";
        // Taking off the remainder of a day rounds the tick count down to midnight.
        d.dateTicks = 638400000000000000 - 638400000000000000 % engine::TimeSpan::TicksPerDay;
        d.timeTicks = 123456789012;
        d.musicOn = false;
        d.sfxOn = true;
        d.vibrationOn = true;
        d.haveAds = false;
        d.interShowCount = 17;
        d.gold = 123456;
        d.levelIndex = 44;
        d.highestLevelIndex = 45;
        d.isRandomLevel = true;
        d.gameResults.emplace();
        // Gives 0, 993, 1993, 0, 3993 and so on up to 43993 at index 44, so a lost, repeated or
        // shifted entry shows.
        for (int i = 0; i < 45; ++i) d.gameResults->push_back(i % 3 == 0 ? 0 : i * 1000 - 7);
        d.currentCheckPointIndex = -1;
        d.isRate = true;
        d.rateValue = 4;
        d.newSkinPercent = 0.7f;
        d.isFirstRewardNewSkin = false;
        d.ticks_DailyMission = start;
        // Date and time are the two parts of start, whole days and the rest of the day, and add up
        // to it again.
        d.dateTicks_DailyMission = start - start % engine::TimeSpan::TicksPerDay;
        d.timeTicks_DailyMission = start % engine::TimeSpan::TicksPerDay;
        d.wasRewardCompletedMissionGift = true;
        // The fourth mission holds values play would hardly give: a type cast from the bare number
        // 42, a negative requirement, the largest int32 and a key of only the sign bit. Under that
        // key -250 is stored as 2147483398, so the sign must come back through the key.
        d.dailyMissions = std::vector<DailyMission>{
            Mission(DailyMissionType::KillBoss, 2, 3, true, true, Keyed(600, 0x1F2E3D4C)),
            Mission(DailyMissionType::OnlineTime, 30, 12, false, false, Keyed(450, -123456789)),
            Mission(DailyMissionType::Headshot, 25, 25, true, false, Keyed(500, 77)),
            Mission(static_cast<DailyMissionType>(42), -5, std::numeric_limits<int32_t>::max(), false, true,
                    Keyed(-250, std::numeric_limits<int32_t>::min())),
            Mission(DailyMissionType::KillEnemy, 50, 0, false, false, Keyed(0, 1)),
        };
        d.levelIndex_Ricolet = 7;
        d.highestLevelIndex_Ricolet = 9;
        d.gameResults_Ricolet.emplace();
        // Nine ones, then 121 zeros.
        for (int i = 0; i < 130; ++i) d.gameResults_Ricolet->push_back(i < 9 ? 1 : 0);
        d.new_Ricolet = true;
        return true;
    }
    if (name == "fresh") {
        // A fixed tick count in place of the clock makes the case the same on every run.
        d = GameData::CreateNew("0.1.0", 638500000000000000 + 98765432100, false);
        return true;
    }
    if (name == "odd") {
        d.version = "";  // null in the file
        // The limits of the 64-bit and 32-bit fields, so a narrowed or sign-changed value cannot
        // pass as a match.
        d.dateTicks = std::numeric_limits<int64_t>::max();
        d.timeTicks = std::numeric_limits<int64_t>::min();
        d.gold = std::numeric_limits<int32_t>::min();
        d.interShowCount = std::numeric_limits<int32_t>::max();
        d.currentCheckPointIndex = 3;
        d.newSkinPercent = -std::numeric_limits<float>::infinity();
        d.dailyMissions = std::vector<DailyMission>{
            Mission(DailyMissionType::DestroyGas, 10, 4, false, false, SInt(0)),  // no reward in the file
            Mission(DailyMissionType::PassLevel, 15, 15, true, false, Keyed(750, 0x55AA55AA)),
        };
        d.gameResults_Ricolet = std::vector<int32_t>{1, 2, -1, 3, 4};
        return true;
    }
    if (name == "hostile" || name == "repaired") {
        // A hand-edited save, and what our repair on load makes of it (a catalogue of 12).
        const bool repaired = name == "repaired";
        d.version = "0.1.0";
        d.musicOn = d.sfxOn = d.haveAds = true;
        // Four values differ between the two cases: gold -40 becomes 0, levelIndex -1 becomes 3,
        // and the second mission goes from type 42 with 500 required to KillBoss with 3. The rest
        // must stay equal, as it shows that repair leaves good values alone.
        d.gold = repaired ? 0 : -40;
        d.levelIndex = repaired ? 3 : -1;
        d.highestLevelIndex = 3;
        // Present but empty, which Show prints as [] while a list that is absent prints as null,
        // so the two count as different.
        d.gameResults.emplace();
        d.currentCheckPointIndex = -1;
        d.isFirstRewardNewSkin = true;
        d.dailyMissions = std::vector<DailyMission>{
            Mission(DailyMissionType::KillEnemy, 40, 12, false, false, Keyed(400, 5)),
            Mission(repaired ? DailyMissionType::KillBoss : static_cast<DailyMissionType>(42), repaired ? 3 : 500, 1,
                    false, false, Keyed(250, 9)),
        };
        d.gameResults_Ricolet.emplace();
        return true;
    }
    return false;
}

std::string Show(const std::optional<std::vector<int32_t>>& list) {
    if (!list) return "null";
    std::string s = "[";
    for (size_t i = 0; i < list->size(); ++i) s += (i ? ", " : "") + std::to_string((*list)[i]);
    return s + "]";
}
// Shows the reward's plain value and not its key. Two missions that differ only in the key
// therefore match here; only the byte comparisons in main can tell them apart.
std::string Show(const DailyMission& m) {
    return "{missionType=" + std::to_string(static_cast<int32_t>(m.missionType)) +
           " requireAmount=" + std::to_string(m.requireAmount) + " currentAmount=" + std::to_string(m.currentAmount) +
           " wasCompleted=" + std::to_string(m.wasCompleted) + " wasReward=" + std::to_string(m.wasReward) +
           " goldReward=" + std::to_string(static_cast<int32_t>(m.goldReward)) + "}";
}
std::string Show(const std::optional<std::vector<DailyMission>>& list) {
    if (!list) return "null";
    std::string s = "[";
    for (size_t i = 0; i < list->size(); ++i) s += (i ? ", " : "") + Show((*list)[i]);
    return s + "]";
}
std::string Show(const std::string& s) { return "\"" + s + "\""; }
std::string Show(bool b) { return b ? "true" : "false"; }
std::string Show(int32_t v) { return std::to_string(v); }
std::string Show(int64_t v) { return std::to_string(v); }
std::string Show(float f) {
    char buf[64];
    // Nine significant digits identify any float, and the bits also separate 0 from -0 and one NaN
    // from another. Because Field compares this text, floats match only when their bits do.
    std::snprintf(buf, sizeof buf, "%.9g (bits %08x)", static_cast<double>(f), std::bit_cast<uint32_t>(f));
    return buf;
}

int failures = 0;
// Compares the printed texts, not the values, so a field type needs only a Show overload and no
// operator==. What Show leaves out is not compared.
template <class T>
void Field(const char* name, const T& actual, const T& expected) {
    std::string a = Show(actual), e = Show(expected);
    std::printf("%s = %s\n", name, a.c_str());
    if (a != e) {
        std::printf("  MISMATCH: expected %s\n", e.c_str());
        ++failures;
    }
}

// A field added to GameData needs its own line here, or a wrong value in it goes unreported by
// name. The macro takes the printed name from the member itself, so the two cannot drift apart.
void Compare(const GameData& a, const GameData& e) {
#define FIELD(f) Field(#f, a.f, e.f)
    FIELD(version);
    FIELD(dateTicks);
    FIELD(timeTicks);
    FIELD(musicOn);
    FIELD(sfxOn);
    FIELD(vibrationOn);
    FIELD(haveAds);
    FIELD(interShowCount);
    FIELD(gold);
    FIELD(levelIndex);
    FIELD(highestLevelIndex);
    FIELD(isRandomLevel);
    FIELD(gameResults);
    FIELD(currentCheckPointIndex);
    FIELD(isRate);
    FIELD(rateValue);
    FIELD(newSkinPercent);
    FIELD(isFirstRewardNewSkin);
    FIELD(ticks_DailyMission);
    FIELD(dateTicks_DailyMission);
    FIELD(timeTicks_DailyMission);
    FIELD(wasRewardCompletedMissionGift);
    FIELD(dailyMissions);
    FIELD(levelIndex_Ricolet);
    FIELD(highestLevelIndex_Ricolet);
    FIELD(gameResults_Ricolet);
    FIELD(new_Ricolet);
#undef FIELD
}

// The first byte at which two streams differ, for the report.
void ReportDifference(const char* what, const std::string& a, const std::string& b) {
    // Stops at the end of the shorter stream, so if one is the beginning of the other, the
    // position reported is the shorter length: 900 for 900 bytes against 904.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    std::printf("MISMATCH: %s: %zu bytes against the file's %zu, first difference at byte %zu\n", what, a.size(),
                b.size(), i);
    ++failures;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 4 && !(argc == 5 && std::string(argv[1]) == "repair")) {
        std::fprintf(stderr, "usage: save_peer write|check CASE FILE, save_peer repair CASE FILE OUT\n");
        return 2;
    }
    const std::string mode = argv[1], name = argv[2], file = argv[3];
    GameData expected;
    // The case is looked up before the mode is acted on, so an unknown case ends with 2 and no
    // file is touched.
    if (!Expected(name, expected)) {
        std::fprintf(stderr, "unknown case %s\n", name.c_str());
        return 2;
    }
    if (mode == "write") return engine::Files::WriteAtomic(file, GameDataFile::Write(expected)) ? 0 : 1;
    if (mode != "check" && mode != "repair") return 2;

    auto bytes = engine::Files::ReadAll(file);
    if (!bytes) {
        std::printf("cannot read %s\n", file.c_str());
        return 1;
    }
    auto read = GameDataFile::Read(*bytes);
    if (!read.data) {
        std::printf("not a save: %s\n", read.error.c_str());
        return 1;
    }
    // Must come before the repair, which changes the read record in place; for "hostile" the raw
    // -40 and 42 are expected here.
    Compare(*read.data, expected);
    if (mode == "repair") {
        // The game's repair on load over a catalogue of 12 levels, then the save as the game writes it.
        const bool changed = RepairUnreachableValues(*read.data, 12);
        // A record that needs no repair counts as a failure, so this mode suits only cases with
        // something to mend.
        if (!changed) {
            std::printf("MISMATCH: nothing was repaired\n");
            ++failures;
        }
        // Nothing is written after a mismatch, so a later step cannot take up the output of a
        // failed run.
        if (failures == 0 && !engine::Files::WriteAtomic(argv[4], GameDataFile::Write(*read.data))) return 1;
        return failures == 0 ? 0 : 1;
    }

    // Any stream BinaryFormatter wrote comes back byte for byte from its graph...
    auto graph = engine::nrbf::Read(*bytes);
    // A refused file skips only the graph comparison; the record comparison below still runs.
    if (!graph.ok()) {
        std::printf("MISMATCH: the generic reader refuses the file: %s\n", graph.error.c_str());
        ++failures;
    } else if (auto again = engine::nrbf::Write(graph.graph); again != *bytes) {
        ReportDifference("the graph written again", again, *bytes);
    }
    // ...and a record whose lists were grown by Add from the record alone.
    if (name != "odd") {
        if (auto again = GameDataFile::Write(*read.data); again != *bytes)
            ReportDifference("the record written again", again, *bytes);
    }
    if (failures == 0)
        std::printf("all fields match\n");
    else
        std::printf("%d mismatches\n", failures);
    return failures == 0 ? 0 : 1;
}
