// Reading skeleton files: refusals name the file and the field; what is written reads back the same;
// the cache parses a file once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "TestRig.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/Log.h"

using namespace engine;

namespace {

// The test rig with one piece of text replaced.
std::string Broken(const std::string& from, const std::string& to) {
    // Works on a copy and replaces only the first match, so the searched text must be long enough
    // to hit the intended place in the rig.
    std::string text = kTestRig;
    size_t at = text.find(from);
    // Text no longer found in the rig is reported here by name, which tells a case gone out of
    // date from a fault in the reader.
    EXPECT_NE(at, std::string::npos) << from;
    // Replacing at npos would throw, so the rig is then returned unchanged.
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// Expects the read to give null and hands back the message. No file is opened: "broken.json" is
// only the label that the message must start with.
std::string Refusal(const std::string& text) {
    std::string error;
    EXPECT_EQ(SkeletonJson::Read(text, "broken.json", error), nullptr);
    return error;
}

}  // namespace

TEST(SkeletonJson, BrokenFilesAreRefusedNamingTheFileAndTheField) {
    struct Case {
        std::string text;
        std::string message;
    };
    // Each case breaks one thing, and the message must point to it with indexes counted from zero.
    // Moving the last hip key of walk from 1 to 0.2 puts it before the key at 0.5, so the refusal
    // names rotate[2]. The hundred nested brackets are balanced, valid JSON, so only the depth
    // limit can refuse them.
    const Case cases[] = {
        {Broken(R"("parent": "root", "y": 1)", R"("parent": "rot", "y": 1)"), "broken.json: bones[1].parent: unknown bone \"rot\""},
        {Broken(R"({"name": "hip", "parent": "root", "y": 1})", R"({"name": "hip", "y": 1})"), "broken.json: bones[1].parent: is missing"},
        {Broken(R"("y": 1})", R"("y": "one"})"), "broken.json: bones[1].y: must be a number"},
        {Broken(R"("y": 1})", R"("y": 1e300})"), "broken.json: bones[1].y: must be a number from"},
        {Broken(R"("bone": "hand")", R"("bone": "foot")"), "broken.json: slots[4].bone: unknown bone \"foot\""},
        {Broken(R"("attachment": "arm"})", R"("attachment": "arms"})"),
         "broken.json: slots[3].attachment: no skin has the attachment \"arms\" for slot \"arm\""},
        {Broken(R"("color": "#3366cc")", R"("color": "blue")"), "broken.json: skins.01.body.body[0].color: must be a colour"},
        {Broken(R"("type": "ellipse")", R"("type": "blob")"), "broken.json: skins.01.body.body[0].type: must be polygon"},
        {Broken(R"("points": [0, 0, 1, 0], "radius": 0.1)", R"("points": [0, 0, 1], "radius": 0.1)"),
         "broken.json: skins.default.leg.leg[0].points: must hold"},
        {Broken(R"("skin": "01")", R"("skin": "03")"), "broken.json: skin: unknown skin \"03\""},
        {Broken(R"({"time": 0.5, "angle": 20})", R"({"time": 0.5, "angel": 20})"),
         "broken.json: animations.walk.bones.hip.rotate[1].angel: is not a known field"},
        {Broken(R"({"time": 1, "angle": 0})", R"({"time": 0.2, "angle": 0})"),
         "broken.json: animations.walk.bones.hip.rotate[2].time: must not be earlier than the key before it"},
        {Broken(R"({"time": 0.75, "name": "step"})", R"({"time": 0.75, "name": "stomp"})"),
         "broken.json: animations.walk.events[1].name: unknown event \"stomp\""},
        {Broken(R"({"time": 0.5, "name": "shout"})", R"({"time": 0.7, "name": "shout"})"),
         "broken.json: animations.short.duration: is shorter than the last key"},
        {Broken(R"("hat": {"attachment": [{"time": 0, "name": null}]})", R"("hat": {"attachment": [{"time": 0, "name": "cap"}]})"),
         "broken.json: animations.hatOff.slots.hat.attachment[0].name: no skin has the attachment \"cap\" for slot \"hat\""},
        {Broken(R"("aimBone": "aim")", R"("aimBone": "elbow")"), "broken.json: aimBone: unknown bone \"elbow\""},
        {"{\"bones\": [", "broken.json: (file): is not valid JSON"},
        {"[1, 2]", "broken.json: (top): must be an object"},
        {"{}", "broken.json: bones: is missing"},
        {std::string(100, '[') + std::string(100, ']'), "broken.json: (file): is nested deeper than"},
    };
    for (const Case& c : cases) {
        std::string error = Refusal(c.text);
        // rfind from position 0 can match only at the start, so this is a prefix test. Expected
        // messages may stop early, as "must be a number from" does before its range.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "expected: " << c.message << "\n     got: " << error;
    }
}

TEST(SkeletonJson, WhatIsWrittenReadsBackTheSame) {
    auto data = TestRig();
    std::string once = SkeletonJson::Write(*data);
    std::string error;
    auto again = SkeletonJson::Read(once, "again.json", error);
    ASSERT_TRUE(again) << error;
    // The second writing is compared with the first and not with the rig's source text, whose
    // layout and order may differ.
    EXPECT_EQ(SkeletonJson::Write(*again), once);
    // Something the writer left out would be absent from both texts and go unseen above, so the
    // events and the aim bone are also checked in the data itself.
    EXPECT_EQ(again->FindAnimation("walk")->events.size(), 2u);
    EXPECT_EQ(again->aimBone, data->aimBone);
}

TEST(SkeletonDataCache, ParsesAFileOnceAndLogsARefusal) {
    auto dir = std::filesystem::temp_directory_path() / "korvane_anim_cache_test";
    std::filesystem::create_directories(dir);
    // The unnamed stream closes at the end of the statement, so the file is complete on disk
    // before the cache reads it.
    std::ofstream(dir / "rig.json") << kTestRig;
    std::ofstream(dir / "bad.json") << Broken(R"("parent": "root", "y": 1)", R"("parent": "rot", "y": 1)");

    // The cache is shared by the whole process, so it is emptied before and after to keep other
    // tests out of this one.
    SkeletonDataCache::Clear();
    auto first = SkeletonDataCache::Get(dir / "rig.json");
    ASSERT_TRUE(first);
    // The pointers are compared, so a second parse would fail even with equal content. The extra
    // "." checks that another spelling of the path finds the same entry.
    EXPECT_EQ(SkeletonDataCache::Get(dir / "." / "rig.json"), first);

    // Capturing starts after the good file is loaded, so the single entry expected below belongs
    // to the refusal.
    LogCapture log;
    EXPECT_FALSE(SkeletonDataCache::Preload(dir / "bad.json"));
    // Stops the test when nothing was logged, since the next lines read the first entry.
    ASSERT_EQ(log.entries().size(), 1u);
    EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
    EXPECT_EQ(log.entries()[0].text, (dir / "bad.json").string() + ": bones[1].parent: unknown bone \"rot\" (parents come before children)");
    SkeletonDataCache::Clear();
    std::filesystem::remove_all(dir);
}
