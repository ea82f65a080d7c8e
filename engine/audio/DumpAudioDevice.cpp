/*
 * Pulls mixed sound from the stream on each engine frame and writes it to a WAV file, between a
 * successful Open and Close.
 */
#include "engine/audio/DumpAudioDevice.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

bool DumpAudioDevice::Open(AudioStream& stream) {
    if (!writer_.Open(path_, 2, AudioClip::kSampleRate)) {
        Log::Error("Audio dump '" + path_.string() + "' cannot be written");
        return false;
    }
    stream_ = &stream;
    return true;
}

void DumpAudioDevice::OnEngineFrame(int frames) {
    if (!stream_) return;
    // Stereo floats, so 2048 values hold 1024 frames; a request for 2500 is written as 1024, 1024
    // and 452.
    const int chunk = static_cast<int>(buffer_.size() / 2);
    while (frames > 0) {
        const int n = std::min(frames, chunk);
        stream_->Render(buffer_.data(), n);
        writer_.Write({buffer_.data(), static_cast<size_t>(2 * n)});
        frames -= n;
    }
}

bool DumpAudioDevice::Close() {
    if (!stream_) return false;
    // Cleared first, so later frames are ignored and a second Close returns false.
    stream_ = nullptr;
    if (writer_.Close()) return true;
    Log::Error("Audio dump '" + path_.string() + "' could not be completed");
    return false;
}

}  // namespace engine
