// The program's icon for the desktop menu: a rounded dusk tile with the moon, a skyline and the aim's
// crosshair, written as PNGs at the sizes desktops look for and as an SVG, in the freedesktop hicolor
// layout. The PNGs are drawn by the game's own tessellator through SDL's software renderer, so the menu
// shows what the game draws; the SVG writes the same shapes as SVG elements.
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

// Our own static copy: the render library keeps its writer inside RenderSystem.
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "Art.h"
#include "engine/platform/Files.h"
#include "engine/render/Tessellator.h"

namespace art {
namespace {

// Turns one list of vector shapes into nine files: eight PNGs, one for each width below, and an
// SVG. For a PNG the shapes become triangles, SDL paints them into a surface in memory, and the
// pixels are converted and encoded before the file is written. For the SVG the same list becomes
// text, gradients gathered in one stream and elements in another. Both paths paint in list order,
// so a later shape covers an earlier one.
constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

Shapes AppIconShapes() {
    Shapes s;
    s.push_back(Ink(Grad(Box({0, 0}, {0.92f, 0.92f}, 0.2f, Hex(0xff9a4a)), Hex(0x1e2b5c)), kIconLine));
    s.push_back(Circle({0.2f, 0.22f}, 0.09f, Hex(0xfff1c4)));
    s.push_back(Circle({0.235f, 0.245f}, 0.07f, Alpha(Hex(0x35427a), 0.85f)));
    // Roofs against the sky, kept inside the tile's rounded bottom.
    s.push_back(Poly({{-0.42f, -0.3f}, {-0.42f, -0.12f}, {-0.3f, -0.12f}, {-0.3f, -0.2f}, {-0.18f, -0.2f},
                      {-0.18f, -0.05f}, {-0.06f, -0.05f}, {-0.06f, -0.18f}, {0.1f, -0.18f}, {0.1f, -0.1f},
                      {0.24f, -0.1f}, {0.24f, -0.22f}, {0.42f, -0.22f}, {0.42f, -0.3f}},
                     Hex(0x241a33)));
    // Spans y -0.43 to -0.29, so it overlaps the roofs' base at -0.3 by 0.01 and no sky shows
    // through a seam.
    s.push_back(Box({0, -0.36f}, {0.84f, 0.14f}, 0.1f, Hex(0x241a33)));
    Shapes aim = Icon("icon_crosshair");
    // Scaling works about the origin, so it comes before the move; the other way round the offset
    // would shrink too, from -0.04 to -0.0248.
    ScaleAll(aim, 0.62f);
    Move(aim, {-0.04f, 0.02f});
    Append(s, aim);
    return s;
}

// Transparent square PNG of `shapes` (unit box, y up) at `size` pixels.
bool WritePng(const Shapes& shapes, int size, const std::filesystem::path& path) {
    // RGBA32 means the bytes lie in the order R, G, B, A on any machine, which the loop over the
    // pixels below relies on.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, size, size, 32, SDL_PIXELFORMAT_RGBA32);
    if (!surface) return false;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
        SDL_FreeSurface(surface);
        return false;
    }
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    const float px = static_cast<float>(size);
    // Scales the unit box to the picture and flips y, since pixel rows run downwards: at size 16
    // the point (0.5, 0.5) lands on (16, 0), the top right corner.
    const engine::Transform::Affine toPixels{px, 0, 0, -px, px / 2, px / 2};
    engine::Tessellator tess;
    engine::Mesh mesh;
    std::vector<SDL_Vertex> vertices;
    for (const VectorShape& shape : shapes) {
        mesh.Clear();
        tess.AddShape(shape, toPixels, Color::White(), mesh);
        vertices.resize(mesh.vertices.size());
        for (size_t i = 0; i < mesh.vertices.size(); ++i) {
            const engine::Vertex& v = mesh.vertices[i];
            vertices[i] = {{v.position.x, v.position.y}, {v.color.r, v.color.g, v.color.b, v.color.a}, {0, 0}};
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), mesh.indices.data(),
                           static_cast<int>(mesh.indices.size()));
    }
    // SDL may still hold draw calls in a queue; presenting carries them out, so the surface is
    // complete before its pixels are read.
    SDL_RenderPresent(renderer);
    // Blending over a clear surface leaves colours multiplied by their coverage; PNG wants them straight.
    std::vector<uint8_t> rgba(static_cast<size_t>(size) * size * 4);
    SDL_LockSurface(surface);
    for (int y = 0; y < size; ++y) {
        // Rows of the surface are `pitch` bytes apart, which may include padding; the output rows
        // are packed at size * 4.
        const auto* row = static_cast<const uint8_t*>(surface->pixels) + static_cast<size_t>(y) * surface->pitch;
        for (int x = 0; x < size * 4; x += 4) {
            uint8_t* out = &rgba[(static_cast<size_t>(y) * size) * 4 + x];
            const int a = row[x + 3];
            // White at half coverage is stored as 128 with alpha 128, and 128 * 255 / 128 gives
            // back 255. Rounding in the blend can leave a channel just above its alpha, 129 over
            // 128 giving 256, hence the cap. Alpha 0 has no colour to recover and would divide by
            // zero.
            for (int c = 0; c < 3; ++c) out[c] = a ? static_cast<uint8_t>(std::min(255, row[x + c] * 255 / a)) : 0;
            out[3] = static_cast<uint8_t>(a);
        }
    }
    SDL_UnlockSurface(surface);
    // The renderer draws into the surface, so it is destroyed first.
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
    std::string png;
    auto append = [](void* to, void* data, int n) { static_cast<std::string*>(to)->append(static_cast<char*>(data), n); };
    if (!stbi_write_png_to_func(append, &png, size, size, 4, rgba.data(), size * 4)) return false;
    return engine::Files::WriteAtomic(path, png);
}

// Gives "#rrggbb" and drops alpha, which callers write as a separate opacity. Channels are
// clamped, so the text is always seven characters and fits `out` with its end mark: 0.5 becomes
// 127.5, rounds to 128 and prints as 80.
std::string Hex6(Color c) {
    char out[8];
    auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
    std::snprintf(out, sizeof out, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
    return out;
}

// Four decimals keep the file short: 0.12346 becomes 0.1235. At 512 pixels a step of 0.0001 is
// about a twentieth of a pixel.
float Num(float v) { return std::round(v * 10000) / 10000 + 0.f; }  // + 0: no "-0"

void Points(std::ostream& o, const std::vector<Vector2>& pts) {
    o << " points=\"";
    for (size_t i = 0; i < pts.size(); ++i) o << (i ? " " : "") << Num(pts[i].x) << "," << Num(pts[i].y);
    o << "\"";
}

// The shape's extent along `dir`, as the tessellator spreads a gradient over it.
std::pair<float, float> Extent(const VectorShape& s, Vector2 dir) {
    auto dot = [&](Vector2 p) { return p.x * dir.x + p.y * dir.y; };
    switch (s.kind) {
        case ShapeKind::Circle: return {dot(s.center) - s.radius, dot(s.center) + s.radius};
        case ShapeKind::Ellipse:
        case ShapeKind::RoundedRect: {
            // Half the extent along `dir`, which must have unit length. An ellipse reaches the
            // hypotenuse of its scaled half axes, a box the sum of them; rounded corners are not
            // deducted. The icon's tile at 90 degrees gives 0.46, so its gradient runs from -0.46
            // to 0.46.
            const float r = s.kind == ShapeKind::Ellipse
                                ? std::hypot(s.size.x / 2 * dir.x, s.size.y / 2 * dir.y)
                                : std::abs(s.size.x / 2 * dir.x) + std::abs(s.size.y / 2 * dir.y);
            return {dot(s.center) - r, dot(s.center) + r};
        }
        default: {
            // Without this an empty shape would read points[0]. Only the points count here, so the
            // thickness of a capsule or a line is left out.
            if (s.points.empty()) return {0, 0};
            float lo = dot(s.points[0]), hi = lo;
            for (Vector2 p : s.points) lo = std::min(lo, dot(p)), hi = std::max(hi, dot(p));
            return {lo, hi};
        }
    }
}

void Stroke(std::ostream& o, const std::string& paint, float opacity, float width) {
    o << " stroke=\"" << paint << "\" stroke-opacity=\"" << Num(opacity) << "\" stroke-width=\"" << Num(width)
      << "\" stroke-linejoin=\"round\"";
}

std::string Svg(const Shapes& shapes) {
    std::ostringstream defs, body;
    int gradients = 0;
    for (const VectorShape& s : shapes) {
        std::string fill = Hex6(s.color);
        if (s.gradient) {
            const float a = s.gradientAngle * engine::kDeg2Rad;
            const Vector2 dir{std::cos(a), std::sin(a)};
            const auto [lo, hi] = Extent(s, dir);
            const int id = gradients++;
            // User space units put the end points in the drawing's own coordinates. The axis runs
            // through the origin rather than the shape's centre, which changes nothing: a linear
            // gradient is constant across its axis, and lo and hi already hold the shape's
            // position.
            defs << "<linearGradient id=\"g" << id << "\" gradientUnits=\"userSpaceOnUse\" x1=\"" << Num(dir.x * lo)
                 << "\" y1=\"" << Num(dir.y * lo) << "\" x2=\"" << Num(dir.x * hi) << "\" y2=\"" << Num(dir.y * hi)
                 << "\"><stop offset=\"0\" stop-color=\"" << Hex6(s.color) << "\" stop-opacity=\"" << Num(s.color.a)
                 << "\"/><stop offset=\"1\" stop-color=\"" << Hex6(s.gradientTo) << "\" stop-opacity=\""
                 << Num(s.gradientTo.a) << "\"/></linearGradient>\n";
            fill = "url(#g" + std::to_string(id) + ")";
        }
        // Finishes the tag a case has opened, so it must come after the geometry. A gradient's
        // stops carry their own opacity; writing fill-opacity as well would apply it twice.
        auto filled = [&] {
            body << " fill=\"" << fill << "\"";
            if (!s.gradient) body << " fill-opacity=\"" << Num(s.color.a) << "\"";
            if (s.outlineWidth > 0) Stroke(body, Hex6(s.outline), s.outline.a, s.outlineWidth);
            body << "/>\n";
        };
        switch (s.kind) {
            case ShapeKind::Polygon:
                body << "<polygon";
                Points(body, s.points);
                filled();
                break;
            case ShapeKind::Circle:
                body << "<circle cx=\"" << Num(s.center.x) << "\" cy=\"" << Num(s.center.y) << "\" r=\"" << Num(s.radius) << "\"";
                filled();
                break;
            case ShapeKind::Ellipse:
                body << "<ellipse cx=\"" << Num(s.center.x) << "\" cy=\"" << Num(s.center.y) << "\" rx=\"" << Num(s.size.x / 2)
                     << "\" ry=\"" << Num(s.size.y / 2) << "\"";
                filled();
                break;
            case ShapeKind::RoundedRect:
                body << "<rect x=\"" << Num(s.center.x - s.size.x / 2) << "\" y=\"" << Num(s.center.y - s.size.y / 2)
                     << "\" width=\"" << Num(s.size.x) << "\" height=\"" << Num(s.size.y) << "\" rx=\"" << Num(s.cornerRadius)
                     << "\"";
                filled();
                break;
            case ShapeKind::Capsule:
            case ShapeKind::Polyline: {
                // Strokes: the outline is a wider stroke under the line.
                const bool capsule = s.kind == ShapeKind::Capsule;
                // A capsule is a line between its points with round caps, so its stroke is twice
                // the radius wide.
                const float width = capsule ? s.radius * 2 : s.lineWidth;
                auto line = [&](const std::string& paint, float opacity, float w) {
                    body << "<polyline";
                    Points(body, s.points);
                    body << " fill=\"none\" stroke-linecap=\"" << (capsule ? "round" : "butt") << "\"";
                    Stroke(body, paint, opacity, w);
                    body << "/>\n";
                };
                // Widening by the whole outline width leaves half of it showing on either side, as
                // on a stroked outline: a 0.07 line with a 0.045 outline gets a 0.115 stroke under
                // it, 0.0225 visible each side. It must be written first or it would hide the
                // line.
                if (s.outlineWidth > 0) line(Hex6(s.outline), s.outline.a, width + s.outlineWidth);
                line(fill, s.gradient ? 1.f : s.color.a, width);
                break;
            }
        }
    }
    // The art is y up; the viewBox is y down.
    std::ostringstream o;
    o << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"512\" height=\"512\" viewBox=\"-0.5 -0.5 1 1\">\n"
      << "<defs>\n" << defs.str() << "</defs>\n<g transform=\"scale(1,-1)\">\n" << body.str() << "</g>\n</svg>\n";
    return o.str();
}

}  // namespace

// Stops at the first file that fails; those already written stay in place. The directory calls put
// their errors in `ec` instead of throwing, and success is judged by the write that follows.
bool WriteAppIcons(const std::filesystem::path& dir) {
    const Shapes shapes = AppIconShapes();
    for (int size : kSizes) {
        const std::string box = std::to_string(size) + "x" + std::to_string(size);
        const std::filesystem::path path = dir / "hicolor" / box / "apps" / "korvane.png";
        std::error_code ec;
        std::filesystem::create_directories(path.parent_path(), ec);
        if (!WritePng(shapes, size, path)) {
            std::fprintf(stderr, "cannot write %s: %s\n", path.string().c_str(), SDL_GetError());
            return false;
        }
    }
    const std::filesystem::path svg = dir / "hicolor" / "scalable" / "apps" / "korvane.svg";
    std::error_code ec;
    std::filesystem::create_directories(svg.parent_path(), ec);
    if (!engine::Files::WriteAtomic(svg, Svg(shapes))) {
        std::fprintf(stderr, "cannot write %s\n", svg.string().c_str());
        return false;
    }
    return true;
}

}  // namespace art
