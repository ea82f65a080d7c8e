#pragma once
// Plays an enemy's skeleton on two tracks (track 1 carries the aiming arms), gives it its skin
// (ordinary enemies at random, the boss by the saved level) and mirrors it only while it shoots.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/levelflow/ActionTimes.h"
#include "game/player/AnimName.h"

namespace engine {
class SkeletonAnimation;
class TrackEntry;
}  // namespace engine
class EnemyController;

class EnemyAnimController : public engine::Component {
public:
    using OnAnimCompleteCallback = void(const std::string& animName);

    static inline const std::array<std::string, 9> enemyAnimSkins = {"e01", "e02", "e03", "e04", "e05",
                                                                      "e06", "e07", "e08", "e09"};
    static inline const std::array<std::string, 9> bossAnimSkins = {"b01", "b02", "b03", "b04", "b05",
                                                                     "b06", "b07", "b08", "b09"};

    engine::Weak<engine::SkeletonAnimation> anim;
    engine::Weak<EnemyController> enemyController;
    engine::Weak<engine::GameObject> animTrans;  // mirrored by its x scale
    engine::TrackEntry* trackEntry = nullptr;
    std::optional<AnimTime> animTime;  // the last timeline entry played
    bool isFlip = false;               // facing left
    std::string skin;                  // set by the level: worn instead of the drawn or level skin
    engine::Event<OnAnimCompleteCallback> onAnimComplete;

    void OnStart();
    void PlayAnim(AnimName animName, float timeScale, bool loop);
    void PlayAnim(const AnimTime& animTime);
    void AddAnim(AnimName animName, float timeScale, bool loop);
    void FlipAnim(bool isFlip);
    void Clear();

    // The boss's skin for a saved level number (1-based).
    static const std::string& BossSkin(int level);
    // The aim bone's override weight: 1 during shooting animations, else 0.
    float crosshairWeight() const;

    void OnDestroy() override;

private:
    bool Has(std::string_view name) const;
    void WearSkin(const std::string& name);
    void Unsubscribe();
    engine::Weak<engine::SkeletonAnimation> subscribed_;
    uint32_t completeToken_ = 0;
};
