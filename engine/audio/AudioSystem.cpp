/*
 * Chooses an output device, then keeps the voices in step with engine time. Each EndFrame hands
 * over the frame's voice commands and tells the device how many sample frames have passed. The
 * device calls back into Render for sound or Skip for silence, and both apply waiting commands
 * first and publish voice state last.
 */
#include "engine/audio/AudioSystem.h"

#include <cctype>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/DumpAudioDevice.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
AudioSystem* g_current = nullptr;

bool IsWavPath(std::string_view s) {
    if (s.size() < 5) return false;
    std::string ext(s.substr(s.size() - 4));
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return ext == ".wav";
}
}  // namespace

AudioSystem* AudioSystem::current() { return g_current; }

AudioSystem::AudioSystem(std::string_view backend) {
    if (backend == "sdl") {
        auto sdl = std::make_unique<SdlAudioDevice>();
        if (sdl->Open(*this)) {
            device_ = std::move(sdl);
        } else {
            Log::Warning("Audio device could not be opened (" + sdl->lastError() + "); playing without sound");
        }
    } else if (IsWavPath(backend)) {
        auto dump = std::make_unique<DumpAudioDevice>(std::filesystem::path(std::string(backend)));
        // A failed dump sets failed_, so Finish reports false even though the null device takes
        // over; a sound card that fails to open does not.
        if (dump->Open(*this)) device_ = std::move(dump);
        else failed_ = true;  // the error names the file
    } else if (backend != "null") {
        Log::Warning("Unknown audio back end '" + std::string(backend) + "'; playing without sound");
    }
    if (!device_) {
        device_ = std::make_unique<NullAudioDevice>();
        device_->Open(*this);
    }
    open_ = true;
    // Counting starts now, so time that passed before construction is not rendered in the first
    // EndFrame.
    lastClock_ = Time::unscaledTimeAsDouble;
    g_current = this;
}

AudioSystem::~AudioSystem() {
    Finish();
    voices_.DetachOwners();
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    if (g_current == this) g_current = nullptr;
}

bool AudioSystem::Finish() {
    if (open_) {
        // Clearing the flag first makes a second call, such as the destructor's, just return the
        // earlier result.
        open_ = false;
        if (!device_->Close()) failed_ = true;
    }
    return !failed_;
}

void AudioSystem::EndFrame() {
    // Must precede OnEngineFrame, since the null and dump devices consume commands inside that
    // call.
    voices_.Sync();
    // Exactly 44100 frames of sound per second of real time, however the seconds fall into frames.
    double elapsed = Time::unscaledTimeAsDouble - lastClock_;
    if (elapsed < 0) elapsed = Time::unscaledDeltaTime;  // the clocks were reset under us
    lastClock_ = Time::unscaledTimeAsDouble;
    pendingFrames_ += elapsed * AudioClip::kSampleRate;
    // The fraction is carried over: at 1/144 s a frame is worth 306.25, so three frames yield 306
    // and the fourth 307. The small bias stops a rounding error just under a whole number from
    // losing a frame.
    const double whole = std::floor(pendingFrames_ + 1e-6);
    pendingFrames_ -= whole;
    if (open_ && whole > 0) device_->OnEngineFrame(static_cast<int>(whole));
}

void AudioSystem::Render(float* stereo, int frames) {
    voices_.ApplyCommands();
    while (frames > 0) {
        const int n = std::min(frames, AudioMixer::kBlockFrames);
        mixer_.BeginBlock(n);
        voices_.Mix(mixer_, n);
        mixer_.EndBlock(stereo, n);
        stereo += 2 * n;
        frames -= n;
    }
    voices_.Publish();
}

void AudioSystem::Skip(int frames) {
    voices_.ApplyCommands();
    voices_.Advance(frames);
    voices_.Publish();
}

}  // namespace engine
