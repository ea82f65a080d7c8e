/*
 * Plays an AudioStream through SDL: opening starts SDL's audio subsystem, opens the default output
 * and unpauses it, after which SDL's thread pulls sound through the callback. Closing undoes these
 * steps in reverse order and may be repeated. The destructor closes too, so the callback can't run
 * on a dead object.
 */
#include "engine/audio/SdlAudioDevice.h"

#include <SDL.h>

#include "engine/audio/AudioClip.h"

namespace engine {

SdlAudioDevice::~SdlAudioDevice() { Close(); }

bool SdlAudioDevice::Open(AudioStream& stream) {
    if (device_) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        error_ = SDL_GetError();
        return false;
    }
    subsystem_ = true;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 512;  // about 12 ms a buffer
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // Set before the device opens, because the callback dereferences it without a check.
    stream_ = &stream;
    // No changes allowed: SDL converts to whatever the hardware takes, so the callback always sees ours.
    SDL_AudioSpec have{};
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (device_ == 0) {
        error_ = SDL_GetError();
        stream_ = nullptr;
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
        return false;
    }
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

bool SdlAudioDevice::Close() {
    if (device_) {
        SDL_CloseAudioDevice(device_);  // waits for a callback in progress
        device_ = 0;
    }
    // Cleared only after the device is closed, when no callback can still read it.
    stream_ = nullptr;
    if (subsystem_) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        subsystem_ = false;
    }
    return true;
}

void SdlAudioDevice::Callback(void* user, uint8_t* bytes, int length) {
    auto* self = static_cast<SdlAudioDevice*>(user);
    // `length` is in bytes and a stereo float frame takes 8, so 4096 bytes ask for 512 frames.
    self->stream_->Render(reinterpret_cast<float*>(bytes), length / static_cast<int>(2 * sizeof(float)));
}

}  // namespace engine
