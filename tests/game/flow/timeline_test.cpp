// The cursor rule that the hero and the enemies walk their timelines with.
#include <gtest/gtest.h>

#include <vector>

#include "game/levelflow/ActionTimes.h"

using Timeline::WindowStep;

namespace {
// Feeds hand-built record lists to the Timeline step functions and checks both what a call returns
// and what it does to the caller's own state. The cursor, the open flag and the completion count
// live in the test and are passed back in on the next call, so the expectations in a test depend
// on the calls before them. Time is an explicit argument, which lets a test repeat the same moment
// and see that a call handles one step at a time.
ForceTime Force(float t, float y, bool enabled = true) {
    ForceTime f;
    f.startTime = t;
    f.force = {0, y};
    f.doForce = enabled;
    return f;
}
SlowMotionTime Window(float start, float end, bool enabled = true) {
    SlowMotionTime s;
    s.startSlowMotionTime = start;
    s.endSlowMotionTime = end;
    s.doSlowMotion = enabled;
    return s;
}
// With the defaults the record does not hold back the one after it. Passing true and a count makes
// its follower wait for that many completions of this animation.
AnimTime Anim(const char* name, float t, bool waitForMe = false, int count = 0) {
    AnimTime a;
    a.animName = name;
    a.startAnimTime = t;
    a.doNextAnimWhenComplete = waitForMe;
    a.countToDoNextAnim = count;
    return a;
}
}  // namespace

TEST(Timeline, RecordsDueTogetherTakeEffectOnConsecutiveTicks) {
    const std::vector<ForceTime> forces{Force(0, 3), Force(0, 5), Force(2, 7)};
    int cursor = 0;
    // Both records at time 0 are due at 1.0, but a call hands out one at most: the first gives y 3
    // and moves the cursor, the second gives y 5.
    const ForceTime* first = Timeline::StepPoint(&forces, cursor, 1.0f);
    const ForceTime* second = Timeline::StepPoint(&forces, cursor, 1.0f);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_EQ(first->force.y, 3);
    EXPECT_EQ(second->force.y, 5);
    EXPECT_EQ(Timeline::StepPoint(&forces, cursor, 1.0f), nullptr);  // the third is not due yet
    EXPECT_EQ(Timeline::StepPoint(&forces, cursor, 2.0f)->force.y, 7);
    EXPECT_EQ(Timeline::StepPoint(&forces, cursor, 9.0f), nullptr);  // walked to the end
    EXPECT_EQ(cursor, 3);
}

TEST(Timeline, ADisabledRecordTakesATickToPassOver) {
    const std::vector<ForceTime> forces{Force(0, 3, false), Force(0, 5)};
    int cursor = 0;
    // Null here does not mean that nothing moved: the disabled record is due, so the cursor steps
    // past it and the same time then yields y 5.
    EXPECT_EQ(Timeline::StepPoint(&forces, cursor, 0.0f), nullptr);
    EXPECT_EQ(Timeline::StepPoint(&forces, cursor, 0.0f)->force.y, 5);
}

TEST(Timeline, AnAbsentListDoesNothing) {
    int cursor = 0;
    bool open = false;
    int count = 0;
    // A bare nullptr carries no record type, so the template argument has to be spelled out here
    // and for StepWindow.
    EXPECT_EQ(Timeline::StepPoint<FlipTime>(nullptr, cursor, 5), nullptr);
    EXPECT_EQ(Timeline::StepWindow<AimTime>(nullptr, cursor, open, 5), WindowStep::None);
    EXPECT_EQ(Timeline::StepAnim(nullptr, cursor, count, 5), nullptr);
    EXPECT_EQ(Timeline::OnAnimComplete(nullptr, cursor, count, "idle"), nullptr);
    EXPECT_EQ(cursor, 0);
}

TEST(Timeline, ASecondWindowAlreadyDueOpensOnlyOnTheTickAfterTheFirstCloses) {
    const std::vector<SlowMotionTime> windows{Window(0.1f, 0.5f), Window(0.2f, 0.8f)};
    int cursor = 0;
    bool open = false;
    // 0.05 is before the first start of 0.1, so the window stays shut and the cursor stays put.
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.05f), WindowStep::None);
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.6f), WindowStep::Opened);  // late: opens first,
    EXPECT_EQ(cursor, 0);
    EXPECT_TRUE(open);
    // The end of 0.5 had already passed at the previous call. Splitting the two steps means the
    // caller still sees an Opened before the Closed, even when one late tick jumps over the whole
    // window.
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.6f), WindowStep::Closed);  // closes a tick later
    EXPECT_FALSE(open);
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.6f), WindowStep::Opened);  // the second, next tick
    EXPECT_EQ(cursor, 1);
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.7f), WindowStep::None);
    // The end time is inclusive: 0.7 leaves the window open, exactly 0.8 closes it.
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.8f), WindowStep::Closed);
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 9.0f), WindowStep::None);
}

TEST(Timeline, PassingOverSkipsEveryWindowLeftAndForgetsTheOpenOne) {
    const std::vector<SlowMotionTime> windows{Window(0, 1), Window(0, 1, false), Window(0, 1)};
    int cursor = 0;
    bool open = false;
    ASSERT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.5f), WindowStep::Opened);
    // The last argument asks for windows to be passed over. The open one is dropped with Skipped
    // and not Closed, so a caller that waits only for Closed would not hear of its end.
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.5f, true), WindowStep::Skipped);
    EXPECT_FALSE(open);
    // The pass-over argument is left out here: being disabled is enough for a window to be
    // skipped.
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.5f), WindowStep::Skipped);  // disabled
    EXPECT_EQ(Timeline::StepWindow(&windows, cursor, open, 0.5f, true), WindowStep::Skipped);
    EXPECT_EQ(cursor, 3);
}

TEST(Timeline, AnAnimationWaitingForCompletionsIgnoresItsOwnStartTime) {
    // The first record waits for two completions of "n1_shoot", so "idle" starts from those and
    // not from its time 0, while "run" goes by its time 5.
    const std::vector<AnimTime> anims{Anim("n1_shoot", 0, true, 2), Anim("idle", 0), Anim("run", 5)};
    int cursor = 0;
    int count = 0;
    // The result points into the caller's vector, which is why addresses are compared.
    ASSERT_EQ(Timeline::StepAnim(&anims, cursor, count, 0), &anims[0]);
    EXPECT_EQ(Timeline::StepAnim(&anims, cursor, count, 3), nullptr);  // "idle" is due but waits
    EXPECT_EQ(Timeline::OnAnimComplete(&anims, cursor, count, "run"), nullptr);  // another animation
    // Starts the count afresh, so that the next two completions are the only ones that matter,
    // whatever the "run" completion left behind.
    count = 0;
    EXPECT_EQ(Timeline::OnAnimComplete(&anims, cursor, count, "n1_shoot"), nullptr);  // once is not enough
    // The second completion starts "idle" without StepAnim: it moves the cursor from 1 to 2 and
    // clears the count for the next wait.
    EXPECT_EQ(Timeline::OnAnimComplete(&anims, cursor, count, "n1_shoot"), &anims[1]);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(cursor, 2);
    // "run" follows a record that does not wait: it keeps its own time.
    EXPECT_EQ(Timeline::StepAnim(&anims, cursor, count, 4.9f), nullptr);
    EXPECT_EQ(Timeline::StepAnim(&anims, cursor, count, 5), &anims[2]);
    EXPECT_EQ(Timeline::OnAnimComplete(&anims, cursor, count, "run"), nullptr);  // nothing follows
}
