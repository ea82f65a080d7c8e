// The game's clips as korvane-gen-audio makes them at build time, and the generator itself.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <map>
#include <set>

#include "AudioTestRun.h"

using namespace engine;
using namespace audiotest;

namespace {

// Holds the game's built clips against the table and recipes they come from, then tries the
// generator on recipes of its own. A row of clips.json leads to both ends: its name finds the
// recipe in the data folder, its file finds the finished WAV in the built folder. The clips are
// loaded with AudioClip and measured for length, channels, peak level and the step at the loop
// point. The generator runs as a separate program, so its exit code, its printed messages and the
// files it leaves are all there is to check.
const std::filesystem::path kAudioDir = KORVANE_AUDIO_DIR;
const std::filesystem::path kDataDir = std::filesystem::path(KORVANE_DATA_DIR) / "audio";

// Returned by value and parsed anew on each call. The tests keep it in a local before looping over
// table["clips"], as a temporary could be gone before the loop body runs.
nlohmann::json Table() { return nlohmann::json::parse(ReadFile(kDataDir / "clips.json")); }

// The range is in frames, turned into interleaved samples here, so one peak covers all channels.
// Nothing is clamped: from and to must lie within the clip.
float Peak(const AudioClip& c, int64_t from, int64_t to) {
    float p = 0;
    for (int64_t i = from * c.channels(); i < to * c.channels(); ++i) p = std::max(p, std::fabs(c.samples()[i]));
    return p;
}

// Runs the generator; its exit code, with what it printed in `output`.
int Generate(const std::filesystem::path& recipe, const std::filesystem::path& out, std::string* output) {
    const auto log = out / "log.txt";
    // The quotes keep a path with spaces in one piece, and 2>&1 after the file name sends error
    // output to the same log.
    const std::string command = std::string(KORVANE_GEN_AUDIO) + " --out '" + out.string() + "' '" + recipe.string() +
                                "' > '" + log.string() + "' 2>&1";
    const int status = std::system(command.c_str());
    if (output) *output = ReadFile(log);
    // system() returns a wait status, not the exit code. A generator ended by a signal gives -1,
    // which matches neither the 0 nor the 1 the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

}  // namespace

TEST(GeneratedClips, TheTableHasARowForEveryClipName) {
    // The symbolic sounds of the game, with the channel each plays on.
    const std::map<std::string, std::string> clipNames = {
        {"Background", "MusicBG"}, {"Popup", "SFX2D"}, {"ButtonClick", "SFX2D"}, {"FireworkFire", "SFX2D"},
        {"FireworkFire1", "SFX2D"}, {"FireworkFire2", "SFX2D"}, {"FireworkExplosion", "SFX2D"},
        {"FireworkExplosion1", "SFX2D"}, {"FireworkExplosion2", "SFX2D"}, {"WinGame", "SFX2D"}, {"LoseGame", "SFX2D"},
        {"Voice_ComGo", "SFX2D"}, {"Voice_Enemys", "SFX2D"}, {"Voice_FireInHole", "SFX2D"}, {"Voice_ImHit", "SFX2D"},
        {"Voice_InPos", "SFX2D"}, {"Voice_EnemyDown", "SFX2D"}, {"Voice_HitAssist", "SFX2D"}, {"Checkpoint", "SFX2D"},
        {"Explosion", "SFX2D"}, {"Voice_Go", "SFX2D"}, {"Coin", "SFX2D"}, {"BalloonPop", "SFX2D"},
        {"DumbbellUnlock", "SFX2D"}, {"HitMetal", "SFX2D"}, {"BossAlarm", "SFX2D"}, {"UnlockItem", "SFX2D"},
        {"BackgroundBoss", "MusicBG"}, {"Background_Ricolet", "MusicBG"}, {"Clothes1", "SFX2D"}, {"Clothes2", "SFX2D"},
        {"Clothes3", "SFX2D"}, {"DefaultReload", "SFX2D"}};
    std::map<std::string, std::string> rows;
    std::set<std::string> names;
    const nlohmann::json table = Table();
    for (const auto& c : table["clips"]) {
        // insert() reports false for a name already present. Without this check a repeated row
        // would just overwrite the earlier one in the map below.
        EXPECT_TRUE(names.insert(c["name"].get<std::string>()).second) << "twice: " << c["name"];
        EXPECT_TRUE(std::filesystem::exists(kDataDir / "recipes" / (c["name"].get<std::string>() + ".json"))) << c["name"];
        // Rows without a clipType are not among the symbolic sounds; they still need a unique name
        // and a recipe.
        if (c.contains("clipType")) rows[c["name"]] = c["clipType"];
    }
    // Comparing whole maps catches a missing name, an extra one and a wrong channel alike.
    EXPECT_EQ(rows, clipNames);
    EXPECT_EQ(ReadFile(kAudioDir / "clips.json"), ReadFile(kDataDir / "clips.json")) << "the built folder carries the table";
}

TEST(GeneratedClips, EveryClipLoadsIsHeardAndEndsQuietly) {
    const nlohmann::json table = Table();
    for (const auto& row : table["clips"]) {
        const std::string name = row["name"];
        auto clip = AudioClip::Load(kAudioDir / row["file"].get<std::string>());
        ASSERT_TRUE(clip) << name;
        // The channel decides the allowed length and the quiet ending, while the recipe's kind
        // decides stereo or mono. A piece of kind "music" played on SFX2D is therefore stereo, yet
        // held to 5 seconds and a quiet end.
        const bool music = row.value("clipType", "") == "MusicBG";
        const auto recipe = nlohmann::json::parse(ReadFile(kDataDir / "recipes" / (name + ".json")));
        EXPECT_EQ(clip->channels(), recipe["kind"] == "music" ? 2 : 1) << name << ": music is stereo, the rest mono";
        EXPECT_GT(clip->length(), 0.02f) << name;
        EXPECT_LT(clip->length(), music ? 40.f : 5.f) << name;
        EXPECT_GT(Peak(*clip, 0, clip->frames()), 0.3f) << name << " is too quiet";
        EXPECT_LT(Peak(*clip, 0, clip->frames()), 1.f) << name << " clips";
        if (!music) {
            // The last 44 frames are about a millisecond. Background music is left out because it
            // loops instead of ending.
            EXPECT_LT(Peak(*clip, clip->frames() - 44, clip->frames()), 0.02f) << name << " ends on a click";
        }
    }
}

TEST(GeneratedClips, MusicLoopsHaveTheirWrittenLengthAndJoinWithoutASeam) {
    const nlohmann::json table = Table();
    for (const auto& row : table["clips"]) {
        if (row.value("clipType", "") != "MusicBG") continue;
        const std::string name = row["name"];
        const auto recipe = nlohmann::json::parse(ReadFile(kDataDir / "recipes" / (name + ".json")));
        // Beats times seconds per beat: 12 bars of 4 beats at 120 bpm would be 48 * 0.5 = 24 s, or
        // 1058400 frames. A recipe that gives no beatsPerBar counts as 4.
        const double seconds = recipe["bars"].get<int>() * recipe.value("beatsPerBar", 4) * 60.0 / recipe["bpm"].get<double>();
        auto clip = AudioClip::Load(kAudioDir / row["file"].get<std::string>());
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->frames(), std::llround(seconds * kRate)) << name;
        EXPECT_GE(clip->length(), 20.f) << name;
        EXPECT_LE(clip->length(), 40.f) << name;
        // From the last frame round to the first is a step like any other inside the piece.
        const auto& s = clip->samples();
        const int64_t last = clip->frames() - 1;
        // Each channel is judged by itself, as a jump in one could hide behind a smooth other.
        for (int c = 0; c < 2; ++c) {
            double sum = 0;
            for (int64_t i = 1; i <= last; ++i) sum += std::pow(s[2 * i + c] - s[2 * (i - 1) + c], 2);
            // The root mean square of all steps between neighbouring frames. The step across the
            // loop point may be at most twice that, so the limit adapts to how lively the piece
            // is.
            const double typical = std::sqrt(sum / last);
            EXPECT_LT(std::fabs(s[c] - s[2 * last + c]), 2 * typical) << name << " channel " << c;
        }
    }
}

TEST(GeneratedClips, TheGeneratorMakesWhatTheRecipeSays) {
    const auto dir = TempDir();
    {
        // The unnamed stream closes at the end of its statement, so the recipe is fully on disk
        // before the generator reads it. The result takes the recipe's name: Blip.json gives
        // Blip.wav.
        std::ofstream(dir / "Blip.json") << R"({"kind": "sfx", "peak": 0.5, "layers": [
            {"wave": "square", "freq": 880, "delay": 0.05, "env": {"attack": 0.01, "hold": 0.1, "release": 0.09}},
            {"wave": "noise", "env": {"attack": 0, "hold": 0.05, "release": 0.05}}]})";
        std::ofstream(dir / "Bar.json") << R"({"kind": "music", "bpm": 120, "bars": 1,
            "instruments": {"tick": {"drum": true, "layers": [{"wave": "noise", "env": {"hold": 0.01, "release": 0.3}}]}},
            "tracks": [{"instrument": "tick", "patterns": {"A": "x . . . x . . . x . . . x . . ."}, "sequence": "A"}]})";
    }
    std::string output;
    ASSERT_EQ(Generate(dir / "Blip.json", dir, &output), 0) << output;
    ASSERT_EQ(Generate(dir / "Bar.json", dir, &output), 0) << output;

    auto blip = AudioClip::Load(dir / "Blip.wav");
    ASSERT_TRUE(blip);
    EXPECT_EQ(blip->channels(), 1);
    // The square layer lasts 0.05 + 0.01 + 0.1 + 0.09 = 0.25 s, or 11025 frames; the noise layer
    // is over after 0.1 s.
    EXPECT_EQ(blip->frames(), std::llround(0.25 * kRate)) << "delay + attack + hold + release of the longest layer";
    // The two layers overlap, so this also shows that "peak" sets the level of the finished sum.
    EXPECT_NEAR(Peak(*blip, 0, blip->frames()), 0.5f, 1e-3f);

    auto bar = AudioClip::Load(dir / "Bar.wav");
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->channels(), 2);
    // Four beats of half a second make 2 s, or 88200 frames.
    EXPECT_EQ(bar->frames(), 2 * kRate) << "one bar of four beats at 120 bpm";
    EXPECT_GT(Peak(*bar, 0, 100), 0.1f) << "the last hit's tail wraps round to the start";
    std::filesystem::remove_all(dir);
}

TEST(GeneratedClips, ABadRecipeIsRefusedNamingTheField) {
    const auto dir = TempDir();
    struct Case {
        const char* recipe;
        const char* message;
    };
    // Each message gives the path to the faulty field, list positions counted from 0, so that an
    // author can find the place. The step count of 16 in the fifth case comes from one bar of four
    // beats with four steps each.
    const Case cases[] = {
        {R"({"kind": "sfx", "layers": [{"env": {"atack": 0.1}}]})", "layers[0].env.atack: is not a known field"},
        {R"({"kind": "sfx", "layers": [{"freq": -5}]})", "layers[0].freq: must be between 1 and 20000"},
        {R"({"kind": "sfx", "layers": [{"wave": "organ"}]})", "layers[0].wave: must be one of"},
        {R"({"kind": "voice", "syllables": [{"text": "xq"}]})", "syllables[0].text: has 'x', which is no phoneme"},
        {R"({"kind": "music", "bpm": 120, "bars": 1, "instruments": {"i": {"layers": [{}]}},
             "tracks": [{"instrument": "i", "patterns": {"A": "c4 . ."}, "sequence": "A"}]})",
         "tracks[0].sequence: has 3 steps; the piece has 16"},
        {R"({"kind": "music", "bpm": 120, "bars": 1, "instruments": {"i": {"layers": [{}]}},
             "tracks": [{"instrument": "i", "patterns": {"A": "h4 . . . . . . . . . . . . . . ."}, "sequence": "A"}]})",
         "tracks[0].sequence: step 0 'h4' is no note"},
        {R"({"kind": "sfx", "layers": [)", "not valid JSON"},
    };
    for (const Case& c : cases) {
        {
            // Every case writes over the same file, and the stream is closed again before the
            // generator runs.
            std::ofstream(dir / "Bad.json") << c.recipe;
        }
        std::string output;
        EXPECT_EQ(Generate(dir / "Bad.json", dir, &output), 1) << c.recipe;
        // The recipe's path leads the message. It is searched for apart from the field message, so
        // other wording may stand around them.
        EXPECT_NE(output.find((dir / "Bad.json").string() + ": "), std::string::npos) << output;
        EXPECT_NE(output.find(c.message), std::string::npos) << output;
        // A refused recipe must leave no sound file behind, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(dir / "Bad.wav"));
    }
    // These are plain tests with no fixture to tidy up, so each removes its own folder.
    std::filesystem::remove_all(dir);
}
