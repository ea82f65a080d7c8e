#pragma once
// No sound: a machine without an audio device, headless runs, tests of the game. Voices still advance
// in step with the frames, so what plays ends when it would have.
#include "engine/audio/AudioDevice.h"

namespace engine {

class NullAudioDevice final : public AudioDevice {
public:
    bool Open(AudioStream& stream) override {
        stream_ = &stream;
        return true;
    }
    bool Close() override {
        stream_ = nullptr;
        return true;
    }
    void OnEngineFrame(int frames) override {
        if (stream_) stream_->Skip(frames);
    }
    const char* name() const override { return "null"; }

private:
    AudioStream* stream_ = nullptr;
};

}  // namespace engine
