#pragma once
// The interface fonts (DejaVu, from fonts-dejavu-core) opened at the sizes asked for. The most recently
// used sizes stay open. Works without a window, so headless runs and tests measure real text. A face's
// file is read once; each size opens from those bytes, so a size first used in a frame reads no file.
#include <SDL_ttf.h>

#include <list>
#include <string>
#include <vector>

namespace engine {

enum class FontFace { Bold, Regular };

class FontLibrary {
public:
    static constexpr int kOpenLimit = 96;  // font sizes kept open at once: more than the interface uses
    static constexpr int kMinSize = 1, kMaxSize = 512;

    // The one library of the process (initialises SDL_ttf on first use).
    static FontLibrary& Get();
    ~FontLibrary();
    FontLibrary(const FontLibrary&) = delete;
    FontLibrary& operator=(const FontLibrary&) = delete;

    // The face at `size` (rounded, clamped to kMinSize..kMaxSize). Null when its file cannot be opened:
    // logged once per face, and text in it then measures as empty.
    TTF_Font* Open(FontFace face, float size);

    // Replaces the file of a face (closes what is open of it).
    void SetPath(FontFace face, std::string path);
    const std::string& path(FontFace face) const { return paths_[Index(face)]; }

private:
    FontLibrary();
    static int Index(FontFace face) { return face == FontFace::Bold ? 0 : 1; }

    struct OpenFont {
        FontFace face;
        int size;
        TTF_Font* font;
    };
    bool ready_ = false;
    std::string paths_[2];
    std::vector<unsigned char> bytes_[2];  // a face's file, read at its first use
    bool failed_[2] = {false, false};
    std::list<OpenFont> open_;  // most recent first
};

}  // namespace engine
