#pragma once
// A recipe file (JSON) and what it makes. Three kinds:
//   "sfx"    layers of the synthesiser (Synth.h), mono
//   "voice"  a stylised spoken cue: syllables through vowel formants, optionally over a radio (FormantVoice.h), mono
//   "music"  a pattern sequencer: instruments of layers, tracks of note patterns, a reverb send (Sequencer.h), stereo
// The format is written up in docs/audio.md.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "RecipeReader.h"
#include "Synth.h"

namespace genaudio {

struct Sound {
    int channels = 1;
    std::vector<float> samples;  // interleaved
};

// Renders a parsed recipe. Throws RecipeError naming the faulty field.
Sound RenderRecipe(const nlohmann::json& recipe);

// One layer object; in an instrument, `freq` is a multiple of the note's pitch (default 1).
Layer ReadLayer(RecipeReader r, bool forInstrument);

}  // namespace genaudio
