// Pictures from files: real PNGs load; missing, garbage and absurdly large ones are refused, logged.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/render/Texture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>

using namespace engine;

namespace {
// The folder is made before each test and deleted with its contents afterwards, so one test's
// files do not reach the next. The tests of a run share its name, which is built from the run's
// seed.
struct TextureFiles : ::testing::Test {
    std::filesystem::path dir = std::filesystem::temp_directory_path() /
                                ("korvane-texture-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
    TextureFiles() { std::filesystem::create_directories(dir); }
    ~TextureFiles() override { std::filesystem::remove_all(dir); }
    // The temporary stream closes before the path is returned, so the file is complete by then.
    // Empty bytes still create a file.
    std::filesystem::path Write(const char* name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
};

// PNG stores its numbers with the highest byte first: 100000 is 0x000186A0 and becomes 00 01 86
// A0. Building the string from a list of characters keeps the zero bytes.
std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16), static_cast<char>(v >> 8), static_cast<char>(v)};
}
}  // namespace

TEST_F(TextureFiles, LoadsAPngAsRgbaRowsFromTheTop) {
    // The second row has alphas of 40, 80 and 120, so a loader that dropped alpha or multiplied it
    // into the colours would be noticed.
    const unsigned char px[3 * 2 * 4] = {255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255,
                                         10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 110, 120};
    ASSERT_TRUE(stbi_write_png((dir / "tiny.png").c_str(), 3, 2, 4, px, 3 * 4));
    auto t = Texture::Load(dir / "tiny.png");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->width(), 3);
    EXPECT_EQ(t->height(), 2);
    EXPECT_TRUE(std::equal(std::begin(px), std::end(px), t->pixels().begin()));
}

TEST_F(TextureFiles, RefusesWhatIsNotASensiblePicture) {
    // A PNG header announcing 100000 x 100000 pixels, and nothing after it.
    const std::string huge = std::string("\x89PNG\r\n\x1a\n", 8) + Be32(13) + "IHDR" + Be32(100000) + Be32(100000) +
                             std::string("\x08\x06\x00\x00\x00", 5) + Be32(0);
    const std::filesystem::path cases[] = {dir / "missing.png", Write("garbage.png", "not a picture at all"),
                                           Write("empty.bmp", ""), Write("huge.png", huge)};
    for (const auto& path : cases) {
        // A new capture for each path makes the count of one entry belong to that file alone.
        LogCapture log;
        EXPECT_FALSE(Texture::Load(path)) << path;
        ASSERT_EQ(log.entries().size(), 1u) << path;
        EXPECT_EQ(log.entries()[0].level, LogLevel::Error);
        EXPECT_NE(log.entries()[0].text.find(path.string()), std::string::npos);
    }
    // Four pixels of 4 bytes need 16, so 15 is one short. A size of zero is refused even though
    // its empty data would match.
    EXPECT_FALSE(Texture::FromPixels(2, 2, std::vector<uint8_t>(15)));
    EXPECT_FALSE(Texture::FromPixels(0, 0, {}));
    EXPECT_TRUE(Texture::FromPixels(2, 2, std::vector<uint8_t>(16)));
}
