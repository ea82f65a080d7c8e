// korvane-gen-audio: makes the game's sounds from their recipes.
//
//   korvane-gen-audio --out DIR RECIPE.json...
//
// Each recipe becomes DIR/<recipe name>.wav (16-bit, 44100 Hz; mono effects and voices, stereo music).
// A recipe that cannot be read or made is reported with its file and field, and the tool exits with 1.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Recipe.h"
#include "engine/audio/WavFile.h"

namespace {

int Usage() {
    std::fprintf(stderr, "usage: korvane-gen-audio --out DIR RECIPE.json...\n");
    return 2;
}

bool Make(const std::filesystem::path& recipe, const std::filesystem::path& outDir) {
    const std::string shown = recipe.string();
    std::ifstream in(recipe);
    if (!in) {
        std::fprintf(stderr, "%s: cannot be read\n", shown.c_str());
        return false;
    }
    try {
        const nlohmann::json json = nlohmann::json::parse(in);
        const genaudio::Sound sound = genaudio::RenderRecipe(json);
        const auto out = outDir / (recipe.stem().string() + ".wav");
        if (!engine::WriteWav(out, sound.channels, genaudio::kRate, sound.samples)) {
            std::fprintf(stderr, "%s: cannot be written\n", out.string().c_str());
            return false;
        }
        return true;
    } catch (const nlohmann::json::exception& e) {
        std::fprintf(stderr, "%s: not valid JSON: %s\n", shown.c_str(), e.what());
    } catch (const genaudio::RecipeError& e) {
        std::fprintf(stderr, "%s: %s\n", shown.c_str(), e.what());
    }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::filesystem::path outDir;
    std::vector<std::filesystem::path> recipes;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--out" && i + 1 < argc) outDir = argv[++i];
        else if (arg.rfind("--", 0) == 0) return Usage();
        else recipes.emplace_back(arg);
    }
    if (outDir.empty() || recipes.empty()) return Usage();
    std::error_code ec;
    std::filesystem::create_directories(outDir, ec);
    if (ec) {
        std::fprintf(stderr, "%s: cannot be made: %s\n", outDir.string().c_str(), ec.message().c_str());
        return 1;
    }
    bool ok = true;
    for (const auto& r : recipes) ok = Make(r, outDir) && ok;
    return ok ? 0 : 1;
}
