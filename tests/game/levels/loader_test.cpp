/*
 * Checks that the level loader accepts a complete level and refuses damaged ones with an error
 * line that tells where the fault is. A table of patches breaks a minimal level one way at a time,
 * and another test swaps the values of the full sample one by one. Broken text, extreme nesting
 * and a missing file are tried as well. The tests that damage a file follow one path: write it,
 * start a log capture, load it, then look for the refusal.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "LevelFiles.h"
#include "engine/core/Log.h"
#include "game/levelflow/LevelFile.h"

using nlohmann::json;

namespace {

// Whether an error line starting with `prefix` was logged.
bool Logged(const engine::LogCapture& log, std::string_view prefix) {
    // Searching backwards from position 0 can only match at the very start, so this is a
    // starts-with test that doesn't scan the rest of the line. Lines of other levels, such as
    // warnings, don't count.
    for (const engine::LogEntry& e : log.entries())
        if (e.level == engine::LogLevel::Error && e.text.rfind(prefix, 0) == 0) return true;
    return false;
}

// One row of the table: a label for failure messages, the damage to do, and the error to expect.
// The fields are plain pointers to string literals, so the table owns no memory.
struct BrokenCase {
    // Printed when the case fails, so that a row can be found by its label instead of its number.
    const char* what;
    const char* patch;     // merged into the minimal level; "null" members are removed
    // Compared as a prefix, so the logged line may go on after it.
    const char* message;   // the logged line expected
};

// Each case breaks one thing of a good level; the message names file, object path and field.
const BrokenCase kBroken[] = {
    {"missing start", R"({"StartPosition": null})", "levels/000.json: StartPosition: missing"},
    {"point of one number", R"({"StartPosition": {"position": [1]}})",
     "levels/000.json: StartPosition.position: expected a point [x, y]"},
    {"huge coordinate", R"({"EndPosition": {"position": [1e9, 0]}})",
     "levels/000.json: EndPosition.position: expected coordinates from -100000 to 100000"},
    {"unknown weather", R"({"bGEffect": "Fog"})",
     "levels/000.json: bGEffect: expected one of \"None\", \"Moon\", \"Rain\", \"Snow\""},
    {"unknown ground look", R"({"groundLook": "lava"})",
     "levels/000.json: groundLook: expected one of \"earth\", \"grass\", \"snow\", \"stone\", \"sand\", \"asphalt\""},
    {"ground tag", R"({"Grounds": [{"name": "G", "position": [0, 0], "size": [1, 1], "tag": "Wood"}]})",
     "levels/000.json: Grounds[0].tag: expected one of \"Ground\", \"Metal\""},
    {"layer out of range", R"({"Grounds": [{"name": "G", "position": [0, 0], "size": [1, 1], "layer": 40}]})",
     "levels/000.json: Grounds[0].layer: expected a whole number from 0 to 31"},
    {"flat box", R"({"Grounds": [{"name": "G", "position": [0, 0], "size": [1, 0]}]})",
     "levels/000.json: Grounds[0].size: expected a width and height above 0"},
    {"polygon of two points", R"({"Grounds": [{"name": "G", "position": [0, 0], "shape": "polygon",
                                               "points": [[0, 0], [1, 0]]}]})",
     "levels/000.json: Grounds[0].points: expected 3 to 64 points"},
    {"trigger without a name", R"({"ActionTriggers": [{"position": [0, 0]}]})",
     "levels/000.json: ActionTriggers[0].name: missing"},
    {"unknown action type", R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "actionType": "Fly"}]})",
     "levels/000.json: ActionTriggers[0].actionType: expected one of \"None\", \"Move\", \"Tracking\", \"Force\", "
     "\"Reload\", \"ForceTime\""},
    {"chain to nowhere", R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "nextActionTrigger": "B"}]})",
     "levels/000.json: ActionTriggers[0].nextActionTrigger: no action trigger named \"B\""},
    {"chain to itself", R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "nextActionTrigger": "A"}]})",
     "levels/000.json: ActionTriggers[0].nextActionTrigger: an action cannot chain to itself"},
    {"two triggers of one name",
     R"({"ActionTriggers": [{"name": "A", "position": [0, 0]}, {"name": "A", "position": [1, 0]}]})",
     "levels/000.json: ActionTriggers[1].name: another action trigger has this name"},
    {"aim window backwards",
     R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "aimTimes": [{"startTime": 2, "endTime": 1}]}]})",
     "levels/000.json: ActionTriggers[0].aimTimes[0].endTime: ends before it starts"},
    {"slow motion to a stop",
     R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "slowMotionTimes": [{"targetSlowMotionEffect": 0}]}]})",
     "levels/000.json: ActionTriggers[0].slowMotionTimes[0].targetSlowMotionEffect: expected a number from 0.01 to 1"},
    {"unknown animation",
     R"({"ActionTriggers": [{"name": "A", "position": [0, 0],
                             "actionAnimTimes": [{"startAnimTime": 0, "animName": "dance"}]}]})",
     "levels/000.json: ActionTriggers[0].actionAnimTimes[0].animName: expected an animation name"},
    {"tracking without a path", R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "actionType": "Tracking"}]})",
     "levels/000.json: ActionTriggers[0].destinationPositions: a Tracking action needs at least one point"},
    {"enemy health zero",
     R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "Enemies": [{"name": "E", "position": [0, 0],
                                                                           "maxHealth": 0}]}]})",
     "levels/000.json: ActionTriggers[0].Enemies[0].maxHealth: expected a whole number from 1 to 100000"},
    {"a skin is the game's choice",
     R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "Enemies": [{"name": "E", "position": [0, 0],
                                                                           "skin": "e01"}]}]})",
     "levels/000.json: ActionTriggers[0].Enemies[0].skin: unknown member"},
    {"boss schedules on an ordinary enemy",
     R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "Enemies": [{"name": "E", "position": [0, 0],
                             "bossAimAndFireTimes": []}]}]})",
     "levels/000.json: ActionTriggers[0].Enemies[0].bossAimAndFireTimes: only the boss has boss schedules"},
    {"a Boss in an ordinary level", R"({"Boss": {"name": "Boss", "position": [0, 0], "bossAimAndFireTimes": []}})",
     "levels/000.json: Boss: a level with a Boss has isBoss true"},
    {"fire times out of order",
     R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "Enemies": [{"name": "E", "position": [0, 0],
                             "enemyFireTime": {"fireTimes": [2, 1]}}]}]})",
     "levels/000.json: ActionTriggers[0].Enemies[0].enemyFireTime.fireTimes[1]: expected times in ascending order"},
    {"boss action without a boss", R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "isBoss": true}]})",
     "levels/000.json: ActionTriggers[0].isBoss: a boss action needs a boss level with a Boss"},
    {"boss phase past its schedules",
     R"({"isBoss": true, "Boss": {"name": "Boss", "position": [0, 0], "bossAimAndFireTimes": [{}]},
         "ActionTriggers": [{"name": "A", "position": [0, 0], "isBoss": true, "bossTriggerIndex": 1}]})",
     "levels/000.json: ActionTriggers[0].bossTriggerIndex: the Boss has no schedule of this index"},
    {"checkpoints out of order",
     R"({"CheckpointTriggers": [{"name": "C0", "position": [5, 0]}, {"name": "C1", "position": [2, 0]}]})",
     "levels/000.json: CheckpointTriggers[1].position: checkpoints go left to right"},
    {"misspelt member", R"({"ActionTriggers": [{"name": "A", "position": [0, 0], "nextActionTriger": "B"}]})",
     "levels/000.json: ActionTriggers[0].nextActionTriger: unknown member"},
    {"tank without a radius", R"({"Props": {"Tanks": [{"name": "T", "position": [0, 0]}]}})",
     "levels/000.json: Props.Tanks[0].radius: missing"},
    {"weight without a joint", R"({"Props": {"Weights": [{"name": "W", "position": [0, 0],
                                                           "lock": {"position": [0, 1]}}]}})",
     "levels/000.json: Props.Weights[0].joint: missing"},
};

// Needs no set-up of its own: a row of the table is all that differs from case to case.
class LoaderBroken : public ::testing::TestWithParam<BrokenCase> {};

// Two things are asked of each case: that nothing is loaded, and that the log names the place. A
// loader that refused the file for some other reason would pass the first check and fail the
// second.
TEST_P(LoaderBroken, RefusesTheFileNamingThePlace) {
    const BrokenCase& c = GetParam();
    LevelFiles files("loader");
    // The minimal level is sound, so the patch is the one source of trouble.
    json level = LevelFiles::Minimal();
    // A merge patch goes down into objects but replaces arrays whole, and a null removes the
    // member. So {"StartPosition": null} drops the start, while {"StartPosition": {"position":
    // [1]}} swaps the point for a list of one number and leaves other members of StartPosition
    // alone.
    level.merge_patch(json::parse(c.patch));
    files.Write("000.json", level);

    // The capture has to exist before the load, or the error line would be missed.
    engine::LogCapture log;
    EXPECT_FALSE(LevelFile::Load(files.folder, "levels/000.json").has_value()) << c.what;
    // On failure the first logged line is printed next to the expected one. The empty log is
    // handled apart, because there is no entry 0 to read then.
    EXPECT_TRUE(Logged(log, c.message)) << c.what << ": no line starting \"" << c.message << "\" in "
                       << (log.entries().empty() ? std::string("(nothing)") : log.entries()[0].text);
}

// Makes a separate test of each row, so one failing case doesn't hide the others.
INSTANTIATE_TEST_SUITE_P(Table, LoaderBroken, ::testing::ValuesIn(kBroken));

// These files fail before the fields of a level come into question: cut-off text, valid JSON with
// a list at the top, nesting far too deep, and a file that isn't there.
TEST(Loader, RefusesFilesThatAreNotLevels) {
    LevelFiles files("loader-text");
    const std::pair<const char*, const char*> cases[] = {
        {"{ \"StartPosition\": ", "levels/000.json: is not valid JSON"},
        {"[1, 2]", "levels/000.json: expected an object at the top"},
    };
    // Each text overwrites the same file, and a new capture per round keeps the message of one
    // case from satisfying the next.
    for (const auto& [text, message] : cases) {
        files.Write("000.json", std::string(text));
        engine::LogCapture log;
        EXPECT_FALSE(LevelFile::Load(files.folder, "levels/000.json"));
        EXPECT_TRUE(log.Contains(engine::LogLevel::Error, message)) << message;
    }
    // Nested 200000 deep, within the size limit: refused, without running out of stack.
    const std::string deep = std::string(200000, '[') + std::string(200000, ']');
    // The deep list is tried on its own and also as the value of a known member, so the nesting is
    // met both at the top and inside an object that starts out like a level.
    const std::string deepObject = "{\"StartPosition\": " + deep + "}";
    // No message is asked for here; what counts is that the load returns empty instead of
    // crashing.
    for (const std::string& text : {deep, deepObject}) {
        files.Write("000.json", text);
        engine::LogCapture log;
        EXPECT_FALSE(LevelFile::Load(files.folder, "levels/000.json"));
    }
    engine::LogCapture log;
    // No file of this name was written. A missing file gives an empty result and an error line,
    // the same as a damaged one.
    EXPECT_FALSE(LevelFile::Load(files.folder, "levels/404.json"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "levels/404.json: cannot be read"));
}

// A file that sets every member the format has (tests/game/levels/sample.json).
const std::filesystem::path kSampleFolder = std::filesystem::path(KORVANE_SOURCE_DIR) / "tests/game/levels";

// Reads the sample where it lies and compares the records, before any scene object is made from
// them. The values are spread over the kinds of record, with nested lists and optional parts among
// them.
TEST(Loader, ReadsEveryRecordOfAFullLevel) {
    engine::LogCapture log;
    const std::optional<LevelRecord> level = LevelFile::Load(kSampleFolder, "sample.json");
    // If the load fails, the first logged line is shown as the reason. The guard is needed because
    // the log may be empty.
    ASSERT_TRUE(level) << (log.entries().empty() ? "" : log.entries()[0].text);
    // The record remembers the folder that was passed in, not the path of the level file.
    EXPECT_EQ(level->dataFolder, kSampleFolder);
    EXPECT_EQ(level->bGEffect, BGEffect::Rain);
    EXPECT_EQ(level->groundLook, GroundLook::Snow);
    // The size is asserted first because entries 2 and 3 are read by index below.
    ASSERT_EQ(level->grounds.size(), 4u);
    EXPECT_EQ(level->grounds[2].shape, GeometryShape::Polygon);
    EXPECT_EQ(level->grounds[3].tag, "Metal");
    EXPECT_EQ(level->grounds[3].layer, 3);
    const ActionTriggerRecord* action = level->FindActionTrigger("Action0");
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->actionType, ActionType::Force);
    EXPECT_EQ(action->nextActionTrigger, "Action1");
    EXPECT_FLOAT_EQ(action->slowMotionTimes[0].targetSlowMotionEffect, 0.35f);
    // The slow motion values 0.35 and 0.9 differ, so mixing up the target and the start would
    // show.
    EXPECT_FLOAT_EQ(action->slowMotionTimes[0].startSlowMotionValue, 0.9f);
    EXPECT_EQ(action->actionAnimTimes[0].countToDoNextAnim, 2);
    EXPECT_FLOAT_EQ(action->actionAnimTimes[1].animTimeScale, 1);  // the default
    ASSERT_EQ(action->enemies.size(), 2u);
    EXPECT_EQ(action->enemies[0].enemyFireTime.fireTimes, (std::vector<float>{1.4f, 1.9f}));
    EXPECT_EQ(action->enemies[0].colliderAnim, "n6_die_up2");
    // The balloon is optional: present on the second enemy and absent on the first, so both
    // outcomes are covered.
    EXPECT_TRUE(action->enemies[1].balloon.has_value());
    EXPECT_FALSE(action->enemies[0].balloon.has_value());
    EXPECT_EQ(action->hostages.at(0).colliderAnim, "n4_die");
    EXPECT_EQ(level->FindActionTrigger("Action1")->destinationPositions.size(), 2u);
    // The boss is optional as well, and has to be there before his schedules are counted.
    ASSERT_TRUE(level->boss);
    EXPECT_EQ(level->boss->bossAimAndFireTimes.size(), 2u);
    ASSERT_EQ(level->tanks.size(), 1u);
    EXPECT_EQ(level->tanks[0].targetLayers, (std::vector<int>{0, 10}));
    EXPECT_FLOAT_EQ(level->weights[0].jointDistance, 2.5f);
}

// Every value of the full level, swapped for one of the wrong kind in turn, is refused with a line
// naming the file: no field goes unchecked, and nothing crashes.
TEST(Loader, EveryFieldIsChecked) {
    std::ifstream in(kSampleFolder / "sample.json");
    const json good = json::parse(std::string(std::istreambuf_iterator<char>(in), {}));
    // Flattening turns the nested level into a list of its single values, each keyed by its path:
    // the layer of the fourth ground becomes "/Grounds/3/layer".
    const json flat = good.flatten();
    // Guards the loop below: if the sample were nearly empty, the loop would have little to swap
    // and would pass without proving much.
    ASSERT_GT(flat.size(), 150u);
    LevelFiles files("loader-swap");
    for (auto it = flat.begin(); it != flat.end(); ++it) {
        // Starts again from the good level each time, so exactly one value is wrong per round.
        json broken = good;
        // A string becomes the number 12345 and everything else becomes the string "x", so the new
        // value is always of another kind than the old. The layer 3 turns into "x", the tag
        // "Metal" into 12345.
        broken[json::json_pointer(it.key())] = it->is_string() ? json(12345) : json("x");
        files.Write("001.json", broken);
        engine::LogCapture log;
        // The path of the swapped value is added to the failure, which tells which field was let
        // through.
        EXPECT_FALSE(LevelFile::Load(files.folder, "levels/001.json")) << it.key();
        // Only the file name is required at the start of the line; the wording for single fields
        // is checked by the table of broken cases.
        EXPECT_TRUE(Logged(log, "levels/001.json: ")) << it.key();
    }
}

}  // namespace
