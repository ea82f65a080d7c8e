// Tracks, queues and notices of the animation state, and how tracks combine on the skeleton.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TestRig.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"

using namespace engine;

namespace {

// gtest builds a new fixture for each test, so no track or notice carries over. data must stay
// declared before state and skeleton, because members are initialised in that order and both take
// it.
struct StateTest : ::testing::Test {
    std::shared_ptr<const SkeletonData> data = TestRig();
    AnimationState state{data};
    Skeleton skeleton{data};
    std::vector<std::string> notices;

    void SetUp() override {
        state.onStart.Add([this](TrackEntry& e) { notices.push_back("start " + Name(e)); });
        state.onComplete.Add([this](TrackEntry& e) { notices.push_back("complete " + Name(e)); });
        // User events put their own name first, as in "step walk/0", while starts and completions
        // lead with the kind of notice.
        state.onEvent.Add([this](TrackEntry& e, const std::string& name) { notices.push_back(name + " " + Name(e)); });
    }
    static std::string Name(const TrackEntry& e) { return e.animationName() + "/" + std::to_string(e.trackIndex()); }
    int Count(const std::string& notice) const { return static_cast<int>(std::count(notices.begin(), notices.end(), notice)); }
    void Steps(int n, float dt) {
        for (int i = 0; i < n; ++i) state.Update(dt);
    }
    // Applies the state first, so the angle reflects the latest Update. It is the bone's own
    // rotation with the set-up angle included: about -60 for the leg halfway through walk, not 30.
    float Rotation(const char* bone) {
        state.Apply(skeleton);
        return skeleton.FindBone(bone)->rotation;
    }
};

}  // namespace

TEST_F(StateTest, SameAnimationOnTwoTracksCompletesTwicePerLoop) {
    state.SetAnimation(0, "walk", true);
    state.SetAnimation(1, "walk", true);
    notices.clear();
    // 160 steps of 0.02 make 3.2 s; the spare 0.2 keeps rounding in the summed steps from deciding
    // whether the third end is reached.
    Steps(160, 0.02f);  // three loops of 1 s and a bit
    EXPECT_EQ(Count("complete walk/0"), 3);
    EXPECT_EQ(Count("complete walk/1"), 3);
}

TEST_F(StateTest, LoopingEntryCompletesOncePerLoopWhateverTheStep) {
    struct Case {
        float dt;
        int steps;
        int completions;
    };
    // The count is the number of whole seconds in the total: one step of 3.5 gives 3, and so do 35
    // steps of 0.1 or 5 of 0.7. Landing exactly on 1.0 already counts as a completion.
    for (Case c : {Case{0.5f, 1, 0}, Case{1.0f, 1, 1}, Case{3.5f, 1, 3}, Case{0.1f, 35, 3}, Case{0.7f, 5, 3}}) {
        notices.clear();
        // Setting walk again replaces the last case's entry, so each case counts from time 0. The
        // start notice this adds does not match the string counted.
        state.SetAnimation(0, "walk", true);
        Steps(c.steps, c.dt);
        EXPECT_EQ(Count("complete walk/0"), c.completions) << c.steps << " x " << c.dt;
    }
}

TEST_F(StateTest, QueuedEntriesCompleteInTurnEvenWithinOneStep) {
    state.SetAnimation(0, "short", false);
    state.AddAnimation(0, "wave", false);
    TrackEntry* walk = state.AddAnimation(0, "walk", true);
    // Time left over passes down the queue: 1.2 - 0.5 - 0.5 leaves walk at 0.2. Each entry's
    // notices are finished before the next one starts.
    state.Update(1.2f);  // short (0.5) and wave (0.5) are over, walk has played 0.2
    EXPECT_EQ(notices, (std::vector<std::string>{"start short/0", "shout short/0", "complete short/0", "start wave/0",
                                                 "complete wave/0", "start walk/0"}));
    EXPECT_EQ(state.GetCurrent(0), walk);
    EXPECT_NEAR(walk->trackTime, 0.2f, 1e-5f);
}

TEST_F(StateTest, QueuedEntryWaitsForTheEndOfTheCurrentLoop) {
    state.SetAnimation(0, "walk", true);
    state.Update(0.3f);
    state.AddAnimation(0, "wave", false);
    // 0.3 + 0.6 = 0.9 is still inside the first loop, so wave has to wait although it was queued
    // long before.
    state.Update(0.6f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
    state.Update(0.2f);  // the loop ends at 1.0
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "wave");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(StateTest, QueuedEntryWithDelayStartsThatLongAfterTheOneBefore) {
    state.SetAnimation(0, "walk", true);
    // With a delay given, wave cuts in at 0.4 without waiting for walk's loop to end at 1.0. The
    // second update reaches 0.5, so wave has already played 0.1.
    state.AddAnimation(0, "wave", false, 0.4f);
    state.Update(0.3f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
    state.Update(0.2f);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "wave");
    EXPECT_NEAR(state.GetCurrent(0)->trackTime, 0.1f, 1e-5f);
}

TEST_F(StateTest, UserEventsFireAtTheirTimesOncePerLoop) {
    state.SetAnimation(0, "walk", true);
    std::vector<float> at;
    // The entry's time is already advanced when the handler runs, and it keeps growing over loops,
    // so the second loop's first step reads 1.3 and not 0.3.
    state.onEvent.Add([&](TrackEntry& e, const std::string&) { at.push_back(e.trackTime); });
    Steps(20, 0.1f);  // two loops: steps at 0.25 and 0.75 of each
    ASSERT_EQ(at.size(), 4u);
    EXPECT_NEAR(at[0], 0.3f, 1e-4f);  // raised by the update that crossed 0.25
    EXPECT_NEAR(at[1], 0.8f, 1e-4f);
    EXPECT_NEAR(at[2], 1.3f, 1e-4f);
    EXPECT_NEAR(at[3], 1.8f, 1e-4f);
}

TEST_F(StateTest, UserEventsAreNotLostAtTheWrapOrInAStepLongerThanTheAnimation) {
    struct Case {
        float dt;
        int steps;
        int events;
    };
    // (0, 2.6] holds the step times 0.25, 0.75, 1.25, 1.75, 2.25.
    for (Case c : {Case{2.6f, 1, 5}, Case{1.3f, 2, 5}, Case{0.65f, 4, 5}, Case{1.0f, 2, 4}}) {
        notices.clear();
        state.SetAnimation(0, "walk", true);
        Steps(c.steps, c.dt);
        // With two steps of 1.3, the first raises 0.25, 0.75 and 1.25 across the wrap, and the
        // second raises 1.75 and 2.25. Two steps of 1.0 stop before 2.25 and give 4.
        EXPECT_EQ(Count("step walk/0"), c.events) << c.steps << " x " << c.dt;
    }
}

TEST_F(StateTest, EventAtTheEndOfAOneShotFiresBeforeItsCompletion) {
    state.SetAnimation(0, "short", false);
    notices.clear();
    // Runs to 1.0, twice the length of short, so a repeated event or completion would show up in
    // the list.
    Steps(10, 0.1f);
    EXPECT_EQ(notices, (std::vector<std::string>{"shout short/0", "complete short/0"}));  // once, then it holds
}

TEST_F(StateTest, UnknownAnimationIsAnsweredWithNullAndChangesNothing) {
    TrackEntry* walk = state.SetAnimation(0, "walk", true);
    state.Update(0.3f);
    notices.clear();
    EXPECT_EQ(state.SetAnimation(0, "nope", true), nullptr);
    EXPECT_EQ(state.AddAnimation(0, "nope", true), nullptr);
    // Track indices run below kTrackCount, so this is the first one out of range; it is answered
    // like an unknown name.
    EXPECT_EQ(state.SetAnimation(AnimationState::kTrackCount, "walk", true), nullptr);
    EXPECT_EQ(state.GetCurrent(0), walk);
    // The refused AddAnimation must not leave anything queued behind walk.
    EXPECT_EQ(walk->next(), nullptr);
    EXPECT_NEAR(walk->trackTime, 0.3f, 1e-6f);
    EXPECT_TRUE(notices.empty());
}

TEST_F(StateTest, TrackOneOverridesTrackZeroOnlyOnTheBonesItKeys) {
    state.SetAnimation(0, "walk", true);
    state.Update(0.5f);  // hip +20, leg +30, arm +10 at 0.5
    EXPECT_NEAR(Rotation("arm"), 10, 1e-4f);
    state.SetAnimation(1, "wave", true);  // keys only the arm
    state.Apply(skeleton);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90, 1e-4f);
    EXPECT_NEAR(skeleton.FindBone("hip")->rotation, 20, 1e-4f);
    EXPECT_NEAR(skeleton.FindBone("leg")->rotation, -90 + 30, 1e-4f);
    // Emptying track 1 lets track 0 show through again.
    state.SetEmptyAnimation(1);
    EXPECT_NEAR(Rotation("arm"), 10, 1e-4f);
}

TEST_F(StateTest, ClearedTracksLeaveTheSetUpPose) {
    state.SetAnimation(0, "walk", true);
    state.Update(0.5f);
    // Had walk stayed, the hip would read 20 and the leg -60 at this time.
    state.ClearTracks();
    EXPECT_EQ(state.GetCurrent(0), nullptr);
    EXPECT_NEAR(Rotation("hip"), 0, 1e-6f);
    EXPECT_NEAR(skeleton.FindBone("leg")->rotation, -90, 1e-6f);
}

TEST_F(StateTest, TimeScalesOfTheStateAndTheEntryMultiply) {
    TrackEntry* e = state.SetAnimation(0, "walk", true);
    state.timeScale = 0.5f;
    e->timeScale = 0.5f;
    // 1.0 x 0.5 x 0.5 = 0.25 of track time.
    state.Update(1.0f);
    EXPECT_NEAR(e->trackTime, 0.25f, 1e-6f);
    state.timeScale = 0;  // paused
    state.Update(1.0f);
    EXPECT_NEAR(e->trackTime, 0.25f, 1e-6f);
}

TEST_F(StateTest, CrossFadeBlendsFromTheOldPoseOverTheMixDuration) {
    state.SetAnimation(0, "wave", true);  // arm at +90
    state.Update(0.1f);
    TrackEntry* walk = state.SetAnimation(0, "walk", true);  // arm at +10
    // Set on the incoming entry before the next Update. Both animations hold the arm at a constant
    // angle, so only the mix can move it: 0.2 of 0.4 is half, and 90 + (10 - 90) x 0.5 = 50.
    walk->mixDuration = 0.4f;
    state.Update(0.2f);
    EXPECT_NEAR(Rotation("arm"), 50, 1e-3f);  // halfway
    state.Update(0.3f);
    state.Update(0.01f);
    EXPECT_NEAR(Rotation("arm"), 10, 1e-3f);
}

TEST_F(StateTest, HandlersMaySetAnimationsWhileNoticesAreRaised) {
    // The game answers a completion by playing the next animation, and ignores "hatOff" starts.
    state.onComplete.Add([this](TrackEntry& e) {
        // The track is changed from inside Update, while its notices are still being raised. The
        // name check keeps walk's own completion from starting walk over.
        if (e.animationName() == "short") state.SetAnimation(0, "walk", true);
    });
    state.SetAnimation(0, "short", false);
    state.Update(0.6f);
    ASSERT_NE(state.GetCurrent(0), nullptr);
    EXPECT_EQ(state.GetCurrent(0)->animationName(), "walk");
    EXPECT_EQ(notices.back(), "start walk/0");
    state.Update(1.0f);
    EXPECT_EQ(Count("complete walk/0"), 1);
}

TEST_F(StateTest, AttachmentKeysLastWhileTheirEntryPlays) {
    state.SetAnimation(0, "hatOff", true);
    // The rig's initial skin 01 has no hat, so without skin 02 the slot would be empty whether or
    // not hatOff worked.
    skeleton.SetSkin("02");
    skeleton.SetSlotsToSetupPose();
    state.Update(0.1f);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindSlot("hat")->attachment(), nullptr);
    state.SetAnimation(0, "walk", true);  // the hat comes back once hatOff is gone
    // walk keys no slots, so the hat can only return from the set-up pose, and it must do so
    // without another SetSlotsToSetupPose.
    state.Apply(skeleton);
    ASSERT_NE(skeleton.FindSlot("hat")->attachment(), nullptr);
    EXPECT_EQ(skeleton.FindSlot("hat")->attachment()->name, "hat");
}

TEST_F(StateTest, EmptyEntriesRaiseNoNotices) {
    state.SetEmptyAnimation(0);
    state.AddAnimation(0, "short", false);
    // Stops at 0.3, before short's shout and end at 0.5, so its start is the only notice due. The
    // empty entry before it must neither raise one nor hold short back.
    Steps(3, 0.1f);
    EXPECT_EQ(notices, (std::vector<std::string>{"start short/0"}));
}
