/*
 * Reads a JSON recipe into the synthesiser's structures and hands it to the renderer for its kind.
 * RenderRecipe is the entry and passes one reader on by reference; effects are rendered here,
 * voices and music elsewhere. Each field is read with its default and permitted range beside it,
 * so those calls define the format. The nested readers finish with Done after their last field.
 */
#include "Recipe.h"

#include <algorithm>
#include <cmath>

#include "FormantVoice.h"
#include "Sequencer.h"

namespace genaudio {
namespace {

Wave ReadWave(RecipeReader& r) {
    const std::string w = r.String("wave", "square");
    if (w == "square") return Wave::Square;
    if (w == "saw") return Wave::Saw;
    if (w == "triangle") return Wave::Triangle;
    if (w == "sine") return Wave::Sine;
    if (w == "noise") return Wave::Noise;
    // No return follows, so this relies on Fail throwing.
    r.Fail("wave", "must be one of square, saw, triangle, sine, noise");
}

Envelope ReadEnvelope(RecipeReader r) {
    Envelope e;
    // Passing the current values as defaults leaves the Envelope struct as the one place where
    // they are set.
    e.attack = r.Number("attack", e.attack, 0, 10);
    e.decay = r.Number("decay", e.decay, 0, 10);
    e.sustain = r.Number("sustain", e.sustain, 0, 1);
    e.hold = r.Number("hold", e.hold, 0, 30);
    e.release = r.Number("release", e.release, 0, 10);
    e.punch = r.Number("punch", e.punch, 0, 4);
    e.curve = r.Number("curve", e.curve, 0.1f, 8);
    r.Done();
    return e;
}

Filter ReadFilter(RecipeReader r) {
    Filter f;
    f.cutoff = r.Number("cutoff", 0, 0, 20000);
    f.resonance = r.Number("resonance", 0, 0, 0.95f);
    f.sweep = r.Number("sweep", 0, -40, 40);
    f.envOctaves = r.Number("envOctaves", 0, -8, 8);
    r.Done();
    return f;
}

Sound RenderSfx(RecipeReader& r) {
    std::mt19937 random(static_cast<uint32_t>(r.Integer("seed", 1, 0, 1 << 30)));
    const float peak = r.Number("peak", 0.8f, 0.01f, 1);
    std::vector<RecipeReader> layers = r.Objects("layers");
    if (layers.empty()) r.Fail("layers", "needs at least one layer");
    Sound out;
    // Layers are read and rendered in turn, so a fault in the second shows up only after the first
    // has been rendered. They share one generator and one buffer, and their order can therefore
    // affect the noise.
    for (RecipeReader& l : layers) RenderLayer(ReadLayer(l, false), 0, -1, 1, random, out.samples);
    r.Done();
    // Levelling waits until all layers are in, so the peak applies to the whole mix and not to a
    // single layer.
    RemoveDc(out.samples, 1);
    Normalize(out.samples, peak);
    FadeOut(out.samples, 1, 0.003f);
    return out;
}

}  // namespace

Layer ReadLayer(RecipeReader r, bool forInstrument) {
    Layer l;
    l.wave = ReadWave(r);
    // Both cases fill the same field with different units: Hz for an effect, a multiple of the
    // note's pitch for an instrument. A ratio of 2 on a 440 Hz note means 880 Hz, so the flag must
    // match how the layer is rendered.
    l.freq = forInstrument ? r.Number("ratio", 1, 0.01f, 64) : r.Number("freq", 440, 1, 20000);
    l.detune = r.Number("detune", 0, -2400, 2400);
    l.slide = r.Number("slide", 0, -40, 40);
    l.slideAccel = r.Number("slideAccel", 0, -400, 400);
    l.vibratoDepth = r.Number("vibratoDepth", 0, 0, 24);
    l.vibratoSpeed = r.Number("vibratoSpeed", 0, 0, 100);
    l.duty = r.Number("duty", 0.5f, 0.05f, 0.95f);
    l.dutySweep = r.Number("dutySweep", 0, -10, 10);
    for (RecipeReader j : r.Objects("jumps")) {
        // Braces evaluate from left to right, so "at" is read first. Jumps keep the order of the
        // recipe; nothing sorts them by time here.
        l.jumps.push_back({j.RequiredNumber("at", 0, 30), j.RequiredNumber("semitones", -48, 48)});
        j.Done();
    }
    l.env = ReadEnvelope(r.Object("env"));
    l.lowpass = ReadFilter(r.Object("lowpass"));
    l.highpass = ReadFilter(r.Object("highpass"));
    l.drive = r.Number("drive", 0, 0, 50);
    l.crushBits = r.Integer("crushBits", 0, 0, 16);
    l.crushRate = r.Number("crushRate", 0, 0, kRate);
    l.gain = r.Number("gain", 1, 0, 10);
    l.delay = r.Number("delay", 0, 0, 30);
    l.repeat = r.Integer("repeat", 1, 1, 64);
    l.repeatEvery = r.Number("repeatEvery", 0, 0, 10);
    l.repeatGain = r.Number("repeatGain", 1, 0, 1);
    r.Done();
    return l;
}

Sound RenderRecipe(const nlohmann::json& recipe) {
    RecipeReader r(recipe, "");
    const std::string kind = r.RequiredString("kind");
    r.String("comment", "");  // free text for the sound designer
    if (kind == "sfx") return RenderSfx(r);
    if (kind == "voice") return RenderVoice(r);
    if (kind == "music") return RenderMusic(r);
    r.Fail("kind", "must be sfx, voice or music");
}

}  // namespace genaudio
