#pragma once
// Rendered pieces of text kept as textures, most recently used first, so a label that does not change
// costs one texture look-up a frame. Text is rendered white and tinted when drawn, so one texture
// serves every colour; the key is the text, the face and the pixel size.
#include <SDL.h>

#include <cstdint>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/render/Font.h"

namespace engine {

class TextCache {
public:
    struct Entry {
        SDL_Texture* texture = nullptr;
        int width = 0, height = 0;
    };

    TextCache(SDL_Renderer* renderer, size_t capacity);
    ~TextCache();
    TextCache(const TextCache&) = delete;
    TextCache& operator=(const TextCache&) = delete;

    // The texture of `text` (no markup) at `pixelSize`; null when there is nothing to show or it failed.
    const Entry* Get(FontFace face, int pixelSize, std::string_view text);
    size_t size() const { return lru_.size(); }

private:
    struct Node {
        std::string text;
        FontFace face;
        int size;
        uint64_t hash;
        Entry entry;
    };
    using List = std::list<Node>;

    SDL_Renderer* renderer_;
    size_t capacity_;
    List lru_;  // most recent first
    std::unordered_multimap<uint64_t, List::iterator> index_;
    std::string scratch_;
};

}  // namespace engine
