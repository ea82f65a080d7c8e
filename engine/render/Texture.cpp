/*
 * Holds decoded RGBA pixels in memory and makes a renderer copy of them on demand. Load and
 * FromPixels check sizes before they construct a texture; the constructor itself checks nothing.
 * Upload creates the copy once and records the object in a shared list. ReleaseAllUploads walks
 * that list so the copies can be freed before the renderer goes, and since the pixels are kept, a
 * later Upload can make a new copy.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/platform/Files.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_NO_GIF
#define STBI_NO_PSD
#define STBI_NO_PIC
#define STBI_NO_PNM
#define STBI_NO_HDR
#include <stb/stb_image.h>  // libstb-dev

namespace engine {
namespace {
// Textures that have an upload, so the back end can free them before its renderer.
std::vector<Texture*>& Uploaded() {
    static std::vector<Texture*> list;
    return list;
}
}  // namespace

Texture::Texture(int width, int height, std::vector<uint8_t> rgba)
    : width_(width), height_(height), pixels_(std::move(rgba)) {}

Texture::~Texture() {
    if (upload_) {
        SDL_DestroyTexture(upload_);
        // The list holds raw pointers, so an object with an upload must leave it before it dies.
        std::erase(Uploaded(), this);
    }
}

void Texture::ReleaseAllUploads() {
    for (Texture* t : Uploaded()) {
        SDL_DestroyTexture(t->upload_);
        // Clearing the pointer keeps the destructor from freeing the copy a second time.
        t->upload_ = nullptr;
    }
    Uploaded().clear();
}

SDL_Texture* Texture::Upload(SDL_Renderer* renderer) const {
    // The first result sticks: later calls return the same copy, or null after a failure, without
    // looking at `renderer`.
    if (upload_ || uploadFailed_) return upload_;
    upload_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width_, height_);
    if (!upload_) {
        uploadFailed_ = true;
        Log::Error(std::string("Cannot upload texture: ") + SDL_GetError());
        return nullptr;
    }
    // Rows are tightly packed, so the pitch is four bytes times the width.
    SDL_UpdateTexture(upload_, nullptr, pixels_.data(), width_ * 4);
    SDL_SetTextureBlendMode(upload_, SDL_BLENDMODE_BLEND);
    Uploaded().push_back(const_cast<Texture*>(this));
    return upload_;
}

std::shared_ptr<Texture> Texture::FromPixels(int width, int height, std::vector<uint8_t> rgba) {
    // The factors are widened before multiplying, so the product is not computed in int.
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4)
        return nullptr;
    return std::make_shared<Texture>(width, height, std::move(rgba));
}

std::shared_ptr<Texture> Texture::Load(const std::filesystem::path& path) {
    const std::optional<std::string> bytes = Files::ReadAll(path);
    if (!bytes) {
        Log::Error("Texture not found: " + path.string());
        return nullptr;
    }
    // stb_image takes the length as an int.
    if (bytes->size() > static_cast<size_t>(INT32_MAX)) {
        Log::Error("Texture file too large: " + path.string());
        return nullptr;
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes->data());
    const int length = static_cast<int>(bytes->size());
    int w = 0, h = 0, channels = 0;
    // Reads the header alone, so an oversized picture is refused before its pixels are allocated.
    // At the limit, 8192 x 8192 x 4 bytes is 256 MiB.
    if (!stbi_info_from_memory(data, length, &w, &h, &channels) || w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
        Log::Error("Not a picture or too large: " + path.string());
        return nullptr;
    }
    // The final 4 asks for RGBA whatever the file holds; `channels` still reports the file's own
    // count.
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (!pixels) {
        Log::Error("Cannot decode picture " + path.string() + ": " + stbi_failure_reason());
        return nullptr;
    }
    // The decoder's buffer must be released with stbi_image_free, so the pixels are copied into a
    // vector.
    std::vector<uint8_t> rgba(pixels, pixels + static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    stbi_image_free(pixels);
    return std::make_shared<Texture>(w, h, std::move(rgba));
}

}  // namespace engine
