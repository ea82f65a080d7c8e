#pragma once
// Mixes on the main thread in step with the engine's frames and writes what would be heard to a
// 16-bit stereo WAV file, completed when the device is closed. With a fixed frame time the file is the
// same on every run, so tests and headless runs can listen.
#include <array>
#include <filesystem>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/WavFile.h"

namespace engine {

class DumpAudioDevice final : public AudioDevice {
public:
    explicit DumpAudioDevice(std::filesystem::path path) : path_(std::move(path)) {}
    bool Open(AudioStream& stream) override;
    bool Close() override;
    void OnEngineFrame(int frames) override;
    const char* name() const override { return "dump"; }

private:
    std::filesystem::path path_;
    AudioStream* stream_ = nullptr;
    WavWriter writer_;
    std::array<float, 2 * 1024> buffer_{};
};

}  // namespace engine
