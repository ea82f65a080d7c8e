#pragma once
// The music sequencer: instruments made of synthesiser layers, tracks that play patterns of steps on
// them, a reverb send, a stereo mix. A looping piece wraps every tail (release, reverb) round to its
// start, so it joins seamlessly; a stinger rings out after its last bar.
#include "Recipe.h"

namespace genaudio {

// A "music" recipe: {"bpm", "bars", "beatsPerBar", "stepsPerBeat", "loop", "tail", "peak", "reverb",
// "instruments": {name: {"drum", "gain", "pan", "reverb", "layers": [...]}},
// "tracks": [{"instrument", "gain", "transpose", "patterns": {name: "steps"}, "sequence": "A A B"}]}.
// Steps, one per token: "." rest, "-" hold the previous note, "c3" or "eb2+g2+bb2" notes, and for
// drums "x" (hit), "X" (accent), "o" (ghost).
Sound RenderMusic(RecipeReader& recipe);

}  // namespace genaudio
