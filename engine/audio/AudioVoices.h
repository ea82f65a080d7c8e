#pragma once
// The voices the mixer plays, and the only road between the main thread and the mixing thread.
//
// The main thread starts, changes and stops voices; the commands collect during the frame and are
// handed over once per frame (Flush) under a lock the mixing thread only ever tries, never waits for.
// The mixing thread applies them at the start of its next buffer, mixes, and publishes each voice's
// position and end through one atomic word per voice. A voice's clip is kept alive on the main side
// until the mixing thread has said that it no longer reads it, so no clip dies under the mixer and the
// mixing thread never allocates, frees or blocks.
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

namespace engine {

class AudioClip;
class AudioMixer;
class AudioSource;

// A started voice. Stays safe to use after the voice ends (it then reads as not playing).
struct VoiceHandle {
    int index = -1;
    uint32_t serial = 0;
    explicit operator bool() const { return index >= 0; }
};

class AudioVoices {
public:
    static constexpr int kCapacity = 128;

    struct Gains {
        float left = 1, right = 1;
        bool operator==(const Gains&) const = default;
    };

    AudioVoices();

    // ---- Main thread ----
    /// Starts `clip` on `group`. `owner` (may be null) is asked for the voice's gains every frame and
    /// is the source that Stop(owner) silences; `volumeScale` is the voice's own share of the owner's
    /// volume. An empty handle (warning logged once) when every voice is busy.
    VoiceHandle Start(std::shared_ptr<const AudioClip> clip, int group, bool loop, Gains gains,
                      AudioSource* owner, float volumeScale, bool isMain);
    void Stop(VoiceHandle voice);
    // Stops every voice of `owner`.
    void StopOwner(const AudioSource* owner);
    // Started and not yet ended or stopped.
    bool IsPlaying(VoiceHandle voice) const;
    bool AnyPlaying(const AudioSource* owner) const;
    // Frames played into the clip (for a loop, within the current turn).
    int64_t Position(VoiceHandle voice) const;
    // Once per frame: asks each owner for its voices' gains and loop flags, frees ended voices and
    // hands the frame's commands to the mixing thread.
    void Sync();
    // Forgets every owner (their handles turn stale): the system is going away.
    void DetachOwners();

    // ---- Mixing thread ----
    // Takes the commands handed over so far (if the main thread is not handing over just now).
    void ApplyCommands();
    // Adds every sounding voice into its group's bus of `mixer` for `frames` (<= a mixer block).
    void Mix(AudioMixer& mixer, int frames);
    // Moves every voice on by `frames` without sound.
    void Advance(int64_t frames);
    // Publishes positions and ends to the main thread.
    void Publish();

private:
    struct Command {
        enum class Kind : uint8_t { Start, Set, Stop } kind;
        bool loop;
        int16_t index;
        int16_t group;
        int8_t channels;
        uint32_t serial;
        const float* samples;
        int64_t frames;
        Gains gains;
    };
    // Main side of a voice.
    struct Slot {
        std::shared_ptr<const AudioClip> clip;  // alive until the mixing thread is done with it
        AudioSource* owner = nullptr;
        float volumeScale = 1;
        uint32_t serial = 0;
        bool busy = false;
        bool stopped = false;
        bool isMain = false;
        bool loop = false;
        Gains sent;
    };
    // Mixing side of a voice.
    struct Voice {
        const float* samples = nullptr;
        int64_t frames = 0;
        int64_t position = 0;
        uint32_t serial = 0;
        int group = 0;
        int channels = 1;
        bool active = false;
        bool loop = false;
        bool stopping = false;
        bool sounded = false;
        bool published = true;
        Gains gains, target;
    };

    static uint64_t Pack(uint32_t serial, bool done, int64_t position);
    bool Ended(const Slot& s) const;  // the mixing thread is done with the slot's voice
    void Push(const Command& c);
    void Finish(Voice& v);
    void AdvanceVoice(Voice& v, int64_t frames);

    std::array<Slot, kCapacity> slots_;
    std::array<Voice, kCapacity> voices_;
    std::array<std::atomic<uint64_t>, kCapacity> status_;
    bool warnedFull_ = false;

    std::vector<Command> pending_;  // main thread, this frame
    std::mutex handOver_;
    std::vector<Command> handed_;   // guarded by handOver_
    std::vector<Command> taken_;    // mixing thread
};

}  // namespace engine
