// korvane-skeleton-sheet: contact sheets of the figures, to look at them without the game.
//   korvane-skeleton-sheet DATA_DIR OUT_DIR [FIGURE [ZOOM [PART]]]
// writes OUT_DIR/skins.png (every figure in every skin, and the weapons) and
// OUT_DIR/moves-FIGURE.png (every animation of the figure at its start, middle and end; FIGURE is
// hero, enemy, boss or hostage, hero by default; ZOOM enlarges everything, 1 by default;
// PART keeps the animations whose names hold it). Shapes are filled with a small anti-aliased
// scanline rasteriser; it is a preview, not the game's renderer.
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#include <stb/stb_easy_font.h>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonDataCache.h"
#include "engine/core/Engine.h"

using namespace engine;
using Affine = Transform::Affine;

namespace {

// An opaque picture in float colours, stored row by row with y down. Shapes, strokes and text all
// end up in Fill, which works out how much of each pixel is covered and mixes the paint in by that
// share.
class Canvas {
public:
    Canvas(int w, int h, Color bg) : w_(w), h_(h), px_(static_cast<size_t>(w * h), bg) {}
    int width() const { return w_; }
    int height() const { return h_; }

    // Fills a polygon given in pixels (y down), colour chosen per pixel centre.
    template <class Paint>
    void Fill(const std::vector<Vector2>& pts, Paint paint) {
        if (pts.size() < 3) return;
        float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
        for (Vector2 p : pts) {
            minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
        }
        // Clipping the bounding box to the picture here is what keeps the unchecked index in Blend
        // within the pixels.
        int x0 = std::max(0, static_cast<int>(std::floor(minX))), x1 = std::min(w_ - 1, static_cast<int>(std::ceil(maxX)));
        int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxY)));
        if (x0 > x1 || y0 > y1) return;
        const int bw = x1 - x0 + 1;
        // Coverage of one pixel row, indexed from x0 and cleared for each row.
        std::vector<float> cover(static_cast<size_t>(bw), 0);
        std::vector<float> xs;
        constexpr int kSub = 4;
        for (int y = y0; y <= y1; ++y) {
            std::fill(cover.begin(), cover.end(), 0.f);
            for (int s = 0; s < kSub; ++s) {
                // Four sample lines per row, at 0.125, 0.375, 0.625 and 0.875 of its height.
                // Vertical coverage is sampled, while horizontal coverage along each line is
                // computed exactly.
                float sy = static_cast<float>(y) + (static_cast<float>(s) + 0.5f) / kSub;
                xs.clear();
                for (size_t i = 0; i < pts.size(); ++i) {
                    Vector2 a = pts[i], b = pts[(i + 1) % pts.size()];
                    // An edge counts only when its ends lie on different sides of the line, with
                    // an end on the line counted as above it. A vertex where the outline passes
                    // through is thus counted once, and horizontal edges never reach the division
                    // below.
                    if ((a.y <= sy) == (b.y <= sy)) continue;
                    xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
                }
                std::sort(xs.begin(), xs.end());
                // Sorted crossings pair up as entry and exit, which is the even-odd rule: an area
                // the outline encloses twice stays empty.
                for (size_t i = 0; i + 1 < xs.size(); i += 2) {
                    float l = std::max(xs[i], static_cast<float>(x0)), r = std::min(xs[i + 1], static_cast<float>(x1 + 1));
                    for (int x = static_cast<int>(std::floor(l)); x < r && x <= x1; ++x) {
                        // A span from 2.25 to 4.5 covers 0.75 of pixel 2, all of pixel 3 and half
                        // of pixel 4. With four lines, this one adds 0.1875, 0.25 and 0.125 to
                        // them.
                        float overlap = std::min(r, static_cast<float>(x + 1)) - std::max(l, static_cast<float>(x));
                        if (overlap > 0) cover[static_cast<size_t>(x - x0)] += overlap / kSub;
                    }
                }
            }
            for (int x = x0; x <= x1; ++x) {
                // Rounding can lift the sum of the four lines slightly above 1.
                float c = std::min(1.f, cover[static_cast<size_t>(x - x0)]);
                if (c <= 0) continue;
                Color src = paint(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
                Blend(x, y, src, c * src.a);
            }
        }
    }

    // Mixes the colour in by `a`, which already includes the paint's own alpha, and keeps the
    // pixel opaque. The position is not checked, so callers clip first.
    void Blend(int x, int y, Color c, float a) {
        Color& d = px_[static_cast<size_t>(y * w_ + x)];
        d = {d.r + (c.r - d.r) * a, d.g + (c.g - d.g) * a, d.b + (c.b - d.b) * a, 1};
    }

    void Text(float x, float y, const std::string& text, Color c, float scale = 1) {
        // Static because of its size; each call overwrites the quads of the one before.
        static char buffer[99999];
        int quads = stb_easy_font_print(0, 0, const_cast<char*>(text.c_str()), nullptr, buffer, sizeof buffer);
        const float* v = reinterpret_cast<const float*>(buffer);
        for (int q = 0; q < quads; ++q) {
            std::vector<Vector2> pts;
            for (int k = 0; k < 4; ++k) {
                // A vertex takes 16 bytes, the size of four floats: x, y, z and a packed colour.
                // Only x and y are used, as the colour comes from the caller.
                const float* p = v + (q * 4 + k) * 4;
                pts.push_back({x + p[0] * scale, y + p[1] * scale});
            }
            Fill(pts, [c](float, float) { return c; });
        }
    }

    bool Save(const std::filesystem::path& path) const {
        std::vector<unsigned char> bytes(static_cast<size_t>(w_ * h_ * 3));
        for (size_t i = 0; i < px_.size(); ++i) {
            // Clamps before scaling so that the byte cannot wrap. Alpha is dropped, and the row
            // stride is therefore three bytes per pixel.
            bytes[i * 3] = static_cast<unsigned char>(std::lround(Mathf::Clamp01(px_[i].r) * 255));
            bytes[i * 3 + 1] = static_cast<unsigned char>(std::lround(Mathf::Clamp01(px_[i].g) * 255));
            bytes[i * 3 + 2] = static_cast<unsigned char>(std::lround(Mathf::Clamp01(px_[i].b) * 255));
        }
        return stbi_write_png(path.string().c_str(), w_, h_, 3, bytes.data(), w_ * 3) != 0;
    }

private:
    int w_, h_;
    std::vector<Color> px_;
};

// Points around an ellipse. The first is not repeated at the end, since Fill and closed strokes
// join the last point to the first.
std::vector<Vector2> Ring(Vector2 c, Vector2 radii, int n = 28) {
    std::vector<Vector2> pts;
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        pts.push_back({c.x + radii.x * std::cos(a), c.y + radii.y * std::sin(a)});
    }
    return pts;
}

// The outline of a shape in its own space (polylines have none: they are strokes).
std::vector<Vector2> Outline(const VectorShape& s) {
    switch (s.kind) {
        case ShapeKind::Polygon: return s.points;
        case ShapeKind::Circle: return Ring(s.center, {s.radius, s.radius});
        case ShapeKind::Ellipse: return Ring(s.center, s.size * 0.5f);
        case ShapeKind::RoundedRect: {
            // A radius above half the shorter side would make the corners overlap: a 10 by 4
            // rectangle with radius 5 gets 2.
            float r = std::min({s.cornerRadius, s.size.x / 2, s.size.y / 2});
            Vector2 h = s.size * 0.5f;
            std::vector<Vector2> pts;
            const Vector2 corners[4] = {{h.x - r, h.y - r}, {-h.x + r, h.y - r}, {-h.x + r, -h.y + r}, {h.x - r, -h.y + r}};
            // The corner centres are listed in the order of the angles, so each quarter arc of
            // seven points, 15 degrees apart, ends where a straight side begins. Joining the arcs
            // forms the sides.
            for (int c = 0; c < 4; ++c)
                for (int i = 0; i <= 6; ++i) {
                    float a = (static_cast<float>(c) * 90 + static_cast<float>(i) * 15) * kDeg2Rad;
                    pts.push_back(s.center + corners[c] + Vector2{std::cos(a), std::sin(a)} * r);
                }
            return pts;
        }
        case ShapeKind::Capsule: {
            Vector2 a = s.points[0], b = s.points[1];
            Vector2 d = (b - a).normalized();
            // With both ends in one place there is no direction; any direction then gives a full
            // circle.
            if (d.sqrMagnitude() == 0) d = {1, 0};
            float base = std::atan2(d.y, d.x);
            std::vector<Vector2> pts;
            // Half a circle around b, from 90 degrees before the axis to 90 after it, and then the
            // other half around a. The jumps between them form the two long sides.
            for (int i = 0; i <= 12; ++i) {
                float t = base - kPi / 2 + kPi * static_cast<float>(i) / 12;
                pts.push_back(b + Vector2{std::cos(t), std::sin(t)} * s.radius);
            }
            for (int i = 0; i <= 12; ++i) {
                float t = base + kPi / 2 + kPi * static_cast<float>(i) / 12;
                pts.push_back(a + Vector2{std::cos(t), std::sin(t)} * s.radius);
            }
            return pts;
        }
        case ShapeKind::Polyline: return {};
    }
    return {};
}

// Multiplies alpha as well, so a translucent tint fades the shape.
Color Mul(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// Draws figures into a canvas: world units to pixels with `scale`, the world origin at `origin`.
class Rasterizer : public ShapeSink {
public:
    Rasterizer(Canvas& canvas, Vector2 origin, float scale) : canvas_(canvas), origin_(origin), scale_(scale) {}

    void DrawShape(const VectorShape& s, const Affine& toWorld, Color tint, int) override {
        auto toPixel = [&](Vector2 p) {
            // World y points up and canvas y points down, hence the minus sign.
            Vector2 w = toWorld.Apply(p);
            return Vector2{origin_.x + w.x * scale_, origin_.y - w.y * scale_};
        };
        // The square root of the determinant is the average scale of the transform, which gives
        // one line width even when x and y are scaled differently. A mirrored shape has a negative
        // determinant, hence fabs. A determinant of -4 at 50 pixels per unit gives 100.
        float unit = std::sqrt(std::fabs(toWorld.a * toWorld.d - toWorld.b * toWorld.c)) * scale_;  // shape units to pixels
        Color fill = Mul(s.color, tint), to = Mul(s.gradientTo, tint);
        if (s.kind == ShapeKind::Polyline) {
            Stroke(s.points, false, s.lineWidth * unit, fill, toPixel);
        } else {
            // The outline is kept in shape space beside its pixel version, because the gradient
            // range and the outline stroke both start from it.
            std::vector<Vector2> local = Outline(s);
            std::vector<Vector2> px;
            for (Vector2 p : local) px.push_back(toPixel(p));
            if (s.gradient) {
                // Gradient position of a pixel: back to shape space, along the gradient's direction.
                Affine pixelToShape = (Affine{scale_, 0, 0, -scale_, origin_.x, origin_.y} * toWorld).Inverse();
                Vector2 dir{std::cos(s.gradientAngle * kDeg2Rad), std::sin(s.gradientAngle * kDeg2Rad)};
                // The extent of the outline along the gradient direction sets where the two
                // colours lie.
                float lo = 1e9f, hi = -1e9f;
                for (Vector2 p : local) {
                    float t = Vector2::Dot(p, dir);
                    lo = std::min(lo, t), hi = std::max(hi, t);
                }
                canvas_.Fill(px, [&](float x, float y) {
                    // Runs from 0 at the low end to 1 at the high end. For a shape spanning x from
                    // -2 to 2 with angle 0, a pixel at x = 1 gets 0.75. A shape with no extent
                    // takes the first colour.
                    float t = hi > lo ? (Vector2::Dot(pixelToShape.Apply({x, y}), dir) - lo) / (hi - lo) : 0;
                    return Color::Lerp(fill, to, t);
                });
            } else {
                canvas_.Fill(px, [fill](float, float) { return fill; });
            }
            // Drawn after the fill and centred on the edge, so half of its width covers the fill.
            if (s.outlineWidth > 0) Stroke(local, true, s.outlineWidth * unit, Mul(s.outline, tint), toPixel);
        }
    }

private:
    // Draws each segment as a rectangle and puts a disc on every point, which rounds the joins and
    // the ends.
    template <class ToPixel>
    void Stroke(const std::vector<Vector2>& local, bool closed, float width, Color c, ToPixel toPixel) {
        std::vector<Vector2> px;
        for (Vector2 p : local) px.push_back(toPixel(p));
        auto paint = [c](float, float) { return c; };
        // Keeps a stroke at least 0.7 pixels wide, so thin lines remain visible when a figure is
        // drawn small.
        float r = std::max(width / 2, 0.35f);
        size_t n = px.size();
        // A closed line has as many segments as points, and an open one has one fewer. Adding to i
        // rather than subtracting from n keeps an empty list from wrapping around.
        for (size_t i = 0; i + (closed ? 0 : 1) < n; ++i) {
            Vector2 a = px[i], b = px[(i + 1) % n];
            Vector2 d = b - a;
            float len = d.magnitude();
            // Avoids dividing by a length of zero; the discs below still leave a dot.
            if (len < 1e-4f) continue;
            Vector2 nrm{-d.y / len * r, d.x / len * r};
            canvas_.Fill({a + nrm, b + nrm, b - nrm, a - nrm}, paint);
        }
        for (Vector2 p : px) canvas_.Fill(Ring(p, {r, r}, 10), paint);
    }

    Canvas& canvas_;
    Vector2 origin_;
    float scale_;
};

const Color kBackground = Color::Hex(0xdfe6ee);
const Color kLabel = Color::Hex(0x2a2f3a);
// Set once in main, from 1 to 8, before anything is drawn. Cells, figures and label text all scale
// with it.
int gZoom = 1;

struct Figure {
    std::string name;
    std::shared_ptr<const SkeletonData> data;
};

// A figure posed at `time` of `animation` in `skin`, holding `weapon` when given.
void DrawFigure(Canvas& canvas, const Figure& f, const std::string& skin, const std::string& animation, float time, Vector2 feet,
                float scale, const Attachment* weapon = nullptr) {
    // A throwaway object for a single drawing: each call starts a fresh animation state, so the
    // time passed to Update is the position in the animation. With no animation name the figure
    // keeps its setup pose.
    GameObject* go = CreateGameObject("figure");
    auto* fig = go->AddComponent<SkeletonAnimation>(f.data);
    fig->skeleton().SetSkin(skin);
    fig->skeleton().SetSlotsToSetupPose();
    if (!animation.empty()) {
        fig->state().SetAnimation(0, animation, true);
        fig->state().Update(time);
    }
    fig->UpdatePose();
    // The weapon goes in after the pose has been applied. A figure drawn with one must have both
    // slots.
    if (weapon) {
        fig->skeleton().FindSlot("gun")->SetAttachment(weapon);
        fig->skeleton().FindSlot("gun2")->SetAttachment(weapon);
    }
    Rasterizer r(canvas, feet, scale);
    fig->Draw(r, 0);
    Destroy(go);
}

int SkinsSheet(std::vector<Figure> figures, const AttachmentSet* weapons, const std::filesystem::path& out, const std::string& only) {
    // The list is taken by value because it is cut down here.
    if (gZoom > 1) std::erase_if(figures, [&](const Figure& f) { return f.name != only; });  // a close look at one figure
    const int cellW = 150 * gZoom, cellH = 230 * gZoom, cols = gZoom > 1 ? 6 : 12;
    int rows = 0;
    // The default skin is not drawn, so this rounds (skins - 1) / cols up. With 12 columns, 13
    // skins need one row and 14 need two.
    for (const Figure& f : figures) rows += (static_cast<int>(f.data->skins.size()) - 2) / cols + 1;
    // Ten weapons to a row, rounded up: 11 weapons need two rows. Without a weapon set there are
    // none.
    int weaponRows = weapons ? (static_cast<int>(weapons->attachments.size()) + 9) / 10 : 0;
    Canvas canvas(cols * cellW, rows * cellH + weaponRows * 90 * gZoom + 10, kBackground);
    int row = 0;
    for (const Figure& f : figures) {
        int col = 0;
        for (const Skin& skin : f.data->skins) {
            if (skin.name == SkeletonData::kDefaultSkin) continue;
            // Wraps before drawing the next skin, not after filling a row, so a row that is
            // exactly full adds no empty one. This keeps `row` in step with the count above.
            if (col == cols) col = 0, ++row;
            float x = static_cast<float>(col * cellW), y = static_cast<float>(row * cellH);
            // Pixels per unit so that figures of different sizes fill their cells alike, judged by
            // the height of the second bone. At 1.76 the divisor is 2 and the scale 50; the lower
            // limit of 1 stops small figures from being enlarged beyond 100 per unit, before zoom.
            float fit = 100.f * static_cast<float>(gZoom) / std::max(1.f, f.data->bones[1].y / 0.88f);
            DrawFigure(canvas, f, skin.name, "idle", 0, {x + cellW * 0.45f, y + cellH - 24.f * gZoom}, fit);
            canvas.Text(x + 6, y + cellH - 18.f * gZoom, f.name + " " + skin.name, kLabel, 1.5f * gZoom);
            Engine::Get().Frame(0);
            ++col;
        }
        ++row;
    }
    if (weapons) {
        int i = 0;
        for (const auto& [name, a] : weapons->attachments) {
            float z = static_cast<float>(gZoom);
            // Weapon rows start right below the last row of figures.
            float x = static_cast<float>((i % 10) * 180) * z, y = static_cast<float>(rows * cellH) + static_cast<float>((i / 10) * 90) * z;
            Rasterizer r(canvas, {x + 60 * z, y + 45 * z}, 200 * z);
            // Weapon shapes are drawn directly, without a skeleton, and the white tint leaves
            // their colours unchanged.
            for (const VectorShape& s : a.shapes) r.DrawShape(s, Affine{}, Color::White(), 0);
            canvas.Text(x + 10, y + 70 * z, name, kLabel, 1.5f * z);
            ++i;
        }
    }
    return canvas.Save(out) ? 0 : 1;
}

// Four animations to a row, each a block of three poses side by side over one label.
int MovesSheet(const Figure& f, const std::filesystem::path& out, const std::string& part) {
    const int cellW = 130 * gZoom, cellH = 170 * gZoom, perMove = 3, cols = 4;
    std::vector<Animation> anims;
    // An empty `part` is found in every name and so keeps all animations.
    for (const Animation& a : f.data->animations)
        if (a.name.find(part) != std::string::npos) anims.push_back(a);
    int rows = (static_cast<int>(anims.size()) + cols - 1) / cols;
    Canvas canvas(cols * (perMove * cellW + 20), rows * (cellH + 20), kBackground);
    std::string skin = f.data->setupSkin;
    for (size_t i = 0; i < anims.size(); ++i) {
        const Animation& a = anims[i];
        // Blocks are three cells wide with a gap of 20 pixels. At zoom 1 the sixth animation (i =
        // 5) is in column 1 of row 1, at x 410 and y 190.
        float x0 = static_cast<float>((static_cast<int>(i) % cols) * (perMove * cellW + 20));
        float y0 = static_cast<float>((static_cast<int>(i) / cols) * (cellH + 20));
        for (int k = 0; k < perMove; ++k) {
            float t = a.duration * static_cast<float>(k) / static_cast<float>(perMove - 1);
            // DrawFigure plays the animation looped, so sampling at the full duration would show
            // the start again. The last pose is taken a millisecond earlier, but not before 0.
            if (k == perMove - 1) t = std::max(0.f, a.duration - 0.001f);
            float x = x0 + static_cast<float>(k * cellW);
            // Floor line.
            float floor = y0 + static_cast<float>(cellH - 18 * gZoom);
            // One pixel thick and drawn first, so the feet appear in front of it.
            canvas.Fill({{x + 5, floor}, {x + cellW - 5, floor}, {x + cellW - 5, floor + 1}, {x + 5, floor + 1}},
                        [](float, float) { return Color::Hex(0x9aa4b2); });
            DrawFigure(canvas, f, skin, a.name, t, {x + cellW * 0.5f, floor}, 70.f * static_cast<float>(gZoom) / std::max(1.f, f.data->bones[1].y / 0.88f));
            Engine::Get().Frame(0);
        }
        canvas.Text(x0 + 6, y0 + static_cast<float>(cellH - 12 * gZoom), a.name, kLabel, 1.4f * static_cast<float>(gZoom));
    }
    return canvas.Save(out) ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: korvane-skeleton-sheet DATA_DIR OUT_DIR [FIGURE]\n");
        return 2;
    }
    std::filesystem::path data = argv[1], out = argv[2];
    std::string movesOf = argc > 3 ? argv[3] : "hero";
    // Text that is not a number reads as 0 and becomes 1; larger values stop at 8.
    gZoom = argc > 4 ? std::clamp(std::atoi(argv[4]), 1, 8) : 1;
    Engine engine;
    std::vector<Figure> figures;
    for (const char* name : {"hero", "enemy", "boss", "hostage"}) {
        auto d = SkeletonDataCache::Get(data / "skeletons" / (std::string(name) + ".json"));
        // A single figure that fails to load ends the run, even one not asked for, so the sheets
        // can use each figure's data without checking it.
        if (!d) return 1;
        figures.push_back({name, d});
    }
    auto weapons = SkeletonDataCache::GetAttachments(data / "skeletons" / "weapons.json");
    // Comes before both sheets, because writing a PNG does not create its folder.
    std::filesystem::create_directories(out);
    int rc = SkinsSheet(figures, weapons.get(), out / "skins.png", movesOf);
    // A failed skins sheet does not stop this one; the exit code is 1 if either could not be
    // written. A name that matches no figure produces no moves sheet.
    for (const Figure& f : figures)
        if (f.name == movesOf) rc |= MovesSheet(f, out / ("moves-" + f.name + ".png"), argc > 5 ? argv[5] : "");
    return rc;
}
