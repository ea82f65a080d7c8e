#pragma once
// The SDL side of the render system: a resizable window with an accelerated renderer (vsync where
// there is one, software when nothing else works), the window's events turned into engine platform
// events, and the drawing calls the render system needs. Frames are drawn into a texture the size of
// the window and copied to it on Present, so the last presented frame can be read back for screenshots.
#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextCache.h"
#include "engine/render/WindowEvents.h"

namespace engine {

class Texture;

class WindowBackend {
public:
    struct Options {
        std::string title = "Korvane";
        int width = 540, height = 960;
        bool vsync = true;
        bool software = false;  // skip the accelerated renderer
    };

    // Null, with `error` set, when no window can be made (no display, no video driver).
    static std::unique_ptr<WindowBackend> Create(const Options& options, std::string& error);
    ~WindowBackend();
    WindowBackend(const WindowBackend&) = delete;
    WindowBackend& operator=(const WindowBackend&) = delete;

    // Pushes the window's events into the running engine; F11 also toggles full screen and F1 debug drawing.
    void PollEvents();
    // True once for every F12 pressed since the last call.
    bool TakeScreenshotRequest();
    // Drawing-surface size in pixels.
    int width() const { return width_; }
    int height() const { return height_; }
    const std::string& rendererName() const { return rendererName_; }

    void BeginFrame();
    void SetClip(const SDL_Rect* pixels);  // null: the whole surface
    void Fill(Rect pixelsTopLeft, Color color);
    void DrawMesh(const Mesh& mesh, SDL_Texture* texture);
    SDL_Texture* Upload(const Texture& texture);
    const TextCache::Entry* Text(FontFace face, int pixelSize, std::string_view text) {
        return text_->Get(face, pixelSize, text);
    }
    void Present();
    // The last presented frame, RGBA rows from the top.
    bool ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height);

    void SetFullscreen(bool on);
    bool fullscreen() const { return fullscreen_; }
    void SetSize(int width, int height);
    void AllowScreenSaver(bool allow);

private:
    WindowBackend(SDL_Window* window, SDL_Renderer* renderer);
    void RefreshSize();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    SDL_Texture* frame_ = nullptr;
    int frameW_ = 0, frameH_ = 0;
    int width_ = 0, height_ = 0;
    std::string rendererName_;
    bool fullscreen_ = false;
    bool screenSaver_ = true;
    int screenshotRequests_ = 0;
    WindowEvents events_;
    std::vector<PlatformEvent> pending_;
    std::vector<SDL_Vertex> vertices_;
    std::unique_ptr<TextCache> text_;  // goes before the renderer
};

}  // namespace engine
