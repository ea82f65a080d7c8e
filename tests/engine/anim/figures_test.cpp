// The game's figures in data/skeletons: every animation name, the skins the game asks for, the
// events its effects listen to, upper-body moves that leave the legs alone, and poses that read.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonJson.h"

using namespace engine;

namespace {

// KORVANE_DATA_DIR has to be defined by the build. These tests read the game's own data files, not
// a small test rig, so an edit to that data can fail them with no code changed.
const std::filesystem::path kDir = std::filesystem::path(KORVANE_DATA_DIR) / "skeletons";

// Names are looked up exactly as spelled, so "silde" and "baloon" must stay in step with the
// skeleton files.
const char* const kNames[] = {
    "none", "idle", "run", "n1_jump_air_aim", "n1_jump_twist_rollin", "n1_jump_twist_rollout", "n1_inclinedslide_aim",
    "n1_silde_straight_aim", "n1_changebullets", "n1_run_jump", "n1_run_slide", "n1_jump_landing", "shoot",
    "n1_jump_inclinedsilde", "n2_die_intheair_back", "n2_die_intheair_front", "n2_die_up", "n3_run_leanthewall",
    "n3_run_leanthewall1", "n3_run_leanthewall2", "n3_run_turnonthewall1", "n3_run_turnonthewall2", "n3_slide_die_up",
    "n3_slide_run", "n4_die", "n4_die_back2", "n4_die_back3", "n4_die_back4", "n5_die_back", "n5_die_frontface", "n5_help",
    "n5_jump_landing_flip", "n5_shop", "n6_shop2", "n6_die_up2", "n6_help_die_front", "n6_help_sit", "n6_help_sit_loop",
    "n7_pose01_baloon", "n7_pose01_baloon_die", "n7_pose01_char", "n7_pose01_char_die", "n7_pose02", "n7_pose02_die",
    "n7_pose02_die2", "n7_pose02_die3", "run2", "n8_bosshit_body", "n8_bosshit_body_back", "n8_bosshit_head_back",
    "n8_bosshit_head_front", "n9_die_frontface2", "n9_run_jump_noaim",
};
// A name dropped or added by accident stops the build here. A deliberate change to the list has to
// change the count too.
static_assert(std::size(kNames) == 53);

struct FigureFile {
    const char* file;
    std::vector<std::string> skins;
};

// Both ends are included, and a range with from above to gives an empty list. With twoDigits,
// numbers below ten get one leading zero: ("e", 1, 9) gives e01 to e09, while ("pistol_", 0, 5,
// false) gives pistol_0 to pistol_5.
std::vector<std::string> Numbered(const char* prefix, int from, int to, bool twoDigits = true) {
    std::vector<std::string> v;
    for (int i = from; i <= to; ++i) v.push_back(prefix + std::string(twoDigits && i < 10 ? "0" : "") + std::to_string(i));
    return v;
}

const std::vector<FigureFile>& Figures() {
    static const std::vector<FigureFile> figures = {
        {"hero.json", Numbered("", 1, 12)},
        {"enemy.json", Numbered("e", 1, 9)},
        {"boss.json", Numbered("b", 1, 9)},
        {"hostage.json", {"victim01"}},
    };
    return figures;
}

// A failed read is recorded with its reason, but the null pointer is still returned, so each
// caller asserts on the result before using it.
std::shared_ptr<const SkeletonData> Load(const char* file) {
    std::string error;
    auto data = SkeletonJson::ReadFile(kDir / file, error);
    EXPECT_TRUE(data) << error;
    return data;
}

// An event key holds an index into the skeleton's event list, so the animation must come from the
// same data. The set drops times and repeats: it tells which events occur, not how often.
std::set<std::string> EventsOf(const SkeletonData& data, const Animation& a) {
    std::set<std::string> names;
    for (const EventKey& k : a.events) names.insert(data.events[static_cast<size_t>(k.event)]);
    return names;
}

}  // namespace

TEST(Figures, EveryFigureHasEveryAnimationTheSkinsAndTheHandSlots) {
    for (const FigureFile& f : Figures()) {
        SCOPED_TRACE(f.file);
        auto data = Load(f.file);
        ASSERT_TRUE(data);
        // EXPECT rather than ASSERT, so one run lists every missing name.
        for (const char* name : kNames) EXPECT_NE(data->FindAnimation(name), nullptr) << name;
        for (const std::string& skin : f.skins) EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
        // Slots and the aim bone are indexes here, and zero is a valid one, so the check is for
        // not negative.
        EXPECT_GE(data->FindSlot("gun"), 0);
        EXPECT_GE(data->FindSlot("gun2"), 0);
        EXPECT_GE(data->aimBone, 0);
        // Each skin is a look of its own.
        std::set<std::string> torsos;
        Skeleton s(data);
        for (const std::string& skin : f.skins) {
            ASSERT_TRUE(s.SetSkin(skin));
            // The skin is set first, then the slots are reset, so that the torso read below
            // belongs to this skin and not to the one before.
            s.SetSlotsToSetupPose();
            AttachmentSet one;
            one.attachments["torso"] = *s.FindSlot("torso")->attachment();
            // Writing the torso out as text lets the set compare looks by content. Two skins with
            // the same torso leave the set one short, 11 instead of 12 for the hero.
            torsos.insert(SkeletonJson::WriteAttachments(one));
        }
        EXPECT_EQ(torsos.size(), f.skins.size());
    }
}

TEST(Figures, TheEffectsHearTheirEvents) {
    struct Case {
        const char* animation;
        // The least the animation must raise; further events in the data do not fail the test.
        std::set<std::string> events;
    };
    const Case cases[] = {
        {"run", {"runL", "runR"}},
        {"run2", {"runL", "runR"}},
        {"n1_run_jump", {"jump"}},
        {"n9_run_jump_noaim", {"jump"}},
        {"n1_jump_twist_rollin", {"jump"}},
        {"n1_jump_twist_rollout", {"landing"}},
        {"n1_jump_landing", {"landing"}},
        {"n5_jump_landing_flip", {"landing"}},
        {"n3_run_turnonthewall1", {"jump", "landing"}},
        {"n1_inclinedslide_aim", {"sliding"}},
        {"n1_silde_straight_aim", {"sliding"}},
        {"n1_run_slide", {"sliding"}},
        {"n1_jump_inclinedsilde", {"jump", "sliding"}},
    };
    for (const FigureFile& f : Figures()) {
        auto data = Load(f.file);
        ASSERT_TRUE(data);
        for (const Case& c : cases) {
            std::set<std::string> got = EventsOf(*data, *data->FindAnimation(c.animation));
            for (const std::string& e : c.events) EXPECT_TRUE(got.count(e)) << f.file << " " << c.animation << " lacks " << e;
        }
        // The run raises each footstep once per loop.
        AnimationState state(data);
        int left = 0, right = 0;
        state.onEvent.Add([&](TrackEntry&, const std::string& e) { left += e == "runL"; right += e == "runR"; });
        state.SetAnimation(0, "run", true);
        float loop = data->FindAnimation("run")->duration;
        // Each step is 0.0295 of a loop, so the hundred steps end at 2.95 loops. Stopping short of
        // 3 keeps an event at the very start of a fourth loop out of the count, but a footstep in
        // the last twentieth of the loop would be counted only twice.
        for (int i = 0; i < 100; ++i) state.Update(loop * 2.95f / 100);  // three loops begun
        EXPECT_EQ(left, 3) << f.file;
        EXPECT_EQ(right, 3) << f.file;
    }
}

TEST(Figures, UpperBodyMovesLeaveTheLegsToTrackZero) {
    auto data = Load("hero.json");
    ASSERT_TRUE(data);
    const std::set<std::string> upper = {"aim", "upperArmF", "foreArmF", "handF", "upperArmB", "foreArmB", "handB", "gun", "gun2"};
    for (const char* name : {"shoot", "n1_changebullets"}) {
        const Animation* a = data->FindAnimation(name);
        // The left side is true just for a bone that is keyed and not in the upper set, and the
        // message then names that bone.
        for (size_t b = 0; b < data->bones.size(); ++b)
            EXPECT_EQ(a->KeysBone(static_cast<int>(b)) && !upper.count(data->bones[b].name), false) << name << " keys " << data->bones[b].name;
        // Without this, an animation that keys nothing at all would pass the loop above.
        EXPECT_TRUE(a->KeysBone(data->aimBone)) << name;
    }
}

TEST(Figures, PosesReadAsTheirNames) {
    // Where the head and the hands are at the end of an animation tells what the figure is doing.
    enum class Check { Upright, Lying, HandsUp, Sitting };
    struct Case {
        const char* animation;
        Check check;
    };
    const Case cases[] = {
        {"idle", Check::Upright},          {"n2_die_up", Check::Lying},        {"n4_die", Check::Lying},
        {"n4_die_back4", Check::Lying},    {"n9_die_frontface2", Check::Lying}, {"n6_help_die_front", Check::Lying},
        {"n5_help", Check::HandsUp},       {"n7_pose01_baloon", Check::HandsUp}, {"n6_help_sit_loop", Check::Sitting},
        {"n5_jump_landing_flip", Check::Upright}, {"n1_jump_twist_rollout", Check::Upright},
    };
    for (const FigureFile& f : Figures()) {
        auto data = Load(f.file);
        ASSERT_TRUE(data);
        // Bone 1 sits at 0.88 of the unit, so a y of 1.76 gives 2, and a head at 2.6 then reads
        // 1.3. Dividing by it lets one set of limits serve all the figures, but it relies on the
        // order of the bones in the files.
        const float height = data->bones[1].y / 0.88f;  // figures are built to scale
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(f.file) + " " + c.animation);
            // A new skeleton and state for each case, so no earlier pose or cross-fade shows in
            // the result.
            Skeleton s(data);
            AnimationState state(data);
            state.SetAnimation(0, c.animation, false);
            // One step of the full duration brings the unlooped animation to its end, where the
            // pose is judged.
            state.Update(data->FindAnimation(c.animation)->duration);
            state.Apply(s);
            // World positions come from this update; Apply sets only the local pose.
            s.UpdateWorldTransform();
            float head = s.FindBone("head")->worldPosition().y / height;
            // The lower of the two hands is taken, so HandsUp needs both above the head.
            float hands = std::min(s.FindBone("handF")->worldPosition().y, s.FindBone("handB")->worldPosition().y) / height;
            float feet = std::min(s.FindBone("footF")->worldPosition().y, s.FindBone("footB")->worldPosition().y) / height;
            EXPECT_GT(feet, -0.05f);  // nothing stands below the floor
            switch (c.check) {
                case Check::Upright: EXPECT_GT(head, 1.2f); break;
                case Check::Lying: EXPECT_LT(head, 0.4f); break;
                case Check::HandsUp: EXPECT_GT(hands, head); break;
                case Check::Sitting: EXPECT_LT(s.FindBone("hip")->worldPosition().y / height, 0.35f); break;
            }
        }
    }
}

TEST(Figures, WeaponsEachHaveTheirOwnLook) {
    std::string error;
    auto weapons = SkeletonJson::ReadAttachmentsFile(kDir / "weapons.json", error);
    ASSERT_TRUE(weapons) << error;
    std::set<std::string> looks;
    std::vector<std::string> names = Numbered("pistol_", 0, 5, false);
    // Six smg_ names and four each of super_ and auto_ join the six pistols, 20 in all.
    for (auto* group : {"smg_", "super_", "auto_"})
        for (int i = 0; i < (std::string(group) == "smg_" ? 6 : 4); ++i) names.push_back(group + std::to_string(i));
    for (const std::string& name : names) {
        const Attachment* a = weapons->Find(name);
        ASSERT_NE(a, nullptr) << name;
        ASSERT_FALSE(a->shapes.empty()) << name;
        AttachmentSet one;
        // Key and name are the same for every weapon, so only the shapes can make two texts
        // differ. With the real names kept, weapons that look alike would still count as
        // different.
        one.attachments["x"] = Attachment{"x", a->shapes};
        looks.insert(SkeletonJson::WriteAttachments(one));
    }
    EXPECT_EQ(looks.size(), names.size());
}
