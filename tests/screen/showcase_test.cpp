// The showcase in a real window on Xvfb: it runs 300 frames of fixed time and writes its last frame. The
// picture must be the whole portrait window and show the scene: the interface's HUD and bottom sheet, and a
// world full of colour between them - not one flat colour, not an empty window.
#include <gtest/gtest.h>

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

namespace {

// Runs a program with its arguments (no shell) and returns its exit status, -1 when it did not run.
int RunProgram(const std::vector<std::string>& args) {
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

}  // namespace

TEST(Showcase, ItsScreenshotShowsTheWorldAndTheInterface) {
    if (std::string(XVFB_RUN).empty()) GTEST_SKIP() << "xvfb-run is not installed (Debian package xvfb)";
    const std::filesystem::path out = SCREEN_OUT;
    const std::filesystem::path shot = out / "showcase.png", data = out / "showcase-data";
    std::filesystem::remove(shot);
    ASSERT_EQ(RunProgram({XVFB_RUN, "-a", "-s", "-screen 0 1080x1920x24", KORVANE_APP, "--showcase", "--frames", "300",
                          "--fixed-dt", "0.0166", "--seed", "1", "--data-dir", data.string(), "--screenshot", shot.string()}),
              0);

    Picture pic;
    int channels = 0;
    unsigned char* pixels = stbi_load(shot.string().c_str(), &pic.width, &pic.height, &channels, 3);
    ASSERT_TRUE(pixels) << shot << ": " << stbi_failure_reason();
    pic.rgb.assign(pixels, pixels + static_cast<size_t>(pic.width) * static_cast<size_t>(pic.height) * 3);
    stbi_image_free(pixels);
    ASSERT_EQ(pic.width, 540);
    ASSERT_EQ(pic.height, 960);

    EXPECT_GT(pic.Colours(0, pic.height), 2000u) << "a drawn scene, not a flat colour";
    // The world between the HUD and the sheet: sky, figures, props, all soft-edged.
    EXPECT_GT(pic.Colours(100, 520), 1000u);
    // The HUD's gold counter at the top left: gold coin and figures.
    auto gold = [](Picture::Pixel p) { return p.r > 200 && p.g > 150 && p.b < 110; };
    EXPECT_GT(pic.Share(0, 0, 180, 70, gold), 0.08f);
    // The sheet over the lower part: mostly the panel's blues, and the green play button at the bottom.
    auto blue = [](Picture::Pixel p) { return p.b > p.r + 15 && p.b > p.g; };
    EXPECT_GT(pic.Share(0, 560, 540, 960, blue), 0.4f);
    auto green = [](Picture::Pixel p) { return p.g > 120 && p.g > p.r + 40 && p.g > p.b + 40; };
    EXPECT_GT(pic.Share(150, 880, 390, 960, green), 0.2f);
}
