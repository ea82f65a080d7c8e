/*
 * Turns camera settings and the window size into the conversions between world, viewport and
 * screen points. pixelRect() is the root: aspect() comes from it, size() from the aspect and the
 * reference fit, and the point conversions from those two plus the transform's position. Nothing
 * is cached, so a change to Display, rect or the fit shows in the next call. Constructor and
 * destructor keep a shared list of cameras, which main() searches.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/render/Display.h"

namespace engine {
namespace {
// A function-local static is built on first use, so a camera constructed during static
// initialisation still finds a list.
std::vector<Camera*>& cameras() {
    static std::vector<Camera*> list;
    return list;
}
}  // namespace

Camera::Camera() { cameras().push_back(this); }
Camera::~Camera() { std::erase(cameras(), this); }

const std::vector<Camera*>& Camera::All() { return cameras(); }

Camera* Camera::main() {
    Camera* first = nullptr;
    for (Camera* c : cameras()) {
        if (!c->isActiveAndEnabled()) continue;
        if (c->gameObject().CompareTag("MainCamera")) return c;
        if (!first) first = c;
    }
    return first;
}

void Camera::FitReference(Vector2 reference, CanvasFit fit) {
    reference_ = reference;
    // A reference with a zero or negative side turns the fit off, because pixelRect() divides by
    // its height when letterboxing.
    fit_ = reference.x > 0 && reference.y > 0 ? fit : CanvasFit::None;
}

Rect Camera::pixelRect() const {
    // Sides are held to at least one pixel here and on the next line, so a minimised window of
    // height 0 cannot make aspect() divide by zero.
    const float w = static_cast<float>(std::max(Display::width, 1)), h = static_cast<float>(std::max(Display::height, 1));
    Rect r{rect.x * w, rect.y * h, std::max(rect.width * w, 1.f), std::max(rect.height * h, 1.f)};
    if (fit_ == CanvasFit::Letterbox) {
        // For a 1080 x 1920 reference, want is 0.5625. A 1920 x 1080 window is wider than that, so
        // the width is cut to 607.5 and x moves to 656.25.
        const float want = reference_.x / reference_.y;
        if (r.width / r.height > want) {
            const float cut = r.height * want;
            r.x += (r.width - cut) * 0.5f;
            r.width = cut;
        } else {
            const float cut = r.width / want;
            r.y += (r.height - cut) * 0.5f;
            r.height = cut;
        }
    }
    return r;
}

float Camera::aspect() const {
    const Rect r = pixelRect();
    return r.width / r.height;
}

float Camera::size() const {
    if (fit_ == CanvasFit::None) return std::max(orthographicSize, 1e-4f);
    // The larger half height wins, so both reference sides fit. With 1080 x 1920, an aspect of 0.5
    // gives max(960, 1080) = 1080, and an aspect of 1 gives max(960, 540) = 960.
    return std::max(reference_.y * 0.5f, reference_.x * 0.5f / aspect());
}

float Camera::pixelsPerUnit() const { return pixelRect().height / (2.f * size()); }

Rect Camera::viewRect() const {
    const Vector3 c = transform().position();
    const float hh = size(), hw = hh * aspect();
    return {c.x - hw, c.y - hh, 2 * hw, 2 * hh};
}

Vector3 Camera::WorldToViewportPoint(Vector3 w) const {
    const Vector3 c = transform().position();
    const float hh = size(), hw = hh * aspect();
    return {(w.x - c.x) / (2 * hw) + 0.5f, (w.y - c.y) / (2 * hh) + 0.5f, w.z - c.z};
}

Vector3 Camera::ViewportToWorldPoint(Vector3 v) const {
    const Vector3 c = transform().position();
    const float hh = size(), hw = hh * aspect();
    return {c.x + (v.x - 0.5f) * 2 * hw, c.y + (v.y - 0.5f) * 2 * hh, c.z + v.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 s) const {
    const Rect r = pixelRect();
    return {(s.x - r.x) / r.width, (s.y - r.y) / r.height, s.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect r = pixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

Vector3 Camera::WorldToScreenPoint(Vector3 w) const { return ViewportToScreenPoint(WorldToViewportPoint(w)); }
Vector3 Camera::ScreenToWorldPoint(Vector3 s) const { return ViewportToWorldPoint(ScreenToViewportPoint(s)); }

Transform::Affine Camera::WorldToPixels() const {
    const Rect r = pixelRect();
    const Vector3 c = transform().position();
    const float ppu = pixelsPerUnit();
    // The pixel rect has its origin at the bottom, so its centre is flipped by the window height;
    // the -ppu scale flips world y to match.
    const float cx = r.x + r.width * 0.5f, cy = static_cast<float>(Display::height) - (r.y + r.height * 0.5f);
    return {ppu, 0, 0, -ppu, cx - c.x * ppu, cy + c.y * ppu};
}

}  // namespace engine
