/*
 * Owns the SDL window and renderer and runs the frame cycle. BeginFrame selects and clears an
 * off-screen texture of the output's size, the drawing calls fill it, and Present copies it to the
 * window. If that texture is unavailable, drawing goes straight to the window. PollEvents turns
 * SDL events into engine events and carries out window commands itself. Text and picture textures
 * depend on the renderer, so the destructor frees them first.
 */
#include "engine/render/WindowBackend.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Texture.h"

namespace engine {
namespace {

constexpr size_t kTextCacheEntries = 512;

// Falls back step by step: accelerated with vsync, accelerated without it, then software. The
// result is null if even software fails.
SDL_Renderer* MakeRenderer(SDL_Window* window, const WindowBackend::Options& o) {
    SDL_Renderer* r = nullptr;
    if (!o.software) {
        if (o.vsync) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
        if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    }
    if (!r) r = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    return r;
}

}  // namespace

std::unique_ptr<WindowBackend> WindowBackend::Create(const Options& o, std::string& error) {
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // touches arrive once, as touches
    // Asks for linear filtering. SDL reads this hint when a texture is created, so it is set
    // before any exist.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // The Android back button then arrives as a key event instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("Cannot start video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_Window* window = SDL_CreateWindow(o.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(o.width, 1), std::max(o.height, 1),
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window) {
        error = std::string("Cannot open a window: ") + SDL_GetError();
        // Each failure path undoes the steps that had succeeded, in reverse order. The error text
        // is taken first, before clean-up calls can replace it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = MakeRenderer(window, o);
    if (!renderer) {
        error = std::string("Cannot create a renderer: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    return std::unique_ptr<WindowBackend>(new WindowBackend(window, renderer));
}

WindowBackend::WindowBackend(SDL_Window* window, SDL_Renderer* renderer)
    : window_(window), renderer_(renderer), text_(std::make_unique<TextCache>(renderer, kTextCacheEntries)) {
    SDL_RendererInfo info;
    if (SDL_GetRendererInfo(renderer_, &info) == 0) rendererName_ = info.name;
    // Blending is the standing state between draws; Fill switches it off and puts it back.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    vertices_.reserve(8192);
    pending_.reserve(64);
    RefreshSize();
}

WindowBackend::~WindowBackend() {
    // The cache and the uploads hold textures of this renderer, so they go before
    // SDL_DestroyRenderer.
    text_.reset();
    Texture::ReleaseAllUploads();
    if (frame_) SDL_DestroyTexture(frame_);
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    // The screen saver setting is global to SDL, so a disabled one is turned back on.
    if (!screenSaver_) SDL_EnableScreenSaver();
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    if (SDL_WasInit(0) == 0) SDL_Quit();  // the last SDL user also closes its desktop-bus link
}

void WindowBackend::RefreshSize() {
    int w = 0, h = 0;
    // On high-DPI screens the output has more pixels than the window has units, so the renderer is
    // asked first and the window size is the fallback. Both sides are kept at 1 or more.
    if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) SDL_GetWindowSize(window_, &w, &h);
    width_ = std::max(w, 1);
    height_ = std::max(h, 1);
}

void WindowBackend::PollEvents() {
    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        int ww = 1, wh = 1;
        SDL_GetWindowSize(window_, &ww, &wh);
        // Translate gets both the window size and the pixel size. Resizes are applied inside the
        // loop, so later events in the same batch see the new pixel size.
        const unsigned action = events_.Translate(ev, {ww, wh, width_, height_}, pending_);
        if (action & WindowEvents::kResized) RefreshSize();
        if (action & WindowEvents::kToggleFullscreen) SetFullscreen(!fullscreen_);
        if (action & WindowEvents::kToggleDebugDraw) DebugDraw::enabled = !DebugDraw::enabled;
        if (action & WindowEvents::kScreenshot) ++screenshotRequests_;
    }
    // Events are handed over after the SDL queue is drained, and dropped when no engine exists.
    if (Engine::Exists())
        for (const PlatformEvent& e : pending_) Engine::Get().PushEvent(e);
    pending_.clear();
}

// Requests are counted, so two key presses before the next check yield two screenshots.
bool WindowBackend::TakeScreenshotRequest() {
    if (screenshotRequests_ == 0) return false;
    --screenshotRequests_;
    return true;
}

void WindowBackend::SetFullscreen(bool on) {
    // The flag changes only on success, so the next toggle starts from the real state.
    if (SDL_SetWindowFullscreen(window_, on ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = on;
    RefreshSize();
}

void WindowBackend::SetSize(int width, int height) {
    SDL_SetWindowSize(window_, std::max(width, 1), std::max(height, 1));
    RefreshSize();
}

void WindowBackend::AllowScreenSaver(bool allow) {
    if (allow == screenSaver_) return;
    screenSaver_ = allow;
    if (allow) SDL_EnableScreenSaver();
    else SDL_DisableScreenSaver();
}

void WindowBackend::BeginFrame() {
    RefreshSize();
    // The frame texture is rebuilt when the output size changes, for example after a resize or a
    // switch to fullscreen.
    if (SDL_RenderTargetSupported(renderer_) && (!frame_ || frameW_ != width_ || frameH_ != height_)) {
        if (frame_) SDL_DestroyTexture(frame_);
        frame_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width_, height_);
        frameW_ = width_;
        frameH_ = height_;
        if (!frame_) Log::Warning(std::string("Drawing straight to the window: ") + SDL_GetError());
    }
    // A null frame_ selects the window itself, so the same calls serve both cases.
    SDL_SetRenderTarget(renderer_, frame_);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
}

void WindowBackend::SetClip(const SDL_Rect* pixels) { SDL_RenderSetClipRect(renderer_, pixels); }

void WindowBackend::Fill(Rect r, Color c) {
    const Color32 k = Color32::From(c);
    // Blending is off and alpha is forced to 255, so the fill replaces what is there whatever the
    // alpha of `c`.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, k.r, k.g, k.b, 255);
    const SDL_FRect fr{r.x, r.y, r.width, r.height};
    SDL_RenderFillRectF(renderer_, &fr);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void WindowBackend::DrawMesh(const Mesh& mesh, SDL_Texture* texture) {
    if (mesh.indices.empty()) return;
    // The buffer is reused between meshes, so it allocates only when a mesh is larger than its
    // capacity.
    vertices_.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        vertices_[i] = {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {v.uv.x, v.uv.y}};
    }
    SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()), mesh.indices.data(),
                       static_cast<int>(mesh.indices.size()));
}

SDL_Texture* WindowBackend::Upload(const Texture& texture) { return texture.Upload(renderer_); }

void WindowBackend::Present() {
    if (frame_) {
        // The target must be the window again before the copy, and a clip left by the last draw
        // would cut it. Drawing after this needs another BeginFrame to return to frame_.
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_RenderSetClipRect(renderer_, nullptr);
        SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
    }
    SDL_RenderPresent(renderer_);
}

// Reads the off-screen frame when there is one, which also works after Present because the texture
// keeps its content. The output is tightly packed RGBA, and the caller's render target is restored
// on success and failure alike.
bool WindowBackend::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) {
    SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
    if (frame_) SDL_SetRenderTarget(renderer_, frame_);
    width = frame_ ? frameW_ : width_;
    height = frame_ ? frameH_ : height_;
    rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4);
    const bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) == 0;
    SDL_SetRenderTarget(renderer_, previous);
    if (!ok) {
        Log::Error(std::string("Cannot read the frame back: ") + SDL_GetError());
        return false;
    }
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the window is opaque
    return true;
}

}  // namespace engine
