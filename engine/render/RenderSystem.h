#pragma once
// Drawing of the frame, as an engine system: at the drawing step of Engine::Frame it asks every live
// renderer for its drawing (see Renderer.h), sorts it, and lets each camera (by depth) draw what its
// culling mask and view take in; then it calls OnBecameVisible where a renderer came into the main
// camera's view. The debug drawing (DebugDraw.h) goes on top of the main camera.
//
// Two back ends, chosen at creation:
//   Window - an SDL window (resizable, portrait 540 x 960 by default, F11 for full screen,
//            F12 for a screenshot into the folder set by SetScreenshotFolder) with an
//            accelerated renderer, or software when there is none. Its events become engine platform
//            events: the app's loop is  PollEvents(); engine.Frame(dt); Present();
//   Null   - draws nothing, for headless runs and tests; culling, sorting, visibility and text
//            measuring still work, on a pretend screen of the given size.
// If the window cannot be made, the system logs why and runs as Null: backend() tells which it is.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/Object.h"
#include "engine/render/DrawList.h"
#include "engine/render/Tessellator.h"
#include "engine/render/TextLayout.h"

struct SDL_Texture;

namespace engine {

class Camera;
class Renderer;
class WindowBackend;

class RenderSystem : public EngineSystem {
public:
    enum class Backend { Window, Null };
    struct Settings {
        Backend backend = Backend::Null;
        int width = 540, height = 960;  // window (or pretend screen) size in pixels
        std::string title = "Korvane";
        bool vsync = true;
        bool software = false;  // skip the accelerated renderer
    };
    struct Stats {
        int renderers = 0;  // asked to draw
        int commands = 0;
        int cameras = 0;
        int drawCalls = 0;  // window only
        int triangles = 0;  // window only
    };

    RenderSystem();  // Null, 540 x 960
    explicit RenderSystem(const Settings& settings);
    ~RenderSystem() override;  // also leaves the running engine
    RenderSystem(const RenderSystem&) = delete;
    RenderSystem& operator=(const RenderSystem&) = delete;

    // The system alive now (one at a time), or null.
    static RenderSystem* current();

    Backend backend() const { return window_ ? Backend::Window : Backend::Null; }
    // Why the window back end was not available (empty when it is, or was not asked for).
    const std::string& windowError() const { return windowError_; }
    // "software", "opengl", ... for the window back end; "null" otherwise.
    std::string rendererName() const;

    // Window: takes the window's events into the engine and applies Screen::sleepTimeout. Null: nothing.
    void PollEvents();
    void Draw() override;
    // Window: shows the frame drawn, then writes it to the screenshot folder if F12 was pressed. Null: nothing.
    void Present();
    // Writes the last presented frame as PNG (atomically). False, with the reason logged, on the Null
    // back end or when the frame cannot be read or written.
    bool SaveScreenshot(const std::filesystem::path& path);
    // Window: from now on F12 writes the frame shown as "screen-001.png", "screen-002.png", ... into
    // `folder` (empty: F12 does nothing).
    void SetScreenshotFolder(const std::filesystem::path& folder) { screenshotDir_ = folder; }

    int width() const;
    int height() const;
    // Resizes the window (Window) or the pretend screen (Null).
    void SetScreenSize(int width, int height);
    void SetFullscreen(bool on);
    bool fullscreen() const;

    const Stats& stats() const { return stats_; }
    // The last frame's drawing, sorted (for tests and tools).
    const DrawList& drawList() const { return list_; }
    Tessellator& tessellator() { return tess_; }

private:
    void DrawCamera(const Camera& camera, bool isMain);
    void DrawText(const DrawList::Command& c, const Transform::Affine& toPixels);
    void Flush();
    void UseTexture(SDL_Texture* texture);

    std::unique_ptr<WindowBackend> window_;
    std::string windowError_;
    DrawList list_;
    Tessellator tess_;
    TextLayout layout_;
    Mesh mesh_;
    SDL_Texture* meshTexture_ = nullptr;
    std::vector<Vector2> strokePoints_;
    std::vector<float> strokeWidths_;
    std::vector<Camera*> cameras_;
    std::vector<Rect> views_;
    std::vector<Weak<Renderer>> becameVisible_;
    Stats stats_;
    std::filesystem::path screenshotDir_;
    int screenshotCount_ = 0;
};

}  // namespace engine
