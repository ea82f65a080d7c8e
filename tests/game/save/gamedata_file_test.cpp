// The save record in its file: what is written reads back, and what is not a save is refused.
#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "SaveTestSupport.h"
#include "engine/platform/NrbfReader.h"
#include "engine/platform/NrbfWriter.h"
#include "game/core/GameDataFile.h"

using engine::nrbf::Graph;
using engine::nrbf::Node;
using engine::nrbf::Value;
using savetest::FullRecord;

namespace {

// The graph of a record as written, for tests that bend one part of it.
Graph GraphOf(const GameData& d) {
    // Goes through bytes and back instead of building a graph by hand, so the tests bend exactly
    // what a written file holds.
    auto r = engine::nrbf::Read(GameDataFile::Write(d));
    EXPECT_TRUE(r.ok()) << r.error;
    return std::move(r.graph);
}

// FindMember hands out a const value. The cast is allowed because the graph itself is not const
// here. The name has to exist in the object's class, as the result is used without a check.
Value& MemberOf(Graph& g, const Node& object, std::string_view name) {
    return const_cast<Value&>(*g.FindMember(object, name));
}

// Matches the start of the name, because a generic list's full name goes on with details of its
// item type. With several matches the first in node order is taken, so "DailyMission" gives the
// first mission.
Node& ObjectOfClass(Graph& g, std::string_view cls) {
    for (auto& n : g.nodes)
        if (n.kind == Node::Kind::Object && g.ClassOf(n).name.starts_with(cls)) return n;
    throw std::runtime_error("no object of class " + std::string(cls));
}

}  // namespace

TEST(GameDataFile, EveryFieldReadsBack) {
    GameData blank;  // absent lists
    GameData fresh = GameData::CreateNew("0.1.0", 638500000000000000, false);
    GameData full = FullRecord();
    // The three records hold absent, empty and filled lists, and each state has to come back as
    // itself.
    for (const GameData* d : {&blank, &fresh, &full}) {
        auto r = GameDataFile::Read(GameDataFile::Write(*d));
        ASSERT_TRUE(r.data) << r.error;
        EXPECT_TRUE(*r.data == *d);
    }
}

TEST(GameDataFile, CreationValues) {
    const int64_t now = 638412345678901234;  // 2024-01-15 some time after noon, UTC
    GameData d = GameData::CreateNew("0.1.0", now, false);
    EXPECT_EQ(d.version, "0.1.0");
    // The moment is split into whole days and the rest. A day has 864000000000 ticks, so now gives
    // dateTicks 638412192000000000 and timeTicks 153678901234, which add up to it again.
    EXPECT_EQ(d.dateTicks % 864000000000, 0);
    EXPECT_EQ(d.dateTicks + d.timeTicks, now);
    EXPECT_LT(d.timeTicks, 864000000000);
    EXPECT_TRUE(d.musicOn && d.sfxOn && d.haveAds && d.isFirstRewardNewSkin);
    EXPECT_FALSE(d.vibrationOn || d.isRandomLevel || d.isRate || d.new_Ricolet);
    EXPECT_EQ(d.gold, 500);
    EXPECT_EQ(d.levelIndex, 0);
    EXPECT_EQ(d.currentCheckPointIndex, -1);
    EXPECT_EQ(d.gameResults, std::vector<int32_t>{});
    EXPECT_EQ(d.gameResults_Ricolet, std::vector<int32_t>{});
    EXPECT_FALSE(d.dailyMissions.has_value());
    // The last argument raises the starting gold from 500 to 99999.
    EXPECT_EQ(GameData::CreateNew("0.1.0", now, true).gold, 99999);
}

TEST(GameDataFile, ACutAtAnyByteIsRefused) {
    std::string bytes = GameDataFile::Write(FullRecord());
    // Tries each shorter length from nothing to one byte less than the whole, so even a file
    // lacking only its last byte has to be refused, with a reason given.
    for (size_t n = 0; n < bytes.size(); ++n) {
        auto r = GameDataFile::Read(std::string_view(bytes).substr(0, n));
        ASSERT_FALSE(r.data) << "cut at " << n;
        ASSERT_FALSE(r.error.empty());
    }
}

TEST(GameDataFile, ARecordThatIsNotOursIsRefused) {
    struct Case {
        const char* name;
        std::function<void(Graph&)> bend;
        const char* error;
    };
    const Case cases[] = {
        {"root of another class", [](Graph& g) { g.classes[g.nodes[g.root].classIndex].name = "PlayerData"; },
         "the root is a PlayerData, not a GameData"},
        {"root a string", [](Graph& g) { g.root = g.AddString("GameData"); }, "the root is not an object"},
        {"gold as Int64",
         [](Graph& g) {
             // Member 8 is gold. Its declared type and its value are changed together, so the
             // stream stays consistent and only the record check can object.
             g.classes[g.nodes[g.root].classIndex].members[8].type =
                 engine::nrbf::TypeInfo::Primitive(engine::nrbf::PrimitiveType::Int64);
             MemberOf(g, g.nodes[g.root], "gold") = Value::Int64(5);
         },
         "GameData.gold is not a Int32"},
        {"member missing", [](Graph& g) { g.classes[g.nodes[g.root].classIndex].members[8].name = "coins"; },
         "GameData has no member gold"},
        {"version not a string",
         [](Graph& g) { MemberOf(g, g.nodes[g.root], "version") = MemberOf(g, g.nodes[g.root], "gameResults"); },
         "GameData.version is not a string"},
        {"list of the wrong kind",
         [](Graph& g) { MemberOf(g, g.nodes[g.root], "gameResults") = MemberOf(g, g.nodes[g.root], "dailyMissions"); },
         "GameData.gameResults is not a System.Collections.Generic.List`1[[System.Int32,...]]"},
        {"more items than room",
         [](Graph& g) {
             // FullRecord has three missions in an array with room for four, so a size of 9 points
             // past the array's end.
             MemberOf(g, ObjectOfClass(g, "System.Collections.Generic.List`1[[DailyMission"), "_size") =
                 Value::Int32(9);
         },
         "dailyMissions holds 9 items in room for 4"},
        {"negative size",
         [](Graph& g) {
             MemberOf(g, ObjectOfClass(g, "System.Collections.Generic.List`1[[System.Int32"), "_size") =
                 Value::Int32(-1);
         },
         "holds -1 items"},
        {"a null mission",
         [](Graph& g) {
             Node& list = ObjectOfClass(g, "System.Collections.Generic.List`1[[DailyMission");
             // Slot 1 lies within the three used ones. The unused slot after them is not what this
             // case is about.
             g.nodes[MemberOf(g, list, "_items").node()].values[1] = Value::Null();
         },
         "dailyMissions[1] is not a DailyMission"},
        {"a reward that is not an SInt",
         [](Graph& g) { MemberOf(g, ObjectOfClass(g, "DailyMission"), "goldReward") = Value::OfNode(g.root); },
         "DailyMission.goldReward is not a SInt"},
    };
    for (const auto& c : cases) {
        // A new graph for each case, so one bend cannot show up in the next.
        Graph g = GraphOf(FullRecord());
        c.bend(g);
        auto r = GameDataFile::Read(engine::nrbf::Write(g));
        EXPECT_FALSE(r.data) << c.name;
        // Looks for a part of the message, which may say more around it.
        EXPECT_NE(r.error.find(c.error), std::string::npos) << c.name << ": " << r.error;
    }
}

TEST(GameDataFile, OtherWritersFormsAreRead) {
    // A .NET program may declare the mission type as int, leave the version or a reward null, and
    // name its library otherwise.
    GameData d = FullRecord();
    Graph g = GraphOf(d);
    const std::string other = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
    for (auto& cls : g.classes) {
        if (cls.library.empty()) continue;
        // The library name stands both in the class and in the type of each member that refers to
        // a class, so the two are changed together to keep the stream consistent.
        cls.library = other;
        for (auto& m : cls.members) {
            if (m.type.kind == engine::nrbf::BinaryType::Class) m.type.library = other;
            if (m.name == "missionType") m.type = engine::nrbf::TypeInfo::Primitive(engine::nrbf::PrimitiveType::Int32);
        }
    }
    for (auto& n : g.nodes) {
        if (n.kind != Node::Kind::Object || g.ClassOf(n).name != "DailyMission") continue;
        Value& type = MemberOf(g, n, "missionType");
        // Follows the type change made above: with missionType now declared as a plain Int32, the
        // member has to hold the number itself, taken from the first value of the enum object it
        // referred to.
        type = g.nodes[type.node()].values[0];
    }
    Node& first = ObjectOfClass(g, "DailyMission");
    // The first mission's reward was 600. As null it has to read back as 0, while the rest of the
    // record is still accepted.
    MemberOf(g, first, "goldReward") = Value::Null();
    MemberOf(g, g.nodes[g.root], "version") = Value::Null();

    auto r = GameDataFile::Read(engine::nrbf::Write(g));
    ASSERT_TRUE(r.data) << r.error;
    EXPECT_EQ(r.data->version, "");
    const auto& missions = *r.data->dailyMissions;
    ASSERT_EQ(missions.size(), 3u);
    EXPECT_EQ(missions[0].missionType, DailyMissionType::KillBoss);
    EXPECT_EQ(missions[0].goldReward, 0);
    // The untouched missions have to match in full, including the third with its unknown type -7
    // and its negative reward.
    EXPECT_EQ(missions[1], (*d.dailyMissions)[1]);
    EXPECT_EQ(missions[2], (*d.dailyMissions)[2]);
}

TEST(GameDataFile, HostileCountsInsideASaveAreRefused) {
    GameData d = FullRecord();
    std::string bytes = GameDataFile::Write(d);
    // The gameResults array: ArraySinglePrimitive, its id, length 64, Int32.
    Graph g = GraphOf(d);
    const Node& list = ObjectOfClass(g, "System.Collections.Generic.List`1[[System.Int32");
    int32_t arrayId = g.nodes[g.FindMember(list, "_items")->node()].id;
    savetest::Bytes record;
    // FullRecord's 45 results sit in an array of 64. These ten bytes (kind, four of id, four of
    // length, item type) mark its start, and the id makes the match this array and no other.
    record.u8(15).i32(arrayId).i32(64).u8(8);
    size_t at = bytes.find(record.s);
    ASSERT_NE(at, std::string::npos);
    // The largest and the smallest value, the latter negative, and 1048576, which would need over
    // four million bytes of items, far more than the file holds.
    for (int32_t length : {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::min(), 1 << 20}) {
        std::string hostile = bytes;
        // Five bytes in, past the record kind and the id, the four bytes of the length begin.
        std::memcpy(hostile.data() + at + 5, &length, 4);
        auto r = GameDataFile::Read(hostile);
        EXPECT_FALSE(r.data) << length;
        // The message has to name the array length, so the refusal comes from the count itself and
        // not from running out of bytes later.
        EXPECT_NE(r.error.find("array length"), std::string::npos) << r.error;
    }
}
