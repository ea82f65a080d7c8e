#pragma once
// Plays a hostage's skeleton on one track and keeps its hands empty: the shared skeleton's gun slots
// are cleared after every pose, start and completion.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/player/AnimName.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine
class HostageController;

class HostageAnimController : public engine::Component {
public:
    engine::Weak<engine::SkeletonAnimation> anim;
    engine::Weak<HostageController> hostageController;
    engine::Weak<engine::GameObject> animTrans;
    engine::TrackEntry* trackEntry = nullptr;
    std::vector<std::string> hostageAnimSkin = {"victim01"};
    bool isFlip = false;  // facing left
    int gunSlot = -1, gun2Slot = -1;  // skeleton slots "gun" and "gun2"

    void OnStart();
    void PlayAnim(AnimName animName, float timeScale, bool loop);
    void AddAnim(AnimName animName, float timeScale, bool loop);

    void OnDestroy() override;

private:
    void EmptyGunSlots();
    void Unsubscribe();
    engine::Weak<engine::SkeletonAnimation> subscribed_;
    uint32_t updatedToken_ = 0, startToken_ = 0, completeToken_ = 0;
};
