/*
 * Plays animations on a fixed set of tracks and poses a skeleton from them. Update moves the
 * clocks, hands tracks over to queued entries and queues notices, which Drain delivers to the
 * listeners; Apply turns the tracks' state into bones and slots. Entries are owned by entries_ and
 * recycled: End parks them in ended_, and Drain moves them to free_ once the queued notices are
 * delivered. Bone poses are shared through a cache between states of the same rig, while slots are
 * worked out anew on each Apply.
 */
#include "engine/anim/AnimationState.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <map>

#include "engine/anim/Skeleton.h"
#include "engine/core/StdCompat.h"  // std::bit_cast in the browser build too

namespace engine {

namespace {
// Bounds on the work of one update: a tiny looping animation under a huge step, or a queue of empty
// entries, must not stall the frame. Loops past the bound are skipped silently.
constexpr int kMaxLoopsPerUpdate = 100;
constexpr int kMaxSwitchesPerUpdate = 64;

float NonNegative(float v) { return v > 0 ? v : 0; }  // also maps NaN to 0
}  // namespace

// The last poses worked out for one rig, shared by its states; the oldest makes way.
struct AnimationState::PoseCache {
    struct Pose {
        std::array<TrackInputs, kTrackCount> inputs{};
        uint64_t serial = 0;       // 0: empty
        std::vector<float> bones;  // x, y, rotation, scaleX, scaleY of every bone
    };
    explicit PoseCache(size_t bones) : boneCount(bones) {
        for (Pose& p : poses) p.bones.reserve(bones * 5);
    }
    static std::shared_ptr<PoseCache> Of(const std::shared_ptr<const SkeletonData>& data) {
        if (!data) return nullptr;
        // A rig's cache lives while a state of it does; the states keep the rig alive, so its address
        // names no other rig meanwhile.
        static std::map<const SkeletonData*, std::weak_ptr<PoseCache>> caches;
        // The map entry outlives its cache; a null lock then just means that a new cache is made,
        // also for a rig at a reused address.
        std::weak_ptr<PoseCache>& slot = caches[data.get()];
        std::shared_ptr<PoseCache> cache = slot.lock();
        if (!cache) {
            cache = std::make_shared<PoseCache>(data->bones.size());
            slot = cache;
        }
        return cache;
    }
    static inline uint64_t serials = 0;  // every pose worked out anew gets the next

    const size_t boneCount;
    std::array<Pose, 8> poses;
    size_t next = 0;
};

void TrackEntry::Reset(const Animation* animation, int track, bool loopIt, bool empty) {
    animation_ = animation;
    track_ = track;
    loop = loopIt;
    trackTime = 0;
    timeScale = 1;
    mixDuration = 0;
    delay = 0;
    next_ = nullptr;
    mixingFrom_ = nullptr;
    mixTime_ = 0;
    // Before time 0, since RaiseEvents leaves out its lower bound: an event keyed at 0 would
    // otherwise be missed.
    animationLast_ = -1;
    loops_ = 0;
    ended_ = false;
    empty_ = empty;
}

float TrackEntry::animationTime() const {
    float d = animation_->duration;
    if (d <= 0) return 0;
    if (!loop) return std::min(trackTime, d);
    // With a duration of 2, three loops done and a track time of 7.5, this gives 7.5 - 6 = 1.5.
    // The clamp keeps the result inside the animation despite rounding.
    return std::clamp(trackTime - static_cast<float>(loops_) * d, 0.f, d);
}

AnimationState::AnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {
    empty_.name = std::string(kEmptyAnimationName);
    notices_.reserve(64);
    ended_.reserve(16);
    slotsToReset_.reserve(32);
    rotationSetAbove_.reserve(data_ ? data_->bones.size() * kTrackCount : 0);
    poses_ = PoseCache::Of(data_);
}

bool AnimationState::ValidTrack(int track) const { return track >= 0 && track < kTrackCount; }

TrackEntry* AnimationState::GetCurrent(int track) const {
    return ValidTrack(track) ? tracks_[static_cast<size_t>(track)] : nullptr;
}

TrackEntry* AnimationState::NewEntry(const Animation* animation, int track, bool loop) {
    TrackEntry* e;
    if (!free_.empty()) {
        e = free_.back();
        free_.pop_back();
    } else {
        entries_.push_back(std::make_unique<TrackEntry>());
        e = entries_.back().get();
    }
    e->Reset(animation, track, loop, animation == &empty_);
    return e;
}

TrackEntry* AnimationState::SetAnimation(int track, std::string_view name, bool loop) {
    const Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a || !ValidTrack(track)) return nullptr;
    return Set(track, a, loop);
}

TrackEntry* AnimationState::SetEmptyAnimation(int track, float mixDuration) {
    if (!ValidTrack(track)) return nullptr;
    TrackEntry* e = Set(track, &empty_, false);
    e->mixDuration = mixDuration;
    return e;
}

TrackEntry* AnimationState::Set(int track, const Animation* animation, bool loop) {
    TrackEntry*& slot = tracks_[static_cast<size_t>(track)];
    TrackEntry* e = NewEntry(animation, track, loop);
    if (TrackEntry* cur = slot) {
        // Ends the whole queue behind cur and, below, the entry cur was itself fading from, so a
        // track mixes at most two animations.
        End(cur->next_);
        cur->next_ = nullptr;
        End(cur->mixingFrom_);
        cur->mixingFrom_ = nullptr;
        ResetSlotsOf(*cur);
        // Fades out under the new entry when that one asks for a mix; ends at its first update otherwise.
        e->mixingFrom_ = cur;
    }
    slot = e;
    Start(e);
    Drain();
    return e;
}

TrackEntry* AnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
    const Animation* a = data_ ? data_->FindAnimation(name) : nullptr;
    if (!a || !ValidTrack(track)) return nullptr;
    TrackEntry* last = tracks_[static_cast<size_t>(track)];
    if (!last) return Set(track, a, loop);
    while (last->next_) last = last->next_;
    TrackEntry* e = NewEntry(a, track, loop);
    e->delay = delay;
    last->next_ = e;
    return e;
}

void AnimationState::ClearTrack(int track) {
    if (!ValidTrack(track)) return;
    End(tracks_[static_cast<size_t>(track)]);
    tracks_[static_cast<size_t>(track)] = nullptr;
    Drain();
}

void AnimationState::ClearTracks() {
    for (int t = 0; t < kTrackCount; ++t) ClearTrack(t);
}

void AnimationState::Start(TrackEntry* entry) { Queue(Notice::Kind::Start, entry); }

void AnimationState::End(TrackEntry* entry) {
    // The ended_ flag keeps an entry from being parked twice, which would let free_ hand it out
    // twice. The loop follows the queue; the recursion takes the entry being faded from.
    while (entry && !entry->ended_) {
        entry->ended_ = true;
        ResetSlotsOf(*entry);
        End(entry->mixingFrom_);
        entry->mixingFrom_ = nullptr;
        ended_.push_back(entry);
        TrackEntry* next = entry->next_;
        entry->next_ = nullptr;
        entry = next;
    }
}

void AnimationState::ResetSlotsOf(const TrackEntry& entry) {
    // Apply puts these slots back to set-up before posing, so an attachment or colour set by the
    // leaving animation does not stay behind.
    for (const SlotTimeline& t : entry.animation_->slots)
        if (std::find(slotsToReset_.begin(), slotsToReset_.end(), t.slot) == slotsToReset_.end())
            slotsToReset_.push_back(t.slot);
}

void AnimationState::Queue(Notice::Kind kind, TrackEntry* entry, int event) {
    if (entry->empty_) return;
    notices_.push_back({kind, entry, event});
}

void AnimationState::RaiseEvents(TrackEntry& entry, float after, float upTo) {
    for (const EventKey& k : entry.animation_->events) {
        if (k.time > upTo) break;
        // The range is open below and closed above, so back-to-back calls raise an event once:
        // with one at 0.5, (0.2, 0.5] raises it and (0.5, 0.8] does not.
        if (k.time > after) Queue(Notice::Kind::Event, &entry, k.event);
    }
}

void AnimationState::Update(float dt) {
    float scaled = NonNegative(dt) * NonNegative(timeScale);
    for (int t = 0; t < kTrackCount; ++t) UpdateTrack(t, scaled);
    Drain();
}

void AnimationState::UpdateTrack(int track, float dt) {
    TrackEntry* e = tracks_[static_cast<size_t>(track)];
    if (!e) return;
    if (TrackEntry* from = e->mixingFrom_) {
        // A mix found finished is ended here, one Update after its time ran out; in between,
        // Mixing already reports false and Apply leaves the old entry out.
        if (e->mixDuration <= 0 || e->mixTime_ >= e->mixDuration) {
            End(from);
            e->mixingFrom_ = nullptr;
        } else {
            // Advance is not run on the fading entry, so it raises no further events or
            // completions.
            from->trackTime += dt * NonNegative(from->timeScale);
            e->mixTime_ += dt;
        }
    }
    float remaining = dt;
    for (int i = 0; i < kMaxSwitchesPerUpdate; ++i) {
        e = tracks_[static_cast<size_t>(track)];
        float speed = NonNegative(e->timeScale);
        TrackEntry* next = e->next_;
        // A queued entry with no positive delay waits for this one to complete; a positive delay
        // is measured on this entry's own track time.
        bool stopAtComplete = next && next->delay <= 0;
        float stopTime = next && next->delay > 0 ? next->delay : std::numeric_limits<float>::infinity();
        float left = 0;
        if (!Advance(*e, remaining * speed, stopAtComplete, stopTime, left)) break;
        // The queued entry takes over with the time that is left.
        if (speed > 0) remaining = left / speed;
        e->next_ = nullptr;
        End(e->mixingFrom_);
        e->mixingFrom_ = nullptr;
        ResetSlotsOf(*e);
        next->mixingFrom_ = e;
        tracks_[static_cast<size_t>(track)] = next;
        Start(next);
    }
}

// Moves one entry on by delta in track time, raising its events and completions on the way.
// Returns true when the queued entry should take over, with the unused part of delta in left.
bool AnimationState::Advance(TrackEntry& e, float delta, bool stopAtComplete, float stopTime, float& left) {
    const float d = e.animation_->duration;
    const float start = e.trackTime;
    const float full = start + delta;
    float target = full;
    bool stopByTime = false;
    if (target >= stopTime) {
        // If the track time is already past the stop, the entry stays where it is instead of
        // running backwards, and the whole delta is left.
        target = std::max(stopTime, start);
        stopByTime = true;
    }
    auto finish = [&](bool stopped) {
        left = stopped ? NonNegative(full - e.trackTime) : 0;
        return stopped;
    };

    if (d <= 0) {  // completes once, at its first update
        if (e.loops_ == 0) {
            RaiseEvents(e, -1, 0);
            e.loops_ = 1;
            Queue(Notice::Kind::Complete, &e);
        }
        if (stopAtComplete) return finish(true);
        e.trackTime = target;
        return finish(stopByTime);
    }

    if (!e.loop) {
        if (stopAtComplete && e.loops_ > 0) return finish(true);
        float end = stopAtComplete ? std::min(target, d) : target;
        // Events stop at the duration while the track time can run on past it, so a delay longer
        // than the animation is still reached; animationTime holds the last pose.
        float upTo = std::min(end, d);
        RaiseEvents(e, e.animationLast_, upTo);
        e.animationLast_ = upTo;
        e.trackTime = end;
        if (e.loops_ == 0 && end >= d) {
            e.loops_ = 1;
            Queue(Notice::Kind::Complete, &e);
            if (stopAtComplete) return finish(true);
        }
        return finish(stopByTime);
    }

    for (int guard = 0;; ++guard) {
        // With duration 1, track time 0.8 and delta 1.5 the target is 2.3: the first pass raises
        // events in (0.8, 1] and completes, the second takes a whole loop and completes, and the
        // third stops at 0.3.
        float loopStart = static_cast<float>(e.loops_) * d;
        float boundary = loopStart + d;
        // A target exactly on the boundary completes the loop and, unless the entry stops there,
        // goes round again with at 0, which raises events keyed at 0.
        if (target < boundary) {
            float at = target - loopStart;
            RaiseEvents(e, e.animationLast_, at);
            e.animationLast_ = at;
            e.trackTime = target;
            return finish(stopByTime);
        }
        RaiseEvents(e, e.animationLast_, d);
        e.animationLast_ = -1;
        ++e.loops_;
        Queue(Notice::Kind::Complete, &e);
        if (stopAtComplete) {
            e.trackTime = boundary;
            return finish(true);
        }
        if (guard + 1 >= kMaxLoopsPerUpdate) {
            e.loops_ = static_cast<int>(std::floor(target / d));
            e.animationLast_ = target - static_cast<float>(e.loops_) * d;
            e.trackTime = target;
            return finish(stopByTime);
        }
    }
}

void AnimationState::Drain() {
    // Listeners may call SetAnimation or ClearTrack, which call Drain again; the inner call
    // returns and the outer loop delivers what they queued.
    if (draining_) return;
    draining_ = true;
    for (size_t i = 0; i < notices_.size(); ++i) {
        // Copied, because a listener can make notices_ grow and move its storage.
        Notice n = notices_[i];
        switch (n.kind) {
            case Notice::Kind::Start: onStart.Invoke(*n.entry); break;
            case Notice::Kind::Complete: onComplete.Invoke(*n.entry); break;
            case Notice::Kind::Event:
                if (data_ && n.event >= 0 && static_cast<size_t>(n.event) < data_->events.size())
                    onEvent.Invoke(*n.entry, data_->events[static_cast<size_t>(n.event)]);
                break;
        }
    }
    notices_.clear();
    draining_ = false;
    // Recycled after delivery, since a notice may still point to an entry that has ended.
    free_.insert(free_.end(), ended_.begin(), ended_.end());
    ended_.clear();
}

bool AnimationState::TrackInputs::operator==(const TrackInputs& o) const {
    // Compared by bits, so a NaN equals itself while 0 and -0 differ; a match means the very same
    // inputs.
    return animation == o.animation && from == o.from && std::bit_cast<uint32_t>(time) == std::bit_cast<uint32_t>(o.time) &&
           std::bit_cast<uint32_t>(fromTime) == std::bit_cast<uint32_t>(o.fromTime) &&
           std::bit_cast<uint32_t>(alpha) == std::bit_cast<uint32_t>(o.alpha);
}

void AnimationState::Apply(Skeleton& skeleton) {
    auto& slots = skeleton.slots();
    for (int s : slotsToReset_)
        if (s >= 0 && static_cast<size_t>(s) < slots.size()) skeleton.SetSlotToSetupPose(slots[static_cast<size_t>(s)]);
    slotsToReset_.clear();

    std::array<TrackInputs, kTrackCount> inputs{};
    for (int t = 0; t < kTrackCount; ++t) {
        const TrackEntry* e = tracks_[static_cast<size_t>(t)];
        if (!e) continue;
        TrackInputs& in = inputs[static_cast<size_t>(t)];
        in.animation = e->animation_;
        in.time = e->animationTime();
        if (Mixing(*e)) {
            in.from = e->mixingFrom_->animation_;
            in.fromTime = e->mixingFrom_->animationTime();
            in.alpha = e->mixTime_ / e->mixDuration;
        }
    }
    auto& bones = skeleton.bones();
    PoseCache* cache = poses_ && &skeleton.data() == data_.get() && bones.size() == poses_->boneCount ? poses_.get() : nullptr;
    const PoseCache::Pose* kept = nullptr;
    // ApplyBones starts from the set-up pose, so for one rig the bones depend on inputs alone, and
    // a pose stored for equal inputs can be copied in whatever the skeleton held before.
    if (cache)
        for (const PoseCache::Pose& p : cache->poses)
            if (p.serial != 0 && p.inputs == inputs) {
                kept = &p;
                break;
            }
    if (kept) {
        const float* p = kept->bones.data();
        for (Bone& b : bones) {
            b.x = p[0], b.y = p[1], b.rotation = p[2], b.scaleX = p[3], b.scaleY = p[4];
            p += 5;
        }
        // The stored pose keeps its serial, so an equal serial means equal bones.
        poseSerial_ = kept->serial;
    } else {
        ApplyBones(skeleton, inputs);
        poseSerial_ = ++PoseCache::serials;
        if (cache) {
            PoseCache::Pose& p = cache->poses[cache->next];
            cache->next = (cache->next + 1) % cache->poses.size();
            p.inputs = inputs;
            p.serial = poseSerial_;
            p.bones.clear();
            for (const Bone& b : bones) p.bones.insert(p.bones.end(), {b.x, b.y, b.rotation, b.scaleX, b.scaleY});
        }
    }
    // Slots are applied on a cache hit too: their colours blend over what the skeleton holds, so a
    // stored result would not do.
    for (const TrackInputs& in : inputs) {
        if (!in.animation) continue;
        if (in.from) {
            // At 0.1 into a mix of 0.4, alpha is 0.25: slots keyed by the old animation alone get
            // weight 0.75, those both key get 1, and the new one then blends in at 0.25.
            in.from->ApplySlots(skeleton, in.fromTime, 1, in.animation, 1 - in.alpha);
            in.animation->ApplySlots(skeleton, in.time, in.alpha, nullptr, 1);
        } else {
            in.animation->ApplySlots(skeleton, in.time, 1, nullptr, 1);
        }
    }
}

void AnimationState::ApplyBones(Skeleton& skeleton, const std::array<TrackInputs, kTrackCount>& inputs) {
    skeleton.SetBonesToSetupPose();
    // A track that is not mixing applies with full weight, which sets the rotations it keys outright
    // (translations and scales are blended arithmetic, so they stay): the tracks below it need not
    // work those out. The game often plays one animation on two tracks.
    const size_t boneCount = skeleton.bones().size();
    rotationSetAbove_.assign(boneCount * kTrackCount, 0);
    for (int t = kTrackCount - 1; t > 0; --t) {
        char* below = &rotationSetAbove_[static_cast<size_t>(t - 1) * boneCount];
        const char* above = &rotationSetAbove_[static_cast<size_t>(t) * boneCount];
        std::copy(above, above + boneCount, below);
        const TrackInputs& in = inputs[static_cast<size_t>(t)];
        // A mixing track blends its new animation with alpha below 1, so it may still need the
        // rotations from below.
        if (!in.animation || in.from) continue;
        for (int b : in.animation->rotatedBones())
            if (static_cast<size_t>(b) < boneCount) below[b] = 1;
    }
    for (int t = 0; t < kTrackCount; ++t) {
        const TrackInputs& in = inputs[static_cast<size_t>(t)];
        if (!in.animation) continue;
        const char* setLater = &rotationSetAbove_[static_cast<size_t>(t) * boneCount];
        if (in.from) {
            in.from->ApplyBones(skeleton, in.fromTime, 1, in.animation, 1 - in.alpha, setLater);
            in.animation->ApplyBones(skeleton, in.time, in.alpha, nullptr, 1, setLater);
        } else {
            in.animation->ApplyBones(skeleton, in.time, 1, nullptr, 1, setLater);
        }
    }
}

bool AnimationState::Mixing(const TrackEntry& e) {
    // This test also keeps Apply from dividing by a zero duration, and keeps alpha below 1.
    return e.mixingFrom_ && e.mixDuration > 0 && e.mixTime_ < e.mixDuration;
}

}  // namespace engine
