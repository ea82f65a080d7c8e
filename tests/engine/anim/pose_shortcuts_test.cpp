// The pose's shortcuts give the very bits of the long way: rotations a higher track replaces are not
// worked out on the tracks below, bones keep their sine and cosine while their angle stays, and the
// aim updates only the bones after the aimed one. Gameplay reads these poses (muzzles, aim), so
// "close" is not enough.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "TestRig.h"
#include "engine/anim/AimBone.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonJson.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

using namespace engine;

namespace {

std::shared_ptr<const SkeletonData> Enemy() {
    std::string error;
    auto data = SkeletonJson::ReadFile(std::filesystem::path(KORVANE_DATA_DIR) / "skeletons" / "enemy.json", error);
    EXPECT_TRUE(data) << error;
    return data;
}

// Bit for bit: local poses and world transforms of every bone.
void ExpectSamePose(const Skeleton& got, const Skeleton& want, const std::string& what) {
    ASSERT_EQ(got.bones().size(), want.bones().size());
    for (size_t i = 0; i < got.bones().size(); ++i) {
        const Bone& g = got.bones()[i];
        const Bone& w = want.bones()[i];
        const float gl[] = {g.x, g.y, g.rotation, g.scaleX, g.scaleY};
        const float wl[] = {w.x, w.y, w.rotation, w.scaleX, w.scaleY};
        EXPECT_EQ(std::memcmp(gl, wl, sizeof gl), 0) << what << ": local pose of " << g.data->name;
        EXPECT_EQ(std::memcmp(&g.world, &w.world, sizeof g.world), 0) << what << ": world of " << g.data->name;
    }
}

}  // namespace

// The state against every track applied in full, in order, on a fresh skeleton: the game's own
// combinations (one animation on two tracks, shooting over running, a cross-fade on the upper track,
// one under a still upper track) over a second and a half of frames.
TEST(PoseShortcuts, TracksGiveTheSamePoseAsApplyingEveryTrackInFull) {
    auto data = Enemy();
    struct Case {
        const char* name;
        const char* lower;
        const char* upper;
        const char* upperNext;  // cross-faded into on the upper track after 0.3 s; null for none
        const char* lowerNext;  // cross-faded into on the lower track after 0.3 s
    };
    const Case cases[] = {
        {"one animation on two tracks", "idle", "idle", nullptr, nullptr},
        {"shooting over running", "run", "shoot", nullptr, nullptr},
        {"the upper track fades", "run", "idle", "n1_changebullets", nullptr},
        {"the lower track fades", "idle", "shoot", nullptr, "n4_die"},
    };
    for (const Case& c : cases) {
        AnimationState state(data);
        Skeleton skeleton(data), reference(data);
        TrackEntry* lower = state.SetAnimation(0, c.lower, true);
        TrackEntry* upper = state.SetAnimation(1, c.upper, true);
        float lowerFrom = 0, upperFrom = 0;  // times of the entries faded from
        const Animation* lowerOld = nullptr;
        const Animation* upperOld = nullptr;
        const float dt = 1.f / 60;
        for (int frame = 0; frame < 90; ++frame) {
            if (frame == 18 && c.upperNext) {
                upperOld = &upper->animation();
                upperFrom = upper->trackTime;
                upper = state.SetAnimation(1, c.upperNext, false);
                upper->mixDuration = 0.5f;
            }
            if (frame == 18 && c.lowerNext) {
                lowerOld = &lower->animation();
                lowerFrom = lower->trackTime;
                lower = state.SetAnimation(0, c.lowerNext, false);
                lower->mixDuration = 0.5f;
            }
            state.Update(dt);
            // The entry faded from runs on by the same steps (within its first loop here).
            if (lowerOld) lowerFrom += dt;
            if (upperOld) upperFrom += dt;
            state.Apply(skeleton);
            skeleton.UpdateWorldTransform();

            reference.SetBonesToSetupPose();
            for (auto [entry, old, from] : {std::tuple{lower, lowerOld, lowerFrom}, std::tuple{upper, upperOld, upperFrom}}) {
                if (old && entry->mixTime() < entry->mixDuration) {
                    const float a = entry->mixTime() / entry->mixDuration;
                    old->Apply(reference, from, 1, &entry->animation(), 1 - a);
                    entry->animation().Apply(reference, entry->animationTime(), a);
                } else {
                    entry->animation().Apply(reference, entry->animationTime(), 1);
                }
            }
            reference.UpdateWorldTransform();
            ExpectSamePose(skeleton, reference, std::string(c.name) + ", frame " + std::to_string(frame));
            if (HasFailure()) return;
        }
    }
}

// A skeleton posed again and again keeps no stale sine or cosine: after every change it matches a
// skeleton that never posed before. Negative zero is an angle of its own.
TEST(PoseShortcuts, WorldTransformsFollowEveryChangeOfAngle) {
    auto data = TestRig();
    Skeleton reused(data);
    for (float angle : {0.f, 30.f, 30.f, -0.f, 0.f, 1e-30f, -720.5f, 30.f}) {
        reused.FindBone("arm")->rotation = angle;
        reused.FindBone("hip")->scaleX = angle < 0 ? -1.f : 1.f;
        reused.UpdateWorldTransform();
        Skeleton fresh(data);
        fresh.FindBone("arm")->rotation = angle;
        fresh.FindBone("hip")->scaleX = angle < 0 ? -1.f : 1.f;
        fresh.UpdateWorldTransform();
        ExpectSamePose(reused, fresh, "angle " + std::to_string(angle));
    }
}

// The figure aims through ApplyPosed on its fresh world transforms; a caller of Apply may come with
// stale ones. Both end with the pose of aiming and then updating everything.
TEST(PoseShortcuts, AimingAPosedSkeletonMatchesAimingFromScratch) {
    auto data = Enemy();
    AnimationState state(data);
    state.SetAnimation(0, "run", true);
    state.SetAnimation(1, "shoot", true);
    Skeleton posed(data), fromScratch(data), full(data);
    for (int frame = 0; frame < 40; ++frame) {
        state.Update(1.f / 60);
        const Vector2 target{2.f - 0.1f * static_cast<float>(frame), 1.5f + 0.05f * static_cast<float>(frame)};
        const AimBone aim{data->aimBone, frame % 4 == 0 ? 0.5f : 1.f};

        state.Apply(posed);
        posed.UpdateWorldTransform();
        aim.ApplyPosed(posed, target);

        state.Apply(fromScratch);  // world transforms left from the frame before
        aim.Apply(fromScratch, target);

        state.Apply(full);
        full.UpdateWorldTransform();
        aim.ApplyPosed(full, target);
        full.UpdateWorldTransform();

        ExpectSamePose(posed, full, "posed, frame " + std::to_string(frame));
        ExpectSamePose(fromScratch, full, "from scratch, frame " + std::to_string(frame));
        if (HasFailure()) return;
    }
}

// A figure that holds still (a one-shot at its end) gets its kept pose back, whatever moved its bones
// in between (the aim, a caller), on any skeleton of the rig; its slots still follow their keys.
TEST(PoseShortcuts, AHeldPoseComesBackWhateverMovedTheBonesInBetween) {
    auto data = TestRig();
    AnimationState state(data);
    state.SetAnimation(0, "short", false);
    state.SetAnimation(1, "hatOff", false);
    state.Update(1.0f);  // both held at their ends
    Skeleton skeleton(data), other(data), reference(data);
    skeleton.SetSkin("02");
    skeleton.SetSlotsToSetupPose();
    reference.SetBonesToSetupPose();
    data->FindAnimation("short")->Apply(reference, 0.5f, 1);
    data->FindAnimation("hatOff")->Apply(reference, 0.5f, 1);
    reference.UpdateWorldTransform();

    for (int frame = 0; frame < 3; ++frame) {
        state.Update(1.f / 60);
        state.Apply(skeleton);
        skeleton.UpdateWorldTransform();
        ExpectSamePose(skeleton, reference, "frame " + std::to_string(frame));
        EXPECT_EQ(skeleton.FindSlot("hat")->attachment(), nullptr) << "frame " << frame;
        AimBone{data->aimBone, 1}.Apply(skeleton, {3, 3});
        skeleton.FindBone("hip")->x = 2;
        skeleton.SetAttachment("hat", "hat");
    }
    state.Apply(other);
    other.UpdateWorldTransform();
    ExpectSamePose(other, reference, "another skeleton");
    // A new entry poses anew.
    state.SetAnimation(1, "wave", true);
    state.Apply(skeleton);
    EXPECT_EQ(skeleton.FindBone("hip")->x, 0);
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90, 1e-4f);
    EXPECT_NEAR(skeleton.FindBone("hip")->y, 1 - 0.5f, 1e-6f);
}

// A figure holding still keeps its world transforms from one update to the next, but only while
// nothing else moved them: a caller's update and the aim are undone by the next pose update.
TEST(PoseShortcuts, AFigureHoldingStillWorksItsWorldOutAgainOnceSomethingMovedIt) {
    Engine engine;
    GameObject* go = CreateGameObject("figure");
    auto* figure = go->AddComponent<SkeletonAnimation>(TestRig());
    figure->state().SetAnimation(0, "short", false);
    figure->state().Update(1.0f);  // held at its end
    figure->UpdatePose();
    Skeleton reference(figure->skeleton().sharedData());
    figure->state().Apply(reference);
    reference.UpdateWorldTransform();
    ExpectSamePose(figure->skeleton(), reference, "posed");

    figure->skeleton().FindBone("arm")->rotation = 45;
    figure->skeleton().UpdateWorldTransform();
    figure->UpdatePose();
    ExpectSamePose(figure->skeleton(), reference, "after a caller's update");

    figure->aim.weight = 1;
    figure->aimTarget = {-2, 0};
    figure->UpdatePose();
    EXPECT_NE(std::memcmp(&figure->skeleton().FindBone("arm")->world, &reference.FindBone("arm")->world,
                          sizeof(Transform::Affine)),
              0);
    figure->aim.weight = 0;
    figure->UpdatePose();
    ExpectSamePose(figure->skeleton(), reference, "after the aim");
}

// The bounds of a figure holding still follow its object and any update of its world transforms.
TEST(PoseShortcuts, BoundsOfAFigureHoldingStillFollowItsPlaceAndItsBones) {
    Engine engine;
    GameObject* go = CreateGameObject("figure");
    auto* figure = go->AddComponent<SkeletonAnimation>(TestRig());
    figure->state().SetAnimation(0, "short", false);
    figure->state().Update(1.0f);
    figure->UpdatePose();
    Rect here, there, raised;
    ASSERT_TRUE(figure->GetWorldBounds(here));
    go->transform().SetPosition({5, 0, 0});
    figure->UpdatePose();
    ASSERT_TRUE(figure->GetWorldBounds(there));
    EXPECT_FLOAT_EQ(there.x, here.x + 5);
    EXPECT_FLOAT_EQ(there.width, here.width);
    figure->skeleton().FindBone("hip")->y = 3;  // all but the root up by 2.5
    figure->skeleton().UpdateWorldTransform();
    ASSERT_TRUE(figure->GetWorldBounds(raised));
    EXPECT_FLOAT_EQ(raised.y + raised.height, there.y + there.height + 2.5f);
}

// Figures of one rig share the poses they work out: one started with another takes its pose, one a
// step apart works its own out, and more figures than the rig keeps poses for still pose right.
TEST(PoseShortcuts, FiguresOfOneRigShareOnlyTheSamePose) {
    auto data = TestRig();
    const Animation& walk = *data->FindAnimation("walk");
    constexpr int kFigures = 11;
    std::vector<std::unique_ptr<AnimationState>> states;
    std::vector<std::unique_ptr<Skeleton>> skeletons;
    for (int i = 0; i < kFigures; ++i) {
        states.push_back(std::make_unique<AnimationState>(data));
        skeletons.push_back(std::make_unique<Skeleton>(data));
        states.back()->SetAnimation(0, "walk", true);
        states.back()->Update(i < 2 ? 0.1f : 0.3f + 0.05f * static_cast<float>(i));  // the first two together
    }
    for (int round = 0; round < 2; ++round)
        for (int i = 0; i < kFigures; ++i) {
            states[static_cast<size_t>(i)]->Apply(*skeletons[static_cast<size_t>(i)]);
            Skeleton reference(data);
            reference.SetBonesToSetupPose();
            walk.Apply(reference, states[static_cast<size_t>(i)]->GetCurrent(0)->animationTime(), 1);
            skeletons[static_cast<size_t>(i)]->UpdateWorldTransform();
            reference.UpdateWorldTransform();
            ExpectSamePose(*skeletons[static_cast<size_t>(i)], reference,
                           "figure " + std::to_string(i) + ", round " + std::to_string(round));
        }
    EXPECT_EQ(states[0]->poseSerial(), states[1]->poseSerial());
    EXPECT_NE(states[0]->poseSerial(), states[2]->poseSerial());
}
