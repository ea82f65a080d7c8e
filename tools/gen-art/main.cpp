// korvane-gen-art: writes the world art and the interface icons as shape libraries.
//   korvane-gen-art DIR   writes world.json, props.json, sky.json, effects.json, icons.json and promote.json into DIR
// Every file is read back before it is written (the generator never ships what the game would refuse),
// and the whole stays under the art budget, since the files are committed.
//   korvane-gen-art --app-icon DIR   writes the menu icon into DIR/hicolor (PNGs and an SVG), made by the build
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "Art.h"
#include "engine/platform/Files.h"

namespace {

constexpr size_t kBudgetBytes = 1u << 20;

struct Output {
    std::string file;
    void (*recipe)(art::Sets&);
};

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::string(argv[1]) == "--app-icon") return art::WriteAppIcons(argv[2]) ? 0 : 1;
    if (argc != 2) {
        std::fprintf(stderr, "usage: korvane-gen-art DIR | --app-icon DIR\n");
        return 2;
    }
    const std::filesystem::path dir = argv[1];
    const Output outputs[] = {
        {"world.json", art::World}, {"props.json", art::Props}, {"sky.json", art::Sky},
        {"effects.json", art::Effects}, {"icons.json", art::Icons}, {"promote.json", art::Promote},
    };
    std::vector<std::pair<std::filesystem::path, std::string>> files;
    size_t total = 0;
    for (const Output& out : outputs) {
        art::Sets sets;
        out.recipe(sets);
        std::string text = engine::ShapeLibrary::Write(sets);
        std::string error;
        if (!engine::ShapeLibrary::Read(text, out.file, error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return 1;
        }
        total += text.size();
        files.emplace_back(dir / out.file, std::move(text));
    }
    if (total > kBudgetBytes) {
        std::fprintf(stderr, "the art comes to %zu bytes, over the budget of %zu: simplify a recipe\n", total, kBudgetBytes);
        return 1;
    }
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    for (const auto& [path, text] : files) {
        if (!engine::Files::WriteAtomic(path, text)) {
            std::fprintf(stderr, "cannot write %s\n", path.string().c_str());
            return 1;
        }
        std::printf("%s: %zu bytes\n", path.string().c_str(), text.size());
    }
    return 0;
}
