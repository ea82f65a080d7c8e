#pragma once
// Plays animations of one figure on tracks. Tracks are applied in order over the set-up pose, and an
// animation keys only the bones and slots it has timelines for, so track 1 (upper body, arms)
// overrides track 0 (the whole body) on exactly those.
//
// Each track has a current entry and a queue behind it. Notices, raised after the change or update
// that caused them, in the order they happened:
//   onStart(entry)          an entry became current (SetAnimation at once, a queued one in Update)
//   onComplete(entry)       an entry reached its end; a looping entry once per loop
//   onEvent(entry, name)    a user event's time was crossed (once per loop, also across big steps)
// Empty entries (SetEmptyAnimation) raise none. A handler may set, queue or clear animations.
//
// Entries are pooled: a TrackEntry* stays safe to read for the life of the state, but once its
// entry has ended (replaced, cleared, its queue moved on) the object is reused for later entries.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/SkeletonData.h"
#include "engine/core/Event.h"

namespace engine {

class Skeleton;
class AnimationState;

class TrackEntry {
public:
    const Animation& animation() const { return *animation_; }
    const std::string& animationName() const { return animation_->name; }
    int trackIndex() const { return track_; }
    bool isEmpty() const { return empty_; }

    bool loop = false;
    float trackTime = 0;   // seconds played, not wrapped
    float timeScale = 1;   // this entry's speed; below 0 counts as 0
    // Seconds of cross-fade from the entry it replaced; read while it plays, so it may be set
    // right after SetAnimation. 0 switches at once.
    float mixDuration = 0;
    // A queued entry: > 0 starts it when the entry before it has played that long; otherwise it
    // starts when the entry before it next completes.
    float delay = 0;

    float mixTime() const { return mixTime_; }
    // Position in the animation: wraps for a looping entry, holds the end otherwise.
    float animationTime() const;
    TrackEntry* next() const { return next_; }

private:
    friend class AnimationState;
    void Reset(const Animation* animation, int track, bool loop, bool empty);

    const Animation* animation_ = nullptr;
    int track_ = 0;
    TrackEntry* next_ = nullptr;        // queued behind this one
    TrackEntry* mixingFrom_ = nullptr;  // fading out under this one
    float mixTime_ = 0;
    float animationLast_ = -1;  // animation time up to which events were raised (-1: none yet)
    int loops_ = 0;             // completions raised
    bool ended_ = false;
    bool empty_ = false;
};

class AnimationState {
public:
    static constexpr int kTrackCount = 4;
    static constexpr std::string_view kEmptyAnimationName = "<empty>";

    explicit AnimationState(std::shared_ptr<const SkeletonData> data);
    AnimationState(const AnimationState&) = delete;
    AnimationState& operator=(const AnimationState&) = delete;

    // Replaces the track's entry and its queue. Null, and nothing changes, for an unknown name
    // or track.
    TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
    // Queues after the last entry of the track (on an empty track it starts at once).
    TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
    // Replaces the track's entry by one that keys nothing: the track fades out over `mixDuration`.
    TrackEntry* SetEmptyAnimation(int track, float mixDuration = 0);
    // Empties the track at once: the lower tracks (or the set-up pose) show through.
    void ClearTrack(int track);
    void ClearTracks();
    TrackEntry* GetCurrent(int track) const;

    // Advances every track by `dt` seconds × timeScale × each entry's timeScale.
    void Update(float dt);
    // Poses the skeleton: set-up pose, then the tracks in order. World transforms are not updated.
    void Apply(Skeleton& skeleton);
    // Changes whenever Apply works the bones' pose out anew; while it stays, Apply gives the bones
    // the very pose it gave them last time.
    uint64_t poseSerial() const { return poseSerial_; }

    float timeScale = 1;  // below 0 counts as 0

    Event<void(TrackEntry&)> onStart;
    Event<void(TrackEntry&)> onComplete;
    Event<void(TrackEntry&, const std::string&)> onEvent;

private:
    struct Notice {
        enum class Kind { Start, Complete, Event } kind;
        TrackEntry* entry;
        int event;
    };

    TrackEntry* NewEntry(const Animation* animation, int track, bool loop);
    TrackEntry* Set(int track, const Animation* animation, bool loop);
    void Start(TrackEntry* entry);
    // Retires an entry, its queue and the entry fading under it.
    void End(TrackEntry* entry);
    void ResetSlotsOf(const TrackEntry& entry);
    void UpdateTrack(int track, float dt);
    // Moves an entry forward by `delta` of its own time and raises what it crosses. Stops early at a
    // completion when `stopAtComplete`, or at `stopTime`: true then, with the entry time left over.
    bool Advance(TrackEntry& entry, float delta, bool stopAtComplete, float stopTime, float& left);
    void RaiseEvents(TrackEntry& entry, float after, float upTo);
    void Queue(Notice::Kind kind, TrackEntry* entry, int event = -1);
    void Drain();
    bool ValidTrack(int track) const;
    // Fading from the entry it replaced: Apply blends the two.
    static bool Mixing(const TrackEntry& entry);
    struct TrackInputs;
    void ApplyBones(Skeleton& skeleton, const std::array<TrackInputs, kTrackCount>& inputs);

    std::shared_ptr<const SkeletonData> data_;
    Animation empty_;
    std::array<TrackEntry*, kTrackCount> tracks_{};
    std::vector<std::unique_ptr<TrackEntry>> entries_;
    std::vector<TrackEntry*> free_;
    std::vector<TrackEntry*> ended_;      // recycled once the notices naming them are out
    std::vector<Notice> notices_;
    std::vector<int> slotsToReset_;       // slots keyed by ended entries: back to set-up on Apply
    // Apply's scratch: per track, per bone, whether a higher track sets the bone's rotation outright.
    std::vector<char> rotationSetAbove_;

    // What the bones' pose comes from, per track: the same inputs give the same pose to the bit (every
    // pose starts from the set-up pose). A figure that holds still (a body at the end of its death, a
    // paused game) repeats its pose frame after frame, and figures of one rig started together (a group
    // idling) share theirs: the states of a rig keep their last poses in one PoseCache.
    struct TrackInputs {
        const Animation* animation = nullptr;  // null: no entry
        float time = 0;
        const Animation* from = nullptr;  // faded from, null when not mixing
        float fromTime = 0, alpha = 0;
        bool operator==(const TrackInputs& o) const;
    };
    struct PoseCache;
    std::shared_ptr<PoseCache> poses_;  // null without data
    uint64_t poseSerial_ = 0;
    bool draining_ = false;
};

}  // namespace engine
