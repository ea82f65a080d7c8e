/*
 * Hands clip bytes straight to ParseWav, the only decoder tried here.
 */
#include "engine/audio/ClipCodec.h"

namespace engine {

std::optional<WavData> DecodeClip(std::string_view bytes, std::string* error) { return ParseWav(bytes, error); }

}  // namespace engine
