#pragma once
// A skeletal figure in the scene: owns a Skeleton and its AnimationState, advances them with the
// scaled frame time (slow motion and pause slow and stop it), turns the aim bone towards a world
// target and draws itself in slot order through a ShapeSink.
//
// Per frame: Update advances the animations and raises their notices (state().onStart, onComplete,
// onEvent); LateUpdate poses the skeleton (tracks, aim bone, world transforms) and raises onUpdated,
// where a game puts its own attachments back (a weapon in the hands). Drawing comes after.
// Mirroring is the owning object's negative x scale: nothing else needs to know.
//
// It is a Renderer: the render system draws it at its sortingOrder. Live() lists every enabled
// figure of an active object, in the order they were enabled.
#include <filesystem>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/anim/AimBone.h"
#include "engine/anim/AnimationState.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/render/DrawList.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shape.h"

namespace engine {

class SkeletonAnimation : public Renderer {
public:
    // Through SkeletonDataCache. A refused file (error logged) gives a figure with no bones to speak
    // of, no skins and no animations, so every call still answers ("unknown") instead of crashing.
    explicit SkeletonAnimation(const std::filesystem::path& dataFile);
    explicit SkeletonAnimation(std::shared_ptr<const SkeletonData> data);
    ~SkeletonAnimation() override;

    bool loaded() const { return loaded_; }
    Skeleton& skeleton() { return skeleton_; }
    const Skeleton& skeleton() const { return skeleton_; }
    AnimationState& state() { return state_; }

    // The aim bone (the data's, unless changed) and its override weight 0..1.
    AimBone aim;
    Vector2 aimTarget{};  // world position the aim bone turns towards

    // After each pose update; the figure is passed along.
    Event<void(SkeletonAnimation&)> onUpdated;

    // Poses the skeleton from the animation state now (after a skin change, for one) and raises
    // onUpdated. LateUpdate does this every frame.
    void UpdatePose();

    // Draws every slot's attachment, back to front, all at `order`: the sink must keep the order
    // of submission among shapes of equal order.
    void Draw(ShapeSink& sink, int order) const;

    // Skeleton space -> world, through the owning object's transform.
    Transform::Affine SkeletonToWorld() const;
    Transform::Affine BoneToWorld(const Bone& bone) const { return SkeletonToWorld() * bone.world; }
    // World position of a bone's origin; the object's position when there is no such bone.
    Vector2 BoneWorldPosition(std::string_view bone) const;

    static const std::vector<SkeletonAnimation*>& Live();

    // The render system draws the figure through these, at its sortingOrder.
    void Draw(DrawList& list) override;
    bool GetWorldBounds(Rect& out) const override;

    void Update() override;
    void LateUpdate() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool loaded_;
    Skeleton skeleton_;
    AnimationState state_;
    // What the world transforms were worked out from at the last pose update.
    uint64_t posedSerial_ = 0;   // the state's pose
    uint32_t posedWorld_ = 0;    // the skeleton's count of world updates after it
    bool worldHoldsPose_ = false;  // false: the aim turned bones after it
    // GetWorldBounds' last extent of the bones' origins, and what it came from.
    struct BonesExtent {
        uint32_t worldUpdates = ~0u;
        Transform::Affine toWorld;
        float minX, minY, maxX, maxY;
    };
    mutable BonesExtent bonesExtent_{};
};

}  // namespace engine
