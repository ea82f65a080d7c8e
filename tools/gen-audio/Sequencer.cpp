/*
 * Turns a music recipe into one stereo buffer. RenderMusic reads the settings and instruments,
 * then for each track ReadTrack expands the pattern sequence into notes, and RenderLayer draws a
 * note's layers into a mono buffer that is panned into a dry bus and a reverb send. Once the
 * tracks are mixed, the send runs through the reverb and is added to the dry bus, and the sum is
 * centred, levelled and, for a piece that does not loop, faded. The random generator is shared by
 * the notes in order, so reordering tracks can change the noise in later ones.
 */
#include "Sequencer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <map>
#include <sstream>

#include "engine/audio/AudioReverbFilter.h"

namespace genaudio {
namespace {

struct Instrument {
    std::vector<Layer> layers;
    bool drum = false;
    float gain = 1;
    float pan = 0;
    float reverb = 0;  // share sent to the reverb
};

struct Note {
    int step;
    int steps;  // held for
    float pitch;  // Hz; 0 for a drum hit
    float velocity;
};

// "c4" is middle C; sharps "c#4", flats "eb3".
bool ParsePitch(const std::string& token, float& hz) {
    // Semitones above c, indexed from the letter a: a is 9, b is 11 and c is 0, since octaves turn
    // over at c.
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // a b c d e f g
    if (token.size() < 2) return false;
    const char letter = static_cast<char>(std::tolower(token[0]));
    if (letter < 'a' || letter > 'g') return false;
    int semitone = kSemitone[letter - 'a'];
    size_t i = 1;
    // A b in second place is a flat when something follows it, so "bb3" is the note b lowered by
    // one: 11 - 1 = 10.
    if (token[i] == '#') ++semitone, ++i;
    else if (token[i] == 'b' && i + 1 < token.size()) --semitone, ++i;
    // Exactly one digit must remain, which limits octaves to 0 to 9 and rejects trailing text.
    if (i + 1 != token.size() || !std::isdigit(static_cast<unsigned char>(token[i]))) return false;
    const int octave = token[i] - '0';
    // "c4" gives 12 * 5 + 0 = 60 and "a4" gives 69, the 440 Hz reference of the next line.
    const int midi = 12 * (octave + 1) + semitone;
    hz = 440.f * std::exp2((midi - 69) / 12.f);
    return true;
}

std::vector<std::string> Tokens(const std::string& s) {
    std::istringstream in(s);
    std::vector<std::string> out;
    for (std::string t; in >> t;) out.push_back(t);
    return out;
}

// The notes of one track over the whole piece.
std::vector<Note> ReadTrack(RecipeReader& t, const Instrument& instrument, int totalSteps) {
    const int transpose = t.Integer("transpose", 0, -48, 48);
    std::map<std::string, std::vector<std::string>> patterns;
    // Read raw because the members are strings; a RecipeReader around one of them would throw for
    // not being an object.
    const nlohmann::json& named = t.Raw("patterns", nlohmann::json::value_t::object);
    for (auto it = named.begin(); it != named.end(); ++it) {
        if (!it->is_string()) t.Fail("patterns." + it.key(), "must be a string of steps");
        patterns[it.key()] = Tokens(it->get<std::string>());
    }
    std::vector<std::string> steps;
    for (const std::string& name : Tokens(t.RequiredString("sequence"))) {
        auto it = patterns.find(name);
        if (it == patterns.end()) t.Fail("sequence", "names no pattern '" + name + "'");
        steps.insert(steps.end(), it->second.begin(), it->second.end());
    }
    // The loop below indexes steps up to totalSteps, and the buffers are sized from the same
    // count, so the sequence must fill the piece exactly.
    if (static_cast<int>(steps.size()) != totalSteps)
        t.Fail("sequence", "has " + std::to_string(steps.size()) + " steps; the piece has " + std::to_string(totalSteps));

    std::vector<Note> notes;
    std::vector<size_t> open;  // notes started by the last note step
    for (int i = 0; i < totalSteps; ++i) {
        const std::string& tok = steps[i];
        if (tok == "-") {
            // Lengthens the whole chord: "c3+e3 - -" leaves two notes of 3 steps. After a rest or
            // a drum hit the open list is empty and "-" does nothing.
            for (size_t n : open) ++notes[n].steps;
            continue;
        }
        open.clear();
        if (tok == ".") continue;
        if (instrument.drum) {
            // The -1 marks a token that is no hit and is caught by the next line.
            const float velocity = tok == "X" ? 1.f : tok == "x" ? 0.75f : tok == "o" ? 0.4f : -1.f;
            if (velocity < 0) t.Fail("sequence", "step " + std::to_string(i) + " '" + tok + "' is no drum hit (x X o)");
            notes.push_back({i, 1, 0, velocity});
            continue;
        }
        std::istringstream chord(tok);
        for (std::string part; std::getline(chord, part, '+');) {
            float hz;
            if (!ParsePitch(part, hz)) t.Fail("sequence", "step " + std::to_string(i) + " '" + part + "' is no note");
            // Indices are kept rather than pointers, because push_back may move the notes.
            open.push_back(notes.size());
            notes.push_back({i, 1, hz * std::exp2(transpose / 12.f), 1});
        }
    }
    return notes;
}

Instrument ReadInstrument(RecipeReader r) {
    Instrument in;
    // Read before the layers, since ReadLayer is told whether the instrument is pitched.
    in.drum = r.Bool("drum", false);
    in.gain = r.Number("gain", 1, 0, 10);
    in.pan = r.Number("pan", 0, -1, 1);
    in.reverb = r.Number("reverb", 0, 0, 1);
    for (RecipeReader l : r.Objects("layers")) in.layers.push_back(ReadLayer(l, !in.drum));
    if (in.layers.empty()) r.Fail("layers", "needs at least one layer");
    r.Done();
    return in;
}

}  // namespace

Sound RenderMusic(RecipeReader& r) {
    std::mt19937 random(static_cast<uint32_t>(r.Integer("seed", 1, 0, 1 << 30)));
    const float bpm = r.RequiredNumber("bpm", 30, 300);
    const int bars = r.Integer("bars", 8, 1, 256);
    const int beatsPerBar = r.Integer("beatsPerBar", 4, 1, 16);
    const int stepsPerBeat = r.Integer("stepsPerBeat", 4, 1, 16);
    const bool loop = r.Bool("loop", true);
    // A loop does not read "tail", so a looping recipe that has one is rejected by Done as an
    // unknown field.
    const float tail = loop ? 0 : r.Number("tail", 1.5f, 0, 10);
    const float peak = r.Number("peak", 0.8f, 0.01f, 1);
    const float swing = r.Number("swing", 0, 0, 0.5f);  // delay of every second step, in steps
    RecipeReader reverbReader = r.Object("reverb");
    const float room = reverbReader.Number("room", 0.7f, 0, 1);
    const float damping = reverbReader.Number("damping", 0.5f, 0, 1);
    const float wet = reverbReader.Number("wet", 1, 0, 2);
    reverbReader.Done();

    std::map<std::string, Instrument> instruments;
    // The temporary reader may go after this expression: the returned vector is kept for the loop,
    // and its readers refer to the JSON.
    for (auto& [name, ir] : r.Object("instruments").Members()) instruments[name] = ReadInstrument(ir);

    const int totalSteps = bars * beatsPerBar * stepsPerBeat;
    // At 120 bpm with 4 steps per beat a step lasts 60 / 120 / 4 = 0.125 s, so 128 steps make 16
    // s, or 705600 frames.
    const double stepSeconds = 60.0 / bpm / stepsPerBeat;
    const auto body = static_cast<size_t>(std::llround(totalSteps * stepSeconds * kRate));
    const size_t frames = body + static_cast<size_t>(tail * kRate);
    std::vector<float> dry(2 * frames, 0.f), send(2 * frames, 0.f);

    std::vector<RecipeReader> tracks = r.Objects("tracks");
    if (tracks.empty()) r.Fail("tracks", "needs at least one track");
    for (RecipeReader& t : tracks) {
        const std::string name = t.RequiredString("instrument");
        auto it = instruments.find(name);
        if (it == instruments.end()) t.Fail("instrument", "names no instrument '" + name + "'");
        const Instrument& in = it->second;
        const float gain = t.Number("gain", 1, 0, 10) * in.gain;
        const float pan = std::clamp(in.pan + t.Number("pan", 0, -1, 1), -1.f, 1.f);
        // Panning only lowers the far side: pan 0.5 gives left 0.5 and right 1, and the centre
        // leaves both at 1.
        const float left = std::min(1.f, 1 - pan), right = std::min(1.f, 1 + pan);
        for (const Note& n : ReadTrack(t, in, totalSteps)) {
            std::vector<float> note;
            // Closing the gate at 95 % of the length lets a repeated note start its release before
            // the next one begins. The -1 makes a drum use its layer's own attack and hold.
            const float gate = in.drum ? -1.f : static_cast<float>(n.steps * stepSeconds * 0.95);
            for (const Layer& l : in.layers) RenderLayer(l, n.pitch, gate, gain * n.velocity, random, note);
            // Odd steps come late: swing 0.5 on a step of 0.125 s delays them by 0.0625 s.
            const double at = (n.step + (n.step % 2 == 1 ? swing : 0)) * stepSeconds;
            const auto start = static_cast<size_t>(std::llround(at * kRate));
            for (size_t i = 0; i < note.size(); ++i) {
                size_t f = start + i;
                // A modulo, not one subtraction, so a note longer than the whole loop wraps as
                // often as it needs.
                if (loop) f %= frames;  // tails past the end ring on at the start
                else if (f >= frames) break;
                dry[2 * f] += note[i] * left;
                dry[2 * f + 1] += note[i] * right;
                send[2 * f] += note[i] * left * in.reverb;
                send[2 * f + 1] += note[i] * right * in.reverb;
            }
        }
        t.Done();
    }
    r.Done();

    // The engine's own reverb, fully wet. A loop first hears its own last seconds, so its tail is already
    // ringing when the turn starts and the piece joins without a seam (8 s outlast any room we use).
    engine::AudioReverbFilter reverb;
    reverb.SetRoomSize(room);
    reverb.SetDamping(damping);
    reverb.SetWetMix(1);
    reverb.SetDryLevel(-10000);
    std::vector<float> wetBus;
    constexpr int kChunk = 1024;
    auto run = [&](size_t from, size_t to) {
        // The last chunk may be short: 705600 frames are 689 chunks of 1024 and one of 64.
        for (size_t f = from; f < to; f += kChunk)
            reverb.Process(wetBus.data() + 2 * f, static_cast<int>(std::min<size_t>(kChunk, to - f)));
    };
    float settle[2] = {0, 0};
    reverb.Process(settle, 1);  // the dry level ramps down at once, before any music goes in
    if (loop) {
        wetBus = send;
        // A loop shorter than 8 s is run once from its start.
        run(frames - std::min(frames, static_cast<size_t>(8 * kRate)), frames);
    }
    // The warm-up overwrote the bus in place, so the send is copied again; the filter's inner
    // state is what carries over.
    wetBus = send;
    run(0, frames);
    Sound out;
    out.channels = 2;
    out.samples.resize(2 * frames);
    for (size_t i = 0; i < out.samples.size(); ++i) out.samples[i] = dry[i] + wet * wetBus[i];
    // The offset is removed first because that changes the peak. The fade comes last and only
    // lowers samples, so the peak set by Normalize still holds as the limit.
    RemoveDc(out.samples, 2, loop);
    Normalize(out.samples, peak);
    // Limited to the tail, so the fade does not reach back into the bars.
    if (!loop) FadeOut(out.samples, 2, std::min(0.3f, tail));
    return out;
}

}  // namespace genaudio
