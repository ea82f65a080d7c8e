/*
 * Runs a fixed pool of voices split into a main-thread Slot and a mixing-thread Voice at the same
 * index. Start, Stop and Sync queue commands in pending_, Sync moves them to handed_, and
 * ApplyCommands swaps them into taken_ and carries them out. Mix or Advance then moves the voices
 * on, and Publish reports back through status_. A slot is reused only after its own serial has
 * been published as ended, which keeps the clip's samples alive while they are being read.
 */
#include "engine/audio/AudioVoices.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// Status word: serial (31 bits) | ended (1 bit) | position in frames (32 bits).
constexpr uint32_t kSerialMask = 0x7FFFFFFFu;
uint32_t SerialOf(uint64_t s) { return static_cast<uint32_t>(s >> 33); }
bool EndedOf(uint64_t s) { return (s >> 32) & 1u; }
int64_t PositionOf(uint64_t s) { return static_cast<int64_t>(s & 0xFFFFFFFFu); }

// Gains closer than this are the same to the ear; not worth a command.
constexpr float kGainEpsilon = 1e-4f;

// Shared by every voice pool of the process, so a handle kept from an earlier pool never matches a
// voice of a later one.
uint32_t g_lastSerial = 0;

}  // namespace

AudioVoices::AudioVoices() {
    for (auto& s : status_) s.store(0, std::memory_order_relaxed);
    // Room for a busy frame's commands, so neither side allocates in steady play.
    pending_.reserve(4 * kCapacity);
    handed_.reserve(8 * kCapacity);
    taken_.reserve(8 * kCapacity);
}

uint64_t AudioVoices::Pack(uint32_t serial, bool done, int64_t position) {
    // Serial 1, ended, at position 5 packs to 0x300000005: bit 33 for the serial, bit 32 for the
    // end, and 5 in the low half.
    return (static_cast<uint64_t>(serial & kSerialMask) << 33) | (static_cast<uint64_t>(done) << 32) |
           (static_cast<uint64_t>(position) & 0xFFFFFFFFu);
}

bool AudioVoices::Ended(const Slot& s) const {
    const uint64_t st = status_[&s - slots_.data()].load(std::memory_order_acquire);
    // Until a new voice's Start has been applied and published, the word still describes the
    // slot's previous voice, usually as ended. Without the serial test the new voice would be
    // freed at once.
    return SerialOf(st) == s.serial && EndedOf(st);
}

void AudioVoices::Push(const Command& c) { pending_.push_back(c); }

VoiceHandle AudioVoices::Start(std::shared_ptr<const AudioClip> clip, int group, bool loop, Gains gains,
                               AudioSource* owner, float volumeScale, bool isMain) {
    if (!clip) return {};
    int index = -1;
    for (int i = 0; i < kCapacity && index < 0; ++i) {
        Slot& s = slots_[i];
        if (s.busy && Ended(s)) {
            // Resetting the slot releases the clip here, on the main thread.
            s = Slot{};
        }
        if (!s.busy) index = i;
    }
    if (index < 0) {
        if (!warnedFull_) Log::Warning("Audio: every voice is busy; a sound was dropped");
        warnedFull_ = true;
        return {};
    }
    warnedFull_ = false;
    g_lastSerial = (g_lastSerial + 1) & kSerialMask;
    // Zero is skipped because status words and empty handles start with serial 0.
    if (g_lastSerial == 0) g_lastSerial = 1;

    Slot& s = slots_[index];
    s.busy = true;
    s.stopped = false;
    s.serial = g_lastSerial;
    s.owner = owner;
    s.volumeScale = volumeScale;
    s.isMain = isMain;
    s.loop = loop;
    s.sent = gains;
    // The command carries a bare sample pointer, so it is filled in before the clip is moved into
    // the slot, which then keeps those samples alive.
    Command c{Command::Kind::Start, loop, static_cast<int16_t>(index), static_cast<int16_t>(group),
              static_cast<int8_t>(clip->channels()), s.serial, clip->samples().data(), clip->frames(), gains};
    s.clip = std::move(clip);
    Push(c);
    return {index, s.serial};
}

void AudioVoices::Stop(VoiceHandle voice) {
    if (voice.index < 0 || voice.index >= kCapacity) return;
    Slot& s = slots_[voice.index];
    if (!s.busy || s.serial != voice.serial || s.stopped) return;
    // The slot stays busy, clip included, until the mixing thread reports the end, because it may
    // still be reading the samples for the fade. Dropping the owner means Sync no longer calls
    // into a source that may be about to go away.
    s.stopped = true;
    s.owner = nullptr;
    Command c{};
    c.kind = Command::Kind::Stop;
    c.index = static_cast<int16_t>(voice.index);
    c.serial = s.serial;
    Push(c);
}

void AudioVoices::StopOwner(const AudioSource* owner) {
    if (!owner) return;
    for (int i = 0; i < kCapacity; ++i)
        if (slots_[i].busy && slots_[i].owner == owner) Stop({i, slots_[i].serial});
}

bool AudioVoices::IsPlaying(VoiceHandle voice) const {
    if (voice.index < 0 || voice.index >= kCapacity) return false;
    const Slot& s = slots_[voice.index];
    return s.busy && s.serial == voice.serial && !s.stopped && !Ended(s);
}

bool AudioVoices::AnyPlaying(const AudioSource* owner) const {
    for (int i = 0; i < kCapacity; ++i) {
        const Slot& s = slots_[i];
        if (s.busy && s.owner == owner && !s.stopped && !Ended(s)) return true;
    }
    return false;
}

int64_t AudioVoices::Position(VoiceHandle voice) const {
    if (voice.index < 0 || voice.index >= kCapacity) return 0;
    const uint64_t st = status_[voice.index].load(std::memory_order_acquire);
    // Reads 0 until the voice's first publish, and again once another voice has published in the
    // same slot.
    return SerialOf(st) == (voice.serial & kSerialMask) ? PositionOf(st) : 0;
}

void AudioVoices::Sync() {
    for (int i = 0; i < kCapacity; ++i) {
        Slot& s = slots_[i];
        if (!s.busy) continue;
        if (Ended(s)) {
            s = Slot{};
            continue;
        }
        if (s.stopped || !s.owner) continue;
        Gains g = s.owner->CurrentGains();
        g.left *= s.volumeScale;
        g.right *= s.volumeScale;
        // Play's voice follows the source's loop flag live; a one-shot keeps the flag it started
        // with.
        const bool loop = s.isMain ? s.owner->loop : s.loop;
        // The comparison is with the last gains sent, not last frame's, so slow changes add up: a
        // drift of 0.00004 a frame is sent on the third frame.
        if (std::fabs(g.left - s.sent.left) > kGainEpsilon || std::fabs(g.right - s.sent.right) > kGainEpsilon ||
            loop != s.loop) {
            s.sent = g;
            s.loop = loop;
            Command c{};
            c.kind = Command::Kind::Set;
            c.index = static_cast<int16_t>(i);
            c.serial = s.serial;
            c.loop = loop;
            c.gains = g;
            Push(c);
        }
    }
    if (pending_.empty()) return;
    {
        std::lock_guard<std::mutex> lock(handOver_);
        // Appends, because the mixing thread may not have taken earlier commands yet and the order
        // of Start, Set and Stop must hold.
        handed_.insert(handed_.end(), pending_.begin(), pending_.end());
    }
    pending_.clear();
}

void AudioVoices::DetachOwners() {
    for (Slot& s : slots_) s.owner = nullptr;
}

// ---- Mixing thread ----

void AudioVoices::ApplyCommands() {
    {
        std::unique_lock<std::mutex> lock(handOver_, std::try_to_lock);
        if (!lock.owns_lock()) return;  // handing over right now: take them next buffer
        // taken_ is empty at this point, so the swap also leaves handed_ empty for the next Sync.
        taken_.swap(handed_);           // both keep their reserved room; nothing allocates here
    }
    for (const Command& c : taken_) {
        Voice& v = voices_[c.index];
        switch (c.kind) {
            case Command::Kind::Start:
                v = Voice{};
                v.samples = c.samples;
                v.frames = c.frames;
                v.serial = c.serial;
                v.group = c.group;
                v.channels = c.channels;
                v.loop = c.loop;
                // Both are set, so a new voice begins at its full gain with no ramp.
                v.gains = v.target = c.gains;
                v.active = v.frames > 0;
                v.published = false;
                // A clip with no frames ends immediately, and the next Publish lets the main side
                // free the slot.
                if (!v.active) Finish(v);
                break;
            case Command::Kind::Set:
                // The voice may have ended before this arrived. One that is stopping keeps its
                // target of zero, so a late Set cannot undo the fade.
                if (v.active && v.serial == c.serial && !v.stopping) {
                    v.target = c.gains;
                    v.loop = c.loop;
                }
                break;
            case Command::Kind::Stop:
                if (v.serial != c.serial || !v.active) break;
                // A voice that has not been mixed yet has nothing to fade and can end right away.
                if (v.sounded) {
                    v.stopping = true;  // fades out over the next block
                    v.target = {0, 0};
                } else {
                    Finish(v);
                }
                break;
        }
    }
    taken_.clear();
}

void AudioVoices::Finish(Voice& v) {
    // Only marks the voice; the main side learns of the end at the next Publish.
    v.active = false;
    v.stopping = false;
    v.published = false;
}

void AudioVoices::Mix(AudioMixer& mixer, int frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_) {
        if (!v.active) continue;
        float* bus = mixer.bus(v.group);
        // Gains move in a straight line over the whole block to avoid clicks: from 1 to 0 in 4
        // frames gives 0.75, 0.5, 0.25, 0.
        const float stepL = (v.target.left - v.gains.left) / frames;
        const float stepR = (v.target.right - v.gains.right) / frames;
        float gl = v.gains.left, gr = v.gains.right;
        int f = 0;
        // Each pass mixes up to the end of the clip or the block. A looping clip of 100 frames
        // asked for 256 runs as 100, 100 and 56, with the gain ramp continuing across the wraps.
        while (f < frames && v.active) {
            const int64_t left = v.frames - v.position;
            const int n = static_cast<int>(std::min<int64_t>(left, frames - f));
            const float* src = v.samples + v.position * v.channels;
            // A mono sample feeds both sides; otherwise samples are read as left and right pairs.
            // Either way they add to the bus, which voices of the same group share.
            if (v.channels == 1) {
                for (int k = 0; k < n; ++k) {
                    gl += stepL;
                    gr += stepR;
                    bus[2 * (f + k)] += src[k] * gl;
                    bus[2 * (f + k) + 1] += src[k] * gr;
                }
            } else {
                for (int k = 0; k < n; ++k) {
                    gl += stepL;
                    gr += stepR;
                    bus[2 * (f + k)] += src[2 * k] * gl;
                    bus[2 * (f + k) + 1] += src[2 * k + 1] * gr;
                }
            }
            f += n;
            v.position += n;
            if (v.position >= v.frames) {
                if (v.loop) v.position = 0;
                else Finish(v);
            }
        }
        v.sounded = true;
        // Landing exactly on the target drops the rounding error of the summed steps.
        v.gains = v.target;
        v.published = false;
        // The ramp has just reached zero, so the voice can end without a click.
        if (v.stopping) Finish(v);
    }
}

void AudioVoices::AdvanceVoice(Voice& v, int64_t frames) {
    v.position += frames;
    if (v.position >= v.frames) {
        // The remainder handles several turns at once: a 100-frame loop at 90 moved on by 250
        // lands on 40. An active voice has frames > 0, so the division is valid.
        if (v.loop) v.position %= v.frames;
        else {
            v.position = v.frames;
            Finish(v);
        }
    }
}

void AudioVoices::Advance(int64_t frames) {
    if (frames <= 0) return;
    for (Voice& v : voices_) {
        if (!v.active) continue;
        if (v.stopping) {
            // Nothing is heard on this path, so a stopping voice needs no fade.
            Finish(v);
            continue;
        }
        AdvanceVoice(v, frames);
        v.sounded = true;
        v.gains = v.target;
        v.published = false;
    }
}

void AudioVoices::Publish() {
    for (int i = 0; i < kCapacity; ++i) {
        Voice& v = voices_[i];
        if (v.published) continue;
        // The release store pairs with the acquire load in Ended: once the main thread sees the
        // end, the mixing thread's reads of the clip are finished and it may be released.
        status_[i].store(Pack(v.serial, !v.active, v.position), std::memory_order_release);
        v.published = true;
    }
}

}  // namespace engine
