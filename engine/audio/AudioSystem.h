#pragma once
// The audio service: owns the mixer, the voices and the device, and keeps them in step with the frames.
// Create one after the Engine and register it (engine.AddSystem); sources find it through current().
//
//   AudioSystem audio("sdl");        // the sound card; falls back to "null" with a warning
//   AudioSystem audio("null");       // no sound, voices still run in step with the frames
//   AudioSystem audio("run.wav");    // mixes in step with the frames into a 16-bit stereo WAV
//   engine.AddSystem(&audio);
//   audio.mixer().SetFloat("MusicBGVolume", -80);
//   ...
//   bool written = audio.Finish();   // closes the device; for a dump, completes the file
#include <memory>
#include <string_view>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioVoices.h"
#include "engine/core/Engine.h"

namespace engine {

class AudioSystem final : public EngineSystem, public AudioStream {
public:
    /// `backend`: "sdl", "null", or the path of a ".wav" file to dump into. A device that cannot be
    /// opened, or a name that is none of these, leaves the system on "null" with a warning (an error for
    /// a dump), and the game plays on.
    explicit AudioSystem(std::string_view backend);
    ~AudioSystem() override;
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The live system, or null.
    static AudioSystem* current();

    AudioMixer& mixer() { return mixer_; }
    AudioVoices& voices() { return voices_; }
    // "sdl", "null" or "dump": the back end really in use.
    const char* backend() const { return device_->name(); }

    /// Stops the device; for a dump, completes the file. False when the asked-for dump could not be
    /// opened or written. Later frames make no sound. Called by the destructor if not before.
    bool Finish();

    void EndFrame() override;
    void Render(float* stereo, int frames) override;
    void Skip(int frames) override;

private:
    AudioMixer mixer_;
    AudioVoices voices_;
    std::unique_ptr<AudioDevice> device_;
    bool open_ = false;
    bool failed_ = false;  // the asked-for back end could not be had
    double lastClock_ = 0;
    double pendingFrames_ = 0;
};

}  // namespace engine
