#pragma once
// What the screen tests share: running the app under Xvfb and looking at the PNG it wrote.
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <unordered_set>
#include <vector>

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#include <stb/stb_image.h>

extern char** environ;

namespace screen {

// Runs a program with its arguments (no shell) and returns its exit status, -1 when it did not run.
inline int RunProgram(const std::vector<std::string>& args) {
    std::vector<char*> argv;
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return -1;
    int status = 0;
    if (waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

struct Picture {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;

    struct Pixel {
        int r, g, b;
    };
    Pixel At(int x, int y) const {
        const size_t i = (static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x)) * 3;
        return {rgb[i], rgb[i + 1], rgb[i + 2]};
    }
    // Distinct colours in rows y0..y1 (y down, from the top).
    size_t Colours(int y0, int y1) const {
        std::unordered_set<int> seen;
        for (int y = y0; y < y1; ++y)
            for (int x = 0; x < width; ++x) {
                const Pixel p = At(x, y);
                seen.insert(p.r << 16 | p.g << 8 | p.b);
            }
        return seen.size();
    }
    // Share of the pixels of a box that `test` accepts.
    template <class Test>
    float Share(int x0, int y0, int x1, int y1, Test test) const {
        int hits = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) hits += test(At(x, y)) ? 1 : 0;
        return static_cast<float>(hits) / static_cast<float>((x1 - x0) * (y1 - y0));
    }
};

// The PNG at `file`, or an empty picture (width 0) with the reason in `error`.
inline Picture Load(const std::filesystem::path& file, std::string& error) {
    Picture pic;
    int channels = 0;
    unsigned char* pixels = stbi_load(file.string().c_str(), &pic.width, &pic.height, &channels, 3);
    if (!pixels) {
        error = stbi_failure_reason();
        pic.width = pic.height = 0;
        return pic;
    }
    pic.rgb.assign(pixels, pixels + static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 3);
    stbi_image_free(pixels);
    return pic;
}

}  // namespace screen
