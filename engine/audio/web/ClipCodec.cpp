// The page's clips are Ogg Vorbis (a tenth of the WAV bytes to download); stb_vorbis decodes them.
#include "engine/audio/ClipCodec.h"

#include <cstdlib>

#pragma clang diagnostic push
#pragma clang diagnostic ignored "-Weverything"
#include <stb/stb_vorbis.h>
#pragma clang diagnostic pop

namespace engine {

// Picks the decoder by content: bytes that don't start with the Ogg page mark go to ParseWav. Both
// paths divide by 32768, so samples share one range.
std::optional<WavData> DecodeClip(std::string_view bytes, std::string* error) {
    if (!bytes.starts_with("OggS")) return ParseWav(bytes, error);
    int channels = 0, rate = 0;
    short* decoded = nullptr;
    // The result counts frames per channel and is negative on failure; 1000 stereo frames mean
    // 2000 values in `decoded`.
    const int frames = stb_vorbis_decode_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                                                static_cast<int>(bytes.size()), &channels, &rate, &decoded);
    std::optional<WavData> out;
    if (frames <= 0 || (channels != 1 && channels != 2) || rate <= 0) {
        if (error) *error = "not a readable Ogg Vorbis file (mono or stereo)";
    } else {
        out.emplace();
        out->channels = channels;
        out->sampleRate = rate;
        out->samples.resize(static_cast<size_t>(frames) * static_cast<size_t>(channels));
        for (size_t i = 0; i < out->samples.size(); ++i) out->samples[i] = decoded[i] / 32768.0f;
    }
    // Reached on both paths, since a clip refused for its channel count has still been decoded
    // into allocated memory.
    std::free(decoded);
    return out;
}

}  // namespace engine
