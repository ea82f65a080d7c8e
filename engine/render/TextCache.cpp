/*
 * Keeps a bounded set of rendered strings as textures. A list holds the entries in order of use
 * and owns the textures, while a multimap from hash to list iterator finds them. Get moves a hit
 * to the front; on a miss it renders, inserts at the front and evicts from the back. The index can
 * store list iterators because splicing or erasing other nodes leaves them valid.
 */
#include "engine/render/TextCache.h"


namespace engine {
namespace {
uint64_t Hash(FontFace face, int size, std::string_view text) {
    uint64_t h = 1469598103934665603ull;
    auto mix = [&](uint8_t b) { h = (h ^ b) * 1099511628211ull; };
    for (char c : text) mix(static_cast<uint8_t>(c));
    mix(static_cast<uint8_t>(face));
    for (int i = 0; i < 4; ++i) mix(static_cast<uint8_t>(size >> (8 * i)));
    return h;
}
}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, size_t capacity) : renderer_(renderer), capacity_(capacity < 1 ? 1 : capacity) {
    index_.reserve(capacity_ * 2);
}

TextCache::~TextCache() {
    // The textures belong to the renderer, so the cache must be destroyed before it.
    for (Node& n : lru_)
        if (n.entry.texture) SDL_DestroyTexture(n.entry.texture);
}

const TextCache::Entry* TextCache::Get(FontFace face, int pixelSize, std::string_view text) {
    if (text.empty()) return nullptr;
    const uint64_t h = Hash(face, pixelSize, text);
    auto [first, last] = index_.equal_range(h);
    for (auto it = first; it != last; ++it) {
        List::iterator node = it->second;
        // Equal hashes do not prove equal keys, so the whole key is compared.
        if (node->face == face && node->size == pixelSize && node->text == text) {
            lru_.splice(lru_.begin(), lru_, node);
            return node->entry.texture ? &node->entry : nullptr;
        }
    }

    Entry entry;
    if (TTF_Font* font = FontLibrary::Get().Open(face, static_cast<float>(pixelSize))) {
        scratch_.assign(text);
        if (SDL_Surface* surface = TTF_RenderUTF8_Blended(font, scratch_.c_str(), SDL_Color{255, 255, 255, 255})) {
            entry.texture = SDL_CreateTextureFromSurface(renderer_, surface);
            entry.width = surface->w;
            entry.height = surface->h;
            SDL_FreeSurface(surface);
            if (entry.texture) SDL_SetTextureBlendMode(entry.texture, SDL_BLENDMODE_BLEND);
        }
    }
    // Failures are cached too, so a bad string is not rendered again every frame.
    lru_.push_front({std::string(text), face, pixelSize, h, entry});
    index_.emplace(h, lru_.begin());
    while (lru_.size() > capacity_) {
        Node& old = lru_.back();
        // Several nodes may share a hash, so the index entry is matched by node address and erased
        // while its iterator still points to a live node.
        auto [b, e] = index_.equal_range(old.hash);
        for (auto it = b; it != e; ++it)
            if (&*it->second == &old) {
                index_.erase(it);
                break;
            }
        if (old.entry.texture) SDL_DestroyTexture(old.entry.texture);
        lru_.pop_back();
    }
    // Capacity is at least 1, so the new front node survives the eviction. The pointer holds until
    // a later Get evicts that node.
    return lru_.front().entry.texture ? &lru_.front().entry : nullptr;
}

}  // namespace engine
