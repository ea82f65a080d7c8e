/*
 * Serves SDL_ttf fonts by face and pixel size from a list kept in order of last use. A request is
 * answered from that list when it can be; otherwise a font is opened over the face's bytes, which
 * are read from disk once and shared by its sizes. Open fonts keep reading those bytes, so they
 * are released only after the fonts of that face are closed.
 */
#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {

FontLibrary& FontLibrary::Get() {
    static FontLibrary library;
    return library;
}

FontLibrary::FontLibrary()
    : paths_{"/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf", "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"} {
    ready_ = TTF_Init() == 0;
    if (!ready_) Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
}

FontLibrary::~FontLibrary() {
    // Fonts must close before TTF_Quit, and while bytes_ still exists; members are destroyed only
    // after this body.
    for (OpenFont& f : open_) TTF_CloseFont(f.font);
    open_.clear();
    if (ready_) TTF_Quit();
}

void FontLibrary::SetPath(FontFace face, std::string path) {
    paths_[Index(face)] = std::move(path);
    failed_[Index(face)] = false;
    for (auto it = open_.begin(); it != open_.end();) {
        if (it->face == face) {
            TTF_CloseFont(it->font);
            it = open_.erase(it);
        } else {
            ++it;
        }
    }
    bytes_[Index(face)].clear();  // no font of the face is open now to read them
}

TTF_Font* FontLibrary::Open(FontFace face, float size) {
    if (!ready_ || failed_[Index(face)]) return nullptr;
    // Rounding comes before the lookup, so 13.6 and 14.2 share the 14 pixel font, and 0.2 rounds
    // to 0 and is raised to 1.
    const int px = std::clamp(static_cast<int>(std::lround(size)), kMinSize, kMaxSize);
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->face == face && it->size == px) {
            if (it != open_.begin()) open_.splice(open_.begin(), open_, it);
            return it->font;
        }
    }
    std::vector<unsigned char>& bytes = bytes_[Index(face)];
    if (bytes.empty()) {
        std::ifstream in(paths_[Index(face)], std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    SDL_RWops* source = bytes.empty() ? nullptr : SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    TTF_Font* font = source ? TTF_OpenFontRW(source, 1, px) : nullptr;
    if (!font) {
        // The failure sticks, so later calls return at once without touching the disk or logging
        // again, until SetPath clears it.
        failed_[Index(face)] = true;
        Log::Error("Cannot open font " + paths_[Index(face)] + ": " + (bytes.empty() ? "the file cannot be read" : TTF_GetError()));
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.push_front({face, px, font});
    // The new font is at the front, so the one closed is the least recently used; pointers to it
    // handed out earlier become invalid.
    if (static_cast<int>(open_.size()) > kOpenLimit) {
        TTF_CloseFont(open_.back().font);
        open_.pop_back();
    }
    return font;
}

}  // namespace engine
