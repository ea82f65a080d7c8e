#pragma once
// The sound card through SDL2: float32 stereo at 44100 Hz; SDL's thread calls back for each buffer and
// the callback mixes it.
#include <cstdint>
#include <string>

#include "engine/audio/AudioDevice.h"

namespace engine {

class SdlAudioDevice final : public AudioDevice {
public:
    ~SdlAudioDevice() override;
    bool Open(AudioStream& stream) override;  // the reason of a failure is in lastError()
    bool Close() override;
    const char* name() const override { return "sdl"; }
    const std::string& lastError() const { return error_; }

private:
    static void Callback(void* user, uint8_t* bytes, int length);

    AudioStream* stream_ = nullptr;
    uint32_t device_ = 0;
    bool subsystem_ = false;
    std::string error_;
};

}  // namespace engine
