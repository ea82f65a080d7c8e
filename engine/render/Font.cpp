#include "engine/render/Font.h"

#include <algorithm>
#include <cmath>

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
}

TTF_Font* FontLibrary::Open(FontFace face, float size) {
    if (!ready_ || failed_[Index(face)]) return nullptr;
    const int px = std::clamp(static_cast<int>(std::lround(size)), kMinSize, kMaxSize);
    for (auto it = open_.begin(); it != open_.end(); ++it) {
        if (it->face == face && it->size == px) {
            if (it != open_.begin()) open_.splice(open_.begin(), open_, it);
            return it->font;
        }
    }
    TTF_Font* font = TTF_OpenFont(paths_[Index(face)].c_str(), px);
    if (!font) {
        failed_[Index(face)] = true;
        Log::Error("Cannot open font " + paths_[Index(face)] + ": " + TTF_GetError());
        return nullptr;
    }
    TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
    open_.push_front({face, px, font});
    if (static_cast<int>(open_.size()) > kOpenLimit) {
        TTF_CloseFont(open_.back().font);
        open_.pop_back();
    }
    return font;
}

}  // namespace engine
