/*
 * Draws a frame in two stages: renderers are culled against the cameras and submit commands to one
 * shared list, then each camera walks the sorted list and turns its commands into triangles in
 * window pixels. Triangles gather in a single mesh that is sent off when the texture or clip
 * changes or the mesh grows large. Without a window the first stage still runs, so visibility,
 * sorting and statistics work, and the second is skipped. The screen size lives in Display and is
 * refreshed from the window when there is one.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <system_error>

#include "engine/core/FlagScan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/Display.h"
#include "engine/render/Renderer.h"
#include "engine/render/Texture.h"
#include "engine/render/WindowBackend.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>  // libstb-dev

namespace engine {
namespace {

// Points to the system constructed last and does not own it.
RenderSystem* g_current = nullptr;

constexpr size_t kFlushVertices = 32768;  // a mesh this big goes to the back end at once


// A rectangle in world units as window pixels (top-left origin), clipped to `bounds`.
SDL_Rect PixelClip(const Transform::Affine& toPixels, Rect world, SDL_Rect bounds) {
    const Rect r = TransformRect(toPixels, world);
    // Edges round outwards, so partly covered pixels stay inside: a span from 10.3 to 15.7 becomes
    // 10 to 16. A rectangle wholly outside the bounds ends with a width or height of 0, not a
    // negative one.
    const int x0 = std::max(bounds.x, static_cast<int>(std::floor(r.x)));
    const int y0 = std::max(bounds.y, static_cast<int>(std::floor(r.y)));
    const int x1 = std::min(bounds.x + bounds.w, static_cast<int>(std::ceil(r.x + r.width)));
    const int y1 = std::min(bounds.y + bounds.h, static_cast<int>(std::ceil(r.y + r.height)));
    return {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
}

}  // namespace

RenderSystem* RenderSystem::current() { return g_current; }

RenderSystem::RenderSystem() : RenderSystem(Settings{}) {}

RenderSystem::RenderSystem(const Settings& s) {
    if (g_current) Log::Warning("A second render system replaces the first");
    g_current = this;
    if (s.backend == Backend::Window) {
        WindowBackend::Options o;
        o.title = s.title;
        o.width = s.width;
        o.height = s.height;
        o.vsync = s.vsync;
        o.software = s.software;
        // A failed creation is not fatal: window_ stays null and the system carries on as the null
        // back end does.
        window_ = WindowBackend::Create(o, windowError_);
        if (!window_) Log::Error(windowError_ + " - drawing nothing");
    }
    if (window_) {
        // The size is read back from the window, which need not have the size that was asked for.
        Display::width = window_->width();
        Display::height = window_->height();
    } else {
        Display::width = std::max(s.width, 1);
        Display::height = std::max(s.height, 1);
    }
    cameras_.reserve(8);
    views_.reserve(8);
    becameVisible_.reserve(64);
    strokePoints_.reserve(256);
    strokeWidths_.reserve(256);
    // The extra room is there because the size check comes after a whole command has been added,
    // so the mesh can pass the threshold before it is flushed.
    mesh_.vertices.reserve(kFlushVertices + 4096);
    mesh_.indices.reserve(3 * (kFlushVertices + 4096));
}

RenderSystem::~RenderSystem() {
    if (Engine::Exists()) Engine::Get().RemoveSystem(this);
    window_.reset();
    // A later system may have taken over the pointer, and must not lose it when this one goes.
    if (g_current == this) g_current = nullptr;
}

std::string RenderSystem::rendererName() const { return window_ ? window_->rendererName() : "null"; }

int RenderSystem::width() const { return Display::width; }
int RenderSystem::height() const { return Display::height; }

void RenderSystem::SetScreenSize(int w, int h) {
    if (window_) {
        window_->SetSize(w, h);
        Display::width = window_->width();
        Display::height = window_->height();
    } else {
        Display::width = std::max(w, 1);
        Display::height = std::max(h, 1);
    }
}

void RenderSystem::SetFullscreen(bool on) {
    if (window_) window_->SetFullscreen(on);
}
bool RenderSystem::fullscreen() const { return window_ && window_->fullscreen(); }

void RenderSystem::PollEvents() {
    if (!window_) return;
    window_->AllowScreenSaver(Screen::sleepTimeout != SleepTimeout::NeverSleep);
    window_->PollEvents();
    Display::width = window_->width();
    Display::height = window_->height();
}

void RenderSystem::Present() {
    if (!window_) return;
    window_->Present();
    // Requests are taken off one by one even when no directory is set; they are then dropped and
    // do not pile up.
    while (window_->TakeScreenshotRequest()) {
        if (screenshotDir_.empty()) continue;
        char name[32];
        // The counter rises before use, so the first file of a run is screen-001.png, and a failed
        // save still uses up its number.
        std::snprintf(name, sizeof name, "screen-%03d.png", ++screenshotCount_);
        const std::filesystem::path path = screenshotDir_ / name;
        if (SaveScreenshot(path)) Log::Info("Screenshot written to " + path.string());
    }
}

void RenderSystem::Draw() {
    stats_ = {};
    if (window_) {
        window_->BeginFrame();
        Display::width = window_->width();
        Display::height = window_->height();
    }

    // Cameras by depth (creation order among equals), and what each sees.
    cameras_.clear();
    for (Camera* c : Camera::All())
        if (c->isActiveAndEnabled()) cameras_.push_back(c);
    // Insertion sort: stable, and unlike std::stable_sort it needs no buffer (a handful of cameras).
    for (size_t i = 1; i < cameras_.size(); ++i)
        for (size_t j = i; j > 0 && cameras_[j]->depth < cameras_[j - 1]->depth; --j) std::swap(cameras_[j], cameras_[j - 1]);
    views_.clear();
    // Kept in step with cameras_: views_[k] belongs to cameras_[k].
    for (const Camera* c : cameras_) views_.push_back(c->viewRect());
    Camera* main = Camera::main();
    const Rect mainView = main ? main->viewRect() : Rect{};
    stats_.cameras = static_cast<int>(cameras_.size());

    // Ask the renderers in creation order; note those that came into the main camera's view.
    list_.Clear();
    becameVisible_.clear();
    Renderer::Compact();
    // Taken after Compact, these two run in parallel: flags[i] describes all[i].
    const std::vector<Renderer*>& all = Renderer::All();
    std::vector<uint8_t>& flags = Renderer::Flags();
    // Live (active and enabled) or still marked visible: the rest sleep and are passed by their flags.
    for (size_t i = NextFlagged(flags.data(), 0, all.size()); i < all.size();
         i = NextFlagged(flags.data(), i + 1, all.size())) {
        Renderer* r = all[i];
        const uint8_t f = flags[i];
        if (!(f & Renderer::kLive)) {
            // It went to sleep while marked visible. Clearing the mark lets it be passed over from
            // now on, and count as newly visible when it returns.
            flags[i] = 0;
            continue;
        }
        Rect bounds;
        const bool any = r->GetWorldBounds(bounds);
        const int layer = r->gameObject().layer();
        // The shift needs a layer from 0 to 31.
        const uint32_t bit = 1u << layer;
        const bool inMain = any && main && (main->cullingMask & bit) && Overlaps(bounds, mainView);
        // Only the change from unseen to seen is noted, so a renderer that stays in view is not
        // reported each frame.
        if (inMain && !(f & Renderer::kVisible)) becameVisible_.push_back(r);
        flags[i] = inMain ? (Renderer::kLive | Renderer::kVisible) : Renderer::kLive;
        bool seen = false;
        // The search stops at the first camera that sees the renderer, as it submits once however
        // many cameras there are. Each camera later filters the commands by layer again, but not
        // by bounds.
        for (size_t k = 0; any && !seen && k < cameras_.size(); ++k)
            seen = (cameras_[k]->cullingMask & bit) && Overlaps(bounds, views_[k]);
        if (!seen) continue;
        ++stats_.renderers;
        list_.Begin(r, layer);
        r->Draw(list_);
    }
    DebugDraw::Submit(list_, Time::unscaledDeltaTime);
    // Sorting waits until the debug drawing has been added, so that it takes its place in the same
    // order.
    list_.Sort();
    stats_.commands = static_cast<int>(list_.commands().size());

    // The renderer and command counts are complete by here, so they are filled in without a window
    // too; draw calls and triangles then stay 0.
    if (window_)
        for (const Camera* c : cameras_) DrawCamera(*c, c == main);

    // Last, as the hooks may change the scene.
    for (const Weak<Renderer>& w : becameVisible_) {
        Renderer* r = w.get();
        if (!r || !r->isActiveAndEnabled()) continue;
        GameObject& go = r->gameObject();
        // Indexed, with the size read afresh each time, since a hook may add or remove components
        // and invalidate iterators. Every active component of the object is told, not just the
        // renderer.
        for (size_t i = 0; i < go.components().size(); ++i) {
            Component* c = go.components()[i].get();
            if (c->isActiveAndEnabled()) c->OnBecameVisible();
        }
    }
}

void RenderSystem::UseTexture(SDL_Texture* texture) {
    if (texture != meshTexture_) {
        // Triangles already gathered belong to the old texture, so they must go out before it is
        // replaced. A null texture stands for plain coloured triangles.
        Flush();
        meshTexture_ = texture;
    }
}

void RenderSystem::Flush() {
    // An empty mesh costs no draw call, so callers can flush freely.
    if (!mesh_.indices.empty()) {
        window_->DrawMesh(mesh_, meshTexture_);
        ++stats_.drawCalls;
        stats_.triangles += static_cast<int>(mesh_.triangleCount());
    }
    mesh_.Clear();
}

void RenderSystem::DrawCamera(const Camera& cam, bool isMain) {
    const Rect pr = cam.pixelRect();
    // Camera rectangles measure y from the bottom and the window from the top: at a window height
    // of 720, a rectangle at y = 100 that is 200 high has its top at 420.
    const float top = static_cast<float>(Display::height) - pr.y - pr.height;
    const SDL_Rect area{static_cast<int>(std::lround(pr.x)), static_cast<int>(std::lround(top)),
                        static_cast<int>(std::lround(pr.width)), static_cast<int>(std::lround(pr.height))};
    window_->SetClip(&area);
    if (cam.clearFlags == CameraClear::SolidColor) window_->Fill({pr.x, top, pr.width, pr.height}, cam.backgroundColor);

    const Transform::Affine toPixels = cam.WorldToPixels();
    const float ppu = cam.pixelsPerUnit();
    mesh_.Clear();
    meshTexture_ = nullptr;
    // -1 means the camera's whole area, which is the clip just set, so unclipped commands cause no
    // change.
    int clip = -1;
    for (uint32_t index : list_.sorted()) {
        const DrawList::Command& c = list_.commands()[index];
        // Commands with a negative layer belong to no layer and appear in the main camera only.
        const bool seen = c.layer < 0 ? isMain : (cam.cullingMask >> c.layer) & 1u;
        if (!seen) continue;
        if (c.clip != clip) {
            // The gathered triangles must be drawn under the old clip before the new one is set.
            Flush();
            clip = c.clip;
            const SDL_Rect r = clip < 0 ? area : PixelClip(toPixels, list_.clips()[clip], area);
            window_->SetClip(&r);
        }
        switch (c.kind) {
            case DrawList::Command::Kind::Shape:
                UseTexture(nullptr);
                tess_.AddShape(*c.shape, toPixels * c.toWorld, c.tint, mesh_);
                break;
            case DrawList::Command::Kind::Stroke: {
                UseTexture(nullptr);
                const auto pts = list_.Points(c);
                const auto widths = list_.Widths(c);
                strokePoints_.clear();
                strokeWidths_.clear();
                for (size_t i = 0; i < pts.size(); ++i) {
                    strokePoints_.push_back(toPixels.Apply(pts[i]));
                    // World widths scale with the zoom: 0.1 at 100 pixels per unit is 10 pixels.
                    // Widths given in pixels stay the same at any zoom.
                    strokeWidths_.push_back(c.pixelWidths ? widths[i] : widths[i] * ppu);
                }
                tess_.AddStroke(strokePoints_, strokeWidths_, list_.Colours(c), c.closed, mesh_);
                break;
            }
            case DrawList::Command::Kind::Texture: {
                SDL_Texture* t = window_->Upload(*c.texture);
                // Leaves only the switch: this command is skipped and the rest still draw.
                if (!t) break;
                UseTexture(t);
                const Transform::Affine m = toPixels * c.toWorld;
                const Rect q = list_.QuadOf(c).rect, uv = list_.QuadOf(c).uv;
                const Vector2 corners[4] = {m.Apply({q.x, q.y}), m.Apply({q.x + q.width, q.y}),
                                            m.Apply({q.x + q.width, q.y + q.height}), m.Apply({q.x, q.y + q.height})};
                // v runs downwards in the texture while y runs upwards in the quad, so the two
                // lower corners take the larger v.
                const Vector2 uvs[4] = {{uv.x, uv.y + uv.height}, {uv.x + uv.width, uv.y + uv.height},
                                        {uv.x + uv.width, uv.y}, {uv.x, uv.y}};
                tess_.AddQuad(corners, uvs, c.tint, mesh_);
                break;
            }
            case DrawList::Command::Kind::Text: DrawText(c, toPixels); break;
        }
        // Tested between commands, so one large command can overshoot the threshold but is never
        // split.
        if (mesh_.vertices.size() > kFlushVertices) Flush();
    }
    // The last triangles must go out while the camera's clip is still in force.
    Flush();
    window_->SetClip(nullptr);
}

void RenderSystem::DrawText(const DrawList::Command& c, const Transform::Affine& toPixels) {
    const Transform::Affine m = toPixels * c.toWorld;
    // The root of the determinant's size is the mean scale: 2 across and 8 up give 4. Rotation
    // does not affect it, and a mirrored transform still gives a positive value.
    const float scale = std::sqrt(std::fabs(m.a * m.d - m.b * m.c));  // pixels per text unit
    // Text squeezed to nothing is skipped, as is a NaN scale.
    if (!(scale > 0)) return;
    const DrawList::TextPart& text = list_.TextOf(c);
    const TextStyle& style = text.style;
    layout_.Build(list_.Text(c), style, style.wrap ? text.box.width : 0);
    const Vector2 topLeft = layout_.BlockTopLeft(text.box, style);
    const auto segments = layout_.segments();
    for (const TextLayout::Line& line : layout_.lines()) {
        const float dx = layout_.LineOffset(line, text.box, style);
        for (uint32_t i = line.firstSegment; i < line.firstSegment + line.segmentCount; ++i) {
            const TextLayout::Segment& s = segments[i];
            // Glyphs are made at a whole pixel size near the one they will have on screen, which
            // keeps them sharp. The clamp matches the one in FontLibrary::Open, so px is the size
            // really opened.
            const int px = std::clamp(static_cast<int>(std::lround(s.size * scale)), FontLibrary::kMinSize, FontLibrary::kMaxSize);
            const TextCache::Entry* e = window_->Text(style.face, px, layout_.Text(s));
            if (!e) continue;
            UseTexture(e->texture);
            // The texture at its own pixel size, scaled back to text units.
            const float unit = static_cast<float>(px) / s.size;
            const float w = static_cast<float>(e->width) / unit, h = static_cast<float>(e->height) / unit;
            // Segment offsets count down from the top of the block while y points up, hence the
            // subtraction.
            const float x = topLeft.x + dx + s.x, y = topLeft.y - s.y;
            const Vector2 corners[4] = {m.Apply({x, y - h}), m.Apply({x + w, y - h}), m.Apply({x + w, y}), m.Apply({x, y})};
            const Vector2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
            // The colour is applied here and is not part of the texture request, so the same text
            // in another colour can use the same texture.
            tess_.AddQuad(corners, uvs, Multiply(s.color, c.tint), mesh_);
        }
    }
}

bool RenderSystem::SaveScreenshot(const std::filesystem::path& path) {
    if (!window_) {
        Log::Error("No screenshot: the null back end draws nothing (" + path.string() + ")");
        return false;
    }
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
    if (!window_->ReadPixels(rgba, w, h)) return false;
    std::string png;
    // Captures nothing, so it converts to the plain function pointer stb expects; the string
    // arrives through context. It appends because the encoder may deliver its output in several
    // pieces.
    auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data), static_cast<size_t>(size));
    };
    // Four bytes a pixel and w * 4 bytes a row, with no padding between rows. Encoding into memory
    // first means that a failure here leaves an existing file untouched.
    if (!stbi_write_png_to_func(append, &png, w, h, 4, rgba.data(), w * 4)) {
        Log::Error("Cannot encode the screenshot " + path.string());
        return false;
    }
    std::error_code ec;
    // The error code is not examined: if the directory could not be made, the write below fails
    // and is logged.
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
    if (!Files::WriteAtomic(path, png)) {
        Log::Error("Cannot write the screenshot " + path.string());
        return false;
    }
    return true;
}

}  // namespace engine
