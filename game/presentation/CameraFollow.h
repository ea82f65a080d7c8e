#pragma once
// Keeps the followed object (the hero, or the shop view) in view: a lead offset that eases in, a
// critically damped glide, a right limit that stops the camera dead and a left limit it slides onto,
// and a vertical band. Runs in LateUpdate, after everything it may follow has moved.
// Within a level the view never leaves the level's ground: whatever the camera is asked to follow, and at
// whatever size the zoom sets, the picture stays covered by ground below and backdrop above.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/core/SingleInstance.h"

class CameraFollow : public engine::Component, public engine::SingleInstance<CameraFollow> {
public:
    engine::Transform* trans = nullptr;     // the moved object: our own transform
    engine::Vector3 offsetPos{0, 0, -10};   // added to the target's position; x eases to targetOffsetPosX
    float smoothing = 0.5f;                 // smoothing of the follow, per frame (see SetTarget)
    float smoothingX = 2;                   // rate of the slide onto the left limit, per second of game time
    engine::Vector3 minPos{-1000, -1000, 0};  // x: left limit (per level); y: lowest camera height
    engine::Vector3 maxPos{1000, 1000, 0};    // x: right limit (per level); y: highest camera height
    bool isFollowing = false;
    engine::Weak<engine::GameObject> targetTrans;  // what is followed (by its transform)
    engine::Vector3 velocity{};             // state of the damped glide
    float targetOffsetPosX = 0;             // the lead the camera eases to
    float speedOffset = 3;                  // easing rate of the lead, per second of game time
    // The level's ground: x from its left to its right end, y from its bottom (height unused); none
    // outside a main-mode level.
    std::optional<engine::Rect> confine;
    float confineMargin = 0.5f;             // scene data: room kept for the strongest camera shake
    // In a boss fight, the boss: while it and the one followed fit in the view together, the view leads
    // towards it (easing like the lead) so that both are seen; none otherwise.
    engine::Weak<engine::GameObject> framedTrans;
    float framingMargin = 1;                // scene data: room kept around both, world units
    float framingLead = 0;                  // the extra lead in use

    void Awake() override;
    void LateUpdate() override;

    // Follows `target` (when not null) with `smoothing`: 0.5 tracks almost rigidly, 20 glides.
    void SetTarget(engine::Transform* target, float smoothing);
    // Follows from right here: jumps to the target plus the offset (stops when there is no target).
    void Follow();
    // Stops where it is.
    void Unfollowing();
    void SetupMaxPositionX(float x) { maxPos.x = x; }
    void SetupMinPositionX(float x) { minPos.x = x; }
    void SetOffsetX(float x) { targetOffsetPosX = x; }
    // Stops following and centres on the world origin, keeping the depth (and forgets the level's ground
    // and the boss).
    void SetCamPosToZero();
    // Where the camera may stand for the point `p` with a view of half height `size` and `aspect`
    // (width / height): inside the ground's ends and high enough for the ground to fill the bottom.
    engine::Vector3 Confined(engine::Vector3 p, float size, float aspect) const;

    engine::Transform* target() const { return targetTrans ? &targetTrans->transform() : nullptr; }

private:
    void Glide();
    // The extra lead towards the framed one at the desired x `x`, eased over `dt`.
    float FramingLead(float followedX, float x, float dt);
};
