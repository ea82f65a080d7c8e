#pragma once
// The timelines an action carries, in seconds of action time, and the one cursor rule that the hero
// and the enemies walk them with on the action clock.
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

// The movement part of an action.
enum class ActionType : int { None = 0, Move = 1, Tracking = 2, Force = 3, Reload = 4, ForceTime = 5 };

struct ForceTime {
    bool doForce = true;
    float startTime = 0;
    engine::Vector2 force{};
};

struct SlowMotionTime {
    bool doSlowMotion = true;
    float startSlowMotionTime = 0;
    float startSlowMotionValue = 1;
    float increaseSlowMotionEffectSpeed = 0.1f;
    float targetSlowMotionEffect = 0.25f;
    float endSlowMotionTime = 1;
    float decreaseSlowMotionEffectSpeed = 0.5f;
};

struct AnimTime {
    bool doAnim = true;
    bool shootAnim = false;
    float startAnimTime = 0;
    std::string animName = "idle";  // one of the skeleton's animation names
    bool loop = true;
    float animTimeScale = 1;
    bool doNextAnimWhenComplete = false;
    int countToDoNextAnim = 0;
};

struct AimTime {
    bool doAim = true;
    bool drawAimLine = true;
    float startTime = 0;
    float endTime = 0;
    bool useLastAngle = false;
    float startAngle = 0;  // degrees, counter-clockwise from the right
    float aimSpeed = 0;    // degrees per second of game time, signed
};

struct FlipTime {
    bool doFlip = false;
    float startFlipTime = 0;
    bool isFlip = false;
};

// The cursor rule. Every list keeps a cursor to its next record and moves it at most one step per
// clock tick, so records that are due together take effect on consecutive ticks. A disabled record
// takes its step by being passed over. A list that is absent (null) or walked to its end does nothing.
// What an action does, as authored: the level file's record and the live trigger share these fields.
struct ActionSettings {
    ActionType actionType = ActionType::None;
    bool allowDoActionWhenTrigger = true;
    bool delayDoAction = false;
    float delayDoActionTime = 0;
    bool durationDone = false;
    float actionDuration = 0;
    bool stopSlowMotionWhenDone = true;
    bool isFlipWhenPlayAction = false;
    bool isFlipWhenActionDone = false;
    bool doNextActionWhenDone = true;
    bool allowDoNextActionWhenTrigger = true;
    bool allowDoAnyActionWhenTrigger = true;
    bool stopMovingWhenPlayAction = true;
    bool modifyMoveSpeedWhenPlayAction = false;
    float moveSpeedWhenPlayAction = 1;
    bool startMovingWhenActionDone = true;
    bool modifyMoveSpeedWhenActionDone = false;
    float moveSpeedWhenActionDone = 1;
    std::vector<engine::Vector2> destinationPositions;  // world points of a Tracking path
    float moveTrackingSpeed = 1;
    engine::Vector2 force{};
    std::vector<ForceTime> forceTimes;
    std::vector<SlowMotionTime> slowMotionTimes;
    std::vector<AnimTime> actionAnimTimes;
    std::vector<AimTime> aimTimes;
    std::vector<FlipTime> flipTimes;
    int bossTriggerIndex = 0;
    bool isBoss = false;
    bool isTutorial = false;  // the live trigger clears it once shown
    float tutorialTime = 0;
};

namespace Timeline {

inline bool IsEnabled(const ForceTime& r) { return r.doForce; }
inline bool IsEnabled(const SlowMotionTime& r) { return r.doSlowMotion; }
inline bool IsEnabled(const AnimTime& r) { return r.doAnim; }
inline bool IsEnabled(const AimTime& r) { return r.doAim; }
inline bool IsEnabled(const FlipTime& r) { return r.doFlip; }

inline float StartOf(const ForceTime& r) { return r.startTime; }
inline float StartOf(const SlowMotionTime& r) { return r.startSlowMotionTime; }
inline float StartOf(const AnimTime& r) { return r.startAnimTime; }
inline float StartOf(const AimTime& r) { return r.startTime; }
inline float StartOf(const FlipTime& r) { return r.startFlipTime; }

inline float EndOf(const SlowMotionTime& r) { return r.endSlowMotionTime; }
inline float EndOf(const AimTime& r) { return r.endTime; }

template <class R>
bool IsInside(const std::vector<R>* list, int cursor) {
    return list && cursor >= 0 && cursor < static_cast<int>(list->size());
}

// Records that happen at one moment (impulses, flips): the record to apply now, or null.
template <class R>
const R* StepPoint(const std::vector<R>* list, int& cursor, float t) {
    if (!IsInside(list, cursor)) return nullptr;
    const R& r = (*list)[static_cast<size_t>(cursor)];
    if (!IsEnabled(r)) {
        ++cursor;
        return nullptr;
    }
    if (StartOf(r) > t) return nullptr;
    ++cursor;
    return &r;
}

enum class WindowStep { None, Skipped, Opened, Closed };

// Records that open and close (slow motion, aim): a window opens when t reaches its start and
// closes, on a later tick, when t reaches its end. With `passOver` every record is passed over
// (and an open window forgotten), which is how a cleared group skips its remaining slow motion.
template <class R>
WindowStep StepWindow(const std::vector<R>* list, int& cursor, bool& isOpen, float t, bool passOver = false) {
    if (!IsInside(list, cursor)) return WindowStep::None;
    const R& r = (*list)[static_cast<size_t>(cursor)];
    if (passOver || !IsEnabled(r)) {
        ++cursor;
        isOpen = false;
        return WindowStep::Skipped;
    }
    if (!isOpen) {
        if (t < StartOf(r)) return WindowStep::None;
        isOpen = true;
        return WindowStep::Opened;
    }
    if (t < EndOf(r)) return WindowStep::None;
    isOpen = false;
    ++cursor;
    return WindowStep::Closed;
}

// The animation to play now, or null. A record that follows one with `doNextAnimWhenComplete`
// ignores its own start time: it waits for OnAnimComplete below.
inline const AnimTime* StepAnim(const std::vector<AnimTime>* list, int& cursor, int& completeCount, float t) {
    if (!IsInside(list, cursor)) return nullptr;
    const AnimTime& r = (*list)[static_cast<size_t>(cursor)];
    if (!r.doAnim) {
        ++cursor;
        return nullptr;
    }
    if (cursor > 0 && (*list)[static_cast<size_t>(cursor - 1)].doNextAnimWhenComplete) return nullptr;
    if (r.startAnimTime > t) return nullptr;
    completeCount = 0;
    ++cursor;
    return &r;
}

// Counts one completion of `animName`; answers the waiting record once the previous record's
// animation has completed `countToDoNextAnim` times, or null.
inline const AnimTime* OnAnimComplete(const std::vector<AnimTime>* list, int& cursor, int& completeCount,
                                      std::string_view animName) {
    ++completeCount;
    if (!IsInside(list, cursor) || !IsInside(list, cursor - 1)) return nullptr;
    const AnimTime& previous = (*list)[static_cast<size_t>(cursor - 1)];
    if (!previous.doNextAnimWhenComplete || previous.animName != animName ||
        completeCount < previous.countToDoNextAnim)
        return nullptr;
    completeCount = 0;
    return &(*list)[static_cast<size_t>(cursor++)];
}

}  // namespace Timeline
