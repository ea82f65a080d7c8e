#pragma once
// The clip files this build reads. The desktop reads WAV; the page also reads Ogg Vorbis, because its
// clips are compressed for the download (engine/audio/web).
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/WavFile.h"

namespace engine {

/// The samples of a clip file's bytes; empty, with `error` saying why, when they are not a clip it reads.
std::optional<WavData> DecodeClip(std::string_view bytes, std::string* error);

}  // namespace engine
