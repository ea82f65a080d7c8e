#pragma once
// Spoken cues without a speech engine: syllables of written phonemes sung by a glottal pulse through
// three vowel formants (a Klatt-style cascade), with noise for the consonants, and optionally squeezed
// through a field radio. They read as a voice calling out, not as words: stylised on purpose.
#include "Recipe.h"

namespace genaudio {

// A "voice" recipe: {"pitch": Hz, "formantShift": k, "radio": bool, "syllables": [{"text": "kam",
// "length": s, "pitch": k, "to": k, "stress": k, "pause": s}, ...]}. Phonemes: vowels a e i o u @
// (two vowels glide), consonants p b t d k g s z f v h m n l r w y, and "sh".
Sound RenderVoice(RecipeReader& recipe);

}  // namespace genaudio
