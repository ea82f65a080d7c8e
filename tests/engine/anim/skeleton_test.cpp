// Skins, slots and attachments, the aim bone, and the figure component in the scene: frame time,
// mirroring, drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "TestRig.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Engine.h"

using namespace engine;

namespace {

// Checks a figure at two levels: the bare skeleton, posed by hand, and the scene component that
// engine.Frame() drives. In the bare tests the order is fixed: AnimationState::Apply() writes the
// pose, UpdateWorldTransform() turns it into world positions, and only then can AimBone turn the
// aim bone towards a world point. The FigureTest cases leave that work to the frame and look at
// what comes out: bone positions, the update event, the live list and the shapes sent to a sink.
// Shown() dereferences what FindSlot() returns, so it may only be given slots that exist in the
// rig.
const Attachment* Shown(Skeleton& s, const char* slot) { return s.FindSlot(slot)->attachment(); }

// Keeps each draw call in the order it came, so that a test can check back-to-front order by
// index. The shape is held by address, which lets a test ask whether the very shape of an
// attachment was drawn; the pointers are good only as long as that attachment lives.
struct RecordingSink : ShapeSink {
    struct Call {
        const VectorShape* shape;
        Transform::Affine toWorld;
        Color tint;
        int order;
    };
    std::vector<Call> calls;
    void DrawShape(const VectorShape& shape, const Transform::Affine& toWorld, Color tint, int order) override {
        calls.push_back({&shape, toWorld, tint, order});
    }
};

// Compares each axis by itself. A failure is reported at these lines, not at the caller's.
void ExpectNear(Vector2 a, Vector2 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
}

}  // namespace

TEST(Skeleton, StartsInTheSetUpSkinAndPose) {
    Skeleton s(TestRig());
    // An ASSERT, since the next line dereferences the skin.
    ASSERT_NE(s.skin(), nullptr);
    EXPECT_EQ(s.skin()->name, "01");
    EXPECT_EQ(Shown(s, "body")->shapes[0].color, Color::Hex(0x3366cc));
    EXPECT_EQ(Shown(s, "hat"), nullptr);  // skin 01 has no hat
    EXPECT_EQ(Shown(s, "gun")->name, "gun");  // from the default skin
    // The aim bone sits on top of the torso and points forward.
    ExpectNear(s.FindBone("aim")->worldPosition(), {0, 1.5f});
    EXPECT_NEAR(s.FindBone("aim")->worldRotation(), 0, 1e-4f);
    ExpectNear(s.FindBone("hand")->worldPosition(), {0.4f, 1.5f});
}

// A refused name must change neither the skin nor what the slots show, so the caller can still
// choose a fallback. After each accepted skin the slots are set up again before they are checked,
// which is what brings the hat in with 02 and takes it away with 01.
TEST(Skeleton, UnknownSkinIsRefusedAndTheOldOneStaysForTheFallback) {
    Skeleton s(TestRig());
    ASSERT_TRUE(s.SetSkin("02"));
    s.SetSlotsToSetupPose();
    EXPECT_EQ(Shown(s, "body")->shapes[0].color, Color::Hex(0xcc3333));
    ASSERT_NE(Shown(s, "hat"), nullptr);

    EXPECT_FALSE(s.SetSkin("99"));
    EXPECT_EQ(s.skin()->name, "02");
    EXPECT_EQ(Shown(s, "body")->shapes[0].color, Color::Hex(0xcc3333));

    // The caller falls back to "01": set-up slots then show that skin.
    ASSERT_TRUE(s.SetSkin("01"));
    s.SetSlotsToSetupPose();
    EXPECT_EQ(Shown(s, "body")->shapes[0].color, Color::Hex(0x3366cc));
    EXPECT_EQ(Shown(s, "hat"), nullptr);
}

// A failed SetAttachment() leaves the slot as it was, while the empty name succeeds and clears it.
// Lookups go by slot and name together: "body" exists, but not for the gun slot.
TEST(Skeleton, AttachmentsByNameAndShapesFromOutside) {
    Skeleton s(TestRig());
    EXPECT_NE(s.GetAttachment("gun", "bigGun"), nullptr);  // default skin, whatever skin is worn
    EXPECT_EQ(s.GetAttachment("gun", "body"), nullptr);    // another slot's
    EXPECT_EQ(s.GetAttachment("nope", "gun"), nullptr);

    EXPECT_TRUE(s.SetAttachment("gun", "bigGun"));
    EXPECT_EQ(Shown(s, "gun")->name, "bigGun");
    EXPECT_FALSE(s.SetAttachment("gun", "nope"));
    EXPECT_EQ(Shown(s, "gun")->name, "bigGun");
    EXPECT_FALSE(s.SetAttachment("nope", "gun"));
    EXPECT_TRUE(s.SetAttachment("gun", ""));  // empty hands
    EXPECT_EQ(Shown(s, "gun"), nullptr);

    // A weapon that is no part of the figure's data.
    Attachment rifle{"rifle", {VectorShape{}}};
    // The slot keeps this very pointer, not a copy, so whoever passes an attachment in must keep
    // it alive until the slot shows something else.
    s.FindSlot("gun")->SetAttachment(&rifle);
    EXPECT_EQ(Shown(s, "gun"), &rifle);
    ASSERT_TRUE(s.SetSkin("02"));  // a skin change leaves it alone
    EXPECT_EQ(Shown(s, "gun"), &rifle);
    s.SetSlotsToSetupPose();
    EXPECT_EQ(Shown(s, "gun")->name, "gun");
}

TEST(AimBone, WeightBlendsFromTheAnimatedToTheAimedRotation) {
    auto data = TestRig();
    Skeleton s(data);
    AnimationState state(data);
    state.SetAnimation(0, "walk", true);  // hip turned +20 at 0.5: the animation's own aim is off
    state.Update(0.5f);
    const Vector2 target{0, 3};  // straight above the shoulder

    state.Apply(s);
    s.UpdateWorldTransform();
    float animated = s.FindBone("aim")->worldRotation();
    EXPECT_NEAR(animated, 20, 1e-3f);
    // Measured from where the animated pose has put the aim bone, as the hip's turn moves the
    // shoulder too.
    Vector2 toTarget = target - s.FindBone("aim")->worldPosition();
    float aimed = std::atan2(toTarget.y, toTarget.x) * kRad2Deg;

    struct Case {
        float weight;
        float worldRotation;
    };
    // At weight 0.5 the expected angle is the plain mean of the two. That holds because both lie
    // well within the same half turn; angles on either side of 180 degrees would need the shorter
    // way round.
    for (Case c : {Case{0, animated}, Case{0.5f, (animated + aimed) / 2}, Case{1, aimed}}) {
        // Posed afresh for each case, at the same animation time, so that the blend starts from
        // the animated rotation and not from the aim the case before left behind.
        state.Apply(s);
        s.UpdateWorldTransform();
        AimBone{data->aimBone, c.weight}.Apply(s, target);
        EXPECT_NEAR(s.FindBone("aim")->worldRotation(), c.worldRotation, 1e-3f) << "weight " << c.weight;
    }
}

namespace {
// Members are built in the order they are declared: the engine has to exist before the object is
// created, and the object before its component is added.
struct FigureTest : ::testing::Test {
    Engine engine;
    GameObject* go = CreateGameObject("figure");
    SkeletonAnimation* figure = go->AddComponent<SkeletonAnimation>(TestRig());
};
}  // namespace

TEST_F(FigureTest, AdvancesWithTheScaledFrameTime) {
    TrackEntry* e = figure->state().SetAnimation(0, "walk", true);
    engine.Frame(0.1);
    EXPECT_NEAR(e->trackTime, 0.1f, 1e-5f);
    Time::timeScale = 0.25f;  // slow motion
    engine.Frame(0.1);
    // 0.1 from the first frame plus 0.1 * 0.25 from the slowed one.
    EXPECT_NEAR(e->trackTime, 0.125f, 1e-5f);
    Time::timeScale = 0;  // pause
    engine.Frame(0.1);
    EXPECT_NEAR(e->trackTime, 0.125f, 1e-5f);
    // The time scale is static and would carry over into the tests that follow.
    Time::Reset();
}

TEST_F(FigureTest, RaisesUpdatedAfterPosingSoAttachmentsCanBePutBack) {
    figure->state().SetAnimation(0, "hatOff", true);
    figure->skeleton().SetSkin("02");
    figure->skeleton().SetSlotsToSetupPose();
    int updates = 0;
    // Skin 02 puts a hat on and the animation takes it off, so an empty hat slot in here proves
    // the pose was applied before the event. The gun set here is still there after the frame, as
    // no later step of it overwrites the slot.
    figure->onUpdated.Add([&](SkeletonAnimation& f) {
        ++updates;
        EXPECT_EQ(f.skeleton().FindSlot("hat")->attachment(), nullptr);  // already posed
        f.skeleton().SetAttachment("gun", "bigGun");
    });
    engine.Frame(0.02);
    engine.Frame(0.02);
    EXPECT_EQ(updates, 2);
    EXPECT_EQ(figure->skeleton().FindSlot("gun")->attachment()->name, "bigGun");
}

TEST_F(FigureTest, MirroringByNegativeXScaleMirrorsWorldPositions) {
    go->transform().SetLocalPosition({5, 2, 0});
    engine.Frame(0.02);
    // The hand rests at (0.4, 1.5) in the figure; added to (5, 2) that gives (5.4, 3.5). Mirrored,
    // only x changes sign before the move: 5 - 0.4 = 4.6.
    ExpectNear(figure->BoneWorldPosition("hand"), {5.4f, 3.5f});
    go->transform().SetLocalScale({-1, 1, 1});
    engine.Frame(0.02);
    ExpectNear(figure->BoneWorldPosition("hand"), {4.6f, 3.5f});

    // Aiming at a point behind a mirrored figure's back is aiming in front of its face.
    figure->aim.weight = 1;
    // A world position, level with the shoulder at (5, 3.5) and two units to its left, which is
    // where the mirrored figure faces.
    figure->aimTarget = {3, 3.5f};
    engine.Frame(0.02);
    Vector2 shoulder = figure->BoneWorldPosition("aim");
    Vector2 hand = figure->BoneWorldPosition("hand");
    // A zero angle means that the hand lies on the line from shoulder to target, on the target's
    // side.
    EXPECT_NEAR(Vector2::SignedAngle(hand - shoulder, figure->aimTarget - shoulder), 0, 1e-3f);
    EXPECT_LT(hand.x, shoulder.x);
}

TEST_F(FigureTest, DrawsSlotsBackToFrontThroughTheSink) {
    go->transform().SetLocalScale({-1, 1, 1});
    figure->sortingOrder = 7;
    engine.Frame(0.02);
    RecordingSink sink;
    figure->Draw(sink, figure->sortingOrder);
    // leg, body, arm, gun: the hat slot is empty in skin 01.
    ASSERT_EQ(sink.calls.size(), 4u);
    // Compared by address: the sink must be handed the attachment's own shape.
    EXPECT_EQ(sink.calls[1].shape, &figure->skeleton().FindSlot("body")->attachment()->shapes[0]);
    EXPECT_EQ(sink.calls[3].shape, &figure->skeleton().FindSlot("gun")->attachment()->shapes[0]);
    for (const auto& c : sink.calls) EXPECT_EQ(c.order, 7);
    // The gun's shapes are placed at the mirrored hand.
    ExpectNear(sink.calls[3].toWorld.Apply({0, 0}), {-0.4f, 1.5f});
}

TEST_F(FigureTest, LiveListHoldsTheFiguresToDraw) {
    // Counts instead of searching, so that a figure entered twice after being switched on again
    // would fail as well.
    auto live = [&] { return std::count(SkeletonAnimation::Live().begin(), SkeletonAnimation::Live().end(), figure); };
    EXPECT_EQ(live(), 1);
    go->SetActive(false);
    EXPECT_EQ(live(), 0);
    go->SetActive(true);
    EXPECT_EQ(live(), 1);
    Destroy(go);
    // The list is checked only after a frame has run, which gives the destruction time to take
    // effect.
    engine.Frame(0.02);
    EXPECT_TRUE(SkeletonAnimation::Live().empty());
}

TEST_F(FigureTest, ARefusedFileGivesAnInertFigureAndAnError) {
    LogCapture log;
    // The log capture is already in place here, because the file is read and refused while the
    // component is being added.
    auto* broken = CreateGameObject("broken")->AddComponent<SkeletonAnimation>("/nonexistent/figure.json");
    EXPECT_FALSE(broken->loaded());
    EXPECT_TRUE(log.Contains(LogLevel::Error, "/nonexistent/figure.json: (file): cannot be read"));
    // Callers must expect a null track entry from a figure that did not load; the calls
    // themselves, a frame and a draw do no harm.
    EXPECT_EQ(broken->state().SetAnimation(0, "idle", true), nullptr);
    EXPECT_FALSE(broken->skeleton().SetSkin("01"));
    engine.Frame(0.02);
    RecordingSink sink;
    broken->Draw(sink, 0);
    EXPECT_TRUE(sink.calls.empty());
}
