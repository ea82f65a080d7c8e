#pragma once
// A picture for sprites: RGBA pixels kept in memory, uploaded by the window back end on first use.
// Our art is mostly vector shapes; textures are for the odd bitmap (and for tests of the sprite path).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <vector>

struct SDL_Renderer;
struct SDL_Texture;

namespace engine {

class Texture {
public:
    // Largest side accepted from a file, so a corrupt header cannot make us allocate gigabytes.
    static constexpr int kMaxSide = 8192;

    // PNG, BMP, TGA or JPEG. Null, with the error logged, when the file is missing or not a picture.
    static std::shared_ptr<Texture> Load(const std::filesystem::path& path);
    // `rgba` holds width * height * 4 bytes, rows from the top. Null when the sizes do not match.
    static std::shared_ptr<Texture> FromPixels(int width, int height, std::vector<uint8_t> rgba);

    Texture(int width, int height, std::vector<uint8_t> rgba);
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    int width() const { return width_; }
    int height() const { return height_; }
    const std::vector<uint8_t>& pixels() const { return pixels_; }

private:
    friend class WindowBackend;
    // The copy on `renderer`, made on first use (null when it cannot be made).
    SDL_Texture* Upload(SDL_Renderer* renderer) const;
    // Frees every uploaded copy; the back end calls it before its renderer goes.
    static void ReleaseAllUploads();

    int width_, height_;
    std::vector<uint8_t> pixels_;
    mutable SDL_Texture* upload_ = nullptr;
    mutable bool uploadFailed_ = false;  // logged once, not every frame
};

}  // namespace engine
