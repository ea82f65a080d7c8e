/*
 * Draws a level record as a flat picture with labels, so that a level can be read without playing
 * it. Draw measures the level, derives a Frame that ties world units to pixels, and paints from
 * back to front: grid, ground, the hero's route, markers, hazards, action points with their
 * enemies and hostages, then the legend and title. Painter takes world coordinates and passes
 * pixels on to Canvas, which blends each shape straight into one buffer, so the order of calls
 * decides what covers what. FrameOf rests on the same measurement as Draw, so its frame fits the
 * picture Draw makes from the same level and scale.
 */
#include "tools/levels/LevelPicture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#include <stb/stb_image_write.h>  // libstb-dev
#include <stb/stb_easy_font.h>

#include "game/levelflow/LevelFile.h"

namespace levelpicture {

using engine::Vector2;
using namespace colours;

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kShoulder = 1.3f;     // the figures aim from here above their feet
constexpr float kHeroReach = 9;       // how far a hero sweep is drawn, world units
constexpr float kEnemyReach = 5;
// In pixels, reckoned at 8 pixels per unit: ExtentOf limits the level to 16000 / 8 = 2000 units.
// The limit is on world width, so the picture's width still follows the scale.
constexpr float kMaxPictureWidth = 16000;

// Replaces the alpha, it doesn't multiply it.
Rgba WithAlpha(Rgba c, uint8_t a) { return {c.r, c.g, c.b, a}; }

Vector2 Add(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }

// Where a trigger area meets the ground: the hero's feet when he stands in it.
Vector2 Foot(Vector2 position, Vector2 size) { return {position.x, position.y - size.y / 2}; }

// Starts inside out, so the first Add sets all four sides. It means nothing before that; ExtentOf
// adds the start position first for every level.
struct Extent {
    float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
    void Add(Vector2 p, float margin = 0) {
        minX = std::min(minX, p.x - margin);
        maxX = std::max(maxX, p.x + margin);
        minY = std::min(minY, p.y - margin);
        maxY = std::max(maxY, p.y + margin);
    }
};

Extent ExtentOf(const LevelRecord& level) {
    Extent e;
    e.Add(level.startPosition.position);
    e.Add(level.endPosition.position, 2);
    e.Add(level.shopPosition.position, 2);
    for (const CheckpointRecord& c : level.checkpoints) e.Add(c.position, 1);
    // Enemies and hostages are stored as offsets from their trigger, but destinations are world
    // positions already. Draw reads them the same way, and the two must agree or figures fall
    // outside the picture.
    for (const ActionTriggerRecord& t : level.actionTriggers) {
        e.Add(t.position, 2);
        for (const EnemyRecord& en : t.enemies) e.Add(Add(t.position, en.position), 2.5f);
        for (const HostageRecord& h : t.hostages) e.Add(Add(t.position, h.position), 2);
        for (Vector2 d : t.destinationPositions) e.Add(d, 1);
    }
    if (level.boss) e.Add(level.boss->position, 2.5f);
    for (const TankRecord& t : level.tanks) e.Add(t.position, t.radius);
    for (const WeightRecord& w : level.weights) e.Add(Add(w.position, w.lockPosition), 1);
    // Geometry widens the picture but only its upper faces deepen it: ground boxes reach far down.
    for (const GeometryRecord& g : level.grounds) {
        if (g.shape == GeometryShape::Box) {
            e.minX = std::min(e.minX, g.position.x - g.size.x / 2);
            e.maxX = std::max(e.maxX, g.position.x + g.size.x / 2);
            e.maxY = std::max(e.maxY, g.position.y + g.size.y / 2 + 1);
        } else {
            for (Vector2 p : g.points) e.Add(Add(g.position, p));
        }
    }
    // A marker far out of the level must not make a picture nobody can open.
    e.maxX = std::min(e.maxX, e.minX + kMaxPictureWidth / 8);
    // Air above and below, added after everything has been measured; the width limit concerns x
    // only.
    e.minY -= 3;
    e.maxY += 3;
    return e;
}

// Gives the shape's corners in world space. Each point is turned about the shape's own origin and
// only then moved to its position; the other way round it would swing about the world's origin.
// With a rotation of 90 degrees, the corner (2, 1) becomes (-1, 2) from the position.
std::vector<Vector2> GeometryOutline(const GeometryRecord& g) {
    std::vector<Vector2> local;
    if (g.shape == GeometryShape::Box) {
        const float w = g.size.x / 2, h = g.size.y / 2;
        local = {{-w, -h}, {w, -h}, {w, h}, {-w, h}};
    } else {
        local = g.points;
    }
    const float a = g.rotation * kPi / 180, c = std::cos(a), s = std::sin(a);
    // Both new coordinates are computed before p is assigned, so the y term still sees the old x.
    for (Vector2& p : local) p = {g.position.x + p.x * c - p.y * s, g.position.y + p.x * s + p.y * c};
    return local;
}

// Lets the drawing code speak in world units. Positions and radii are scaled by the frame, but
// parameters ending in Px and text scales stay in pixels, so strokes and labels keep their size at
// any scale. It holds a reference to the canvas, which must outlive it.
class Painter {
public:
    Painter(Canvas& canvas, Frame frame) : c_(canvas), f_(frame) {}

    Vector2 P(Vector2 world) const { return f_.ToPixel(world); }
    float L(float units) const { return units * f_.pixelsPerUnit; }

    void Polygon(const std::vector<Vector2>& world, Rgba c) {
        std::vector<Vector2> px;
        px.reserve(world.size());
        for (Vector2 p : world) px.push_back(P(p));
        c_.FillPolygon(px, c);
    }
    void Box(Vector2 min, Vector2 max, Rgba c) { Polygon({min, {max.x, min.y}, max, {min.x, max.y}}, c); }
    void Line(Vector2 a, Vector2 b, float widthPx, Rgba c) { c_.Line(P(a), P(b), widthPx, c); }
    // Cuts the line into pieces of about half a unit and draws every second one: a length of 3
    // gives six pieces and three dashes. The minimum of one piece avoids a division by zero when
    // both ends coincide.
    void Dashed(Vector2 a, Vector2 b, float widthPx, Rgba c) {
        const float len = std::hypot(b.x - a.x, b.y - a.y);
        const int n = std::max(1, static_cast<int>(len / 0.5f));
        for (int i = 0; i < n; i += 2) {
            const float t0 = static_cast<float>(i) / static_cast<float>(n), t1 = static_cast<float>(i + 1) / static_cast<float>(n);
            Line({a.x + (b.x - a.x) * t0, a.y + (b.y - a.y) * t0}, {a.x + (b.x - a.x) * t1, a.y + (b.y - a.y) * t1},
                 widthPx, c);
        }
    }
    void Circle(Vector2 centre, float radius, Rgba c) { c_.Circle(P(centre), L(radius), c); }
    void Ring(Vector2 centre, float radius, float widthPx, Rgba c) { c_.Ring(P(centre), L(radius), widthPx, c); }
    void Text(Vector2 world, const std::string& text, Rgba c, int scale = 2) { c_.Text(P(world), text, c, scale); }

    // A standing figure from its feet: body and head.
    void Figure(Vector2 feet, Rgba c, float scale = 1) {
        // Measured upwards from the feet, so scaling never lifts the figure off the ground. At
        // scale 1 the head's top is at 1.77.
        Box({feet.x - 0.3f * scale, feet.y}, {feet.x + 0.3f * scale, feet.y + 1.35f * scale}, c);
        Circle({feet.x, feet.y + 1.55f * scale}, 0.22f * scale, c);
    }

    // An aim window's sweep from `origin`: a wedge from its first angle to its last, or a ray when the
    // aim holds still. Returns the angle it ends at (the next window may continue from it).
    float Sweep(Vector2 origin, const AimTime& a, float lastAngle, float reach, Rgba c) {
        // The speed is in degrees per unit of the window's time: from 0 at speed 60 over 1.5 the
        // sweep ends at 90, and a negative speed turns the other way. A window that ends before it
        // starts counts as having no duration.
        const float from = a.useLastAngle ? lastAngle : a.startAngle;
        const float to = from + a.aimSpeed * std::max(0.f, a.endTime - a.startTime);
        // Aims without a visible line are drawn at a third of the opacity and get a label below.
        const Rgba fill = a.drawAimLine ? c : WithAlpha(c, c.a / 3);
        auto at = [&](float deg) {
            const float r = deg * kPi / 180;
            return Vector2{origin.x + std::cos(r) * reach, origin.y + std::sin(r) * reach};
        };
        // Less than half a degree would make a fan too thin to see, so it becomes a ray.
        if (std::fabs(to - from) < 0.5f) {
            Line(origin, at(from), 2, fill);
        } else {
            std::vector<Vector2> fan{origin};
            // About one step for every 3 degrees, so 90 degrees take 30. At least 2 steps keep a
            // narrow fan a polygon with area; at most 240 bound the work for a very long sweep.
            const int steps = std::clamp(static_cast<int>(std::fabs(to - from) / 3), 2, 240);
            for (int i = 0; i <= steps; ++i)
                fan.push_back(at(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps)));
            Polygon(fan, WithAlpha(fill, fill.a / 2));
            Line(origin, at(from), 1.5f, fill);
            Line(origin, at(to), 1.5f, fill);
        }
        if (!a.drawAimLine) Text(Add(at(to), {0.2f, 0.3f}), "no line", fill, 1);
        // Not wrapped to 0..360, so a following window continues from exactly this value; sine and
        // cosine don't mind.
        return to;
    }

private:
    Canvas& c_;
    Frame f_;
};

const char* ActionName(ActionType t) {
    // Has no default, so a compiler can warn when an action type is added without a name. A value
    // outside the enum gives the empty string.
    switch (t) {
        case ActionType::None: return "stop";
        case ActionType::Move: return "move";
        case ActionType::Tracking: return "path";
        case ActionType::Force: return "jump";
        case ActionType::Reload: return "reload";
        case ActionType::ForceTime: return "jumps";
    }
    return "";
}

// Returns the first row below it.
float Legend(Canvas& canvas) {
    const struct {
        Rgba c;
        const char* name;
    } items[] = {{kGround, "ground"},       {kMetal, "metal"},      {kZone, "bullet stop"}, {kPath, "hero path"},
                 {kAction, "action"},       {kHeroSweep, "hero aim"}, {kEnemy, "enemy"},    {kEnemySweep, "enemy aim"},
                 {kBoss, "boss"},           {kHostage, "hostage"},  {kTank, "tank, blast"}, {kWeight, "weight, lock"},
                 {kBalloon, "balloon"},     {kCheckpoint, "checkpoint"}, {kShop, "shop"},   {kEnd, "end"}};
    float x = 8, y = 8;
    for (const auto& item : items) {
        // Room for the 12-pixel swatch with its gap, the name at double size, and the space before
        // the next entry. An entry that would cross the right edge starts a new row 18 pixels
        // lower.
        const float w = 16 + static_cast<float>(stb_easy_font_width(const_cast<char*>(item.name))) * 2 + 18;
        if (x + w > static_cast<float>(canvas.width())) x = 8, y += 18;
        // Painted opaque even where the map uses the colour translucently, so a swatch can look
        // stronger than the shape it explains.
        for (int dy = 0; dy < 12; ++dy)
            for (int dx = 0; dx < 12; ++dx)
                canvas.Blend(static_cast<int>(x) + dx, static_cast<int>(y) + dy, WithAlpha(item.c, 255));
        canvas.Text({x + 16, y}, item.name, kText, 2);
        x += w;
    }
    return y + 18;
}

}  // namespace

// --- Canvas -------------------------------------------------------------------------------------

Canvas::Canvas(int width, int height, Rgba fill) : w_(std::max(1, width)), h_(std::max(1, height)) {
    // Rows are stored one after another from the top, as SavePng needs them. Each side is at least
    // one pixel, so an empty level still gives a valid buffer.
    px_.assign(static_cast<size_t>(w_) * static_cast<size_t>(h_), fill);
}

// Outside the picture this returns a default Rgba instead of reading past the buffer.
Rgba Canvas::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return {};
    return px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
}

// The bounds test matters here because Text and the legend don't clip their own loops. Colours mix
// by alpha: 200 over 100 at alpha 51 gives (200 * 51 + 100 * 204) / 255 = 120. The pixel ends up
// opaque.
void Canvas::Blend(int x, int y, Rgba c) {
    if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
    Rgba& d = px_[static_cast<size_t>(y) * static_cast<size_t>(w_) + static_cast<size_t>(x)];
    const int a = c.a;
    auto mix = [a](uint8_t dst, uint8_t src) { return static_cast<uint8_t>((src * a + dst * (255 - a)) / 255); };
    d = {mix(d.r, c.r), mix(d.g, c.g), mix(d.b, c.b), 255};
}

// Even-odd scanlines through the pixel centres.
void Canvas::FillPolygon(const std::vector<Vector2>& pts, Rgba c) {
    // Fewer than three points enclose nothing.
    if (pts.size() < 3) return;
    float minY = pts[0].y, maxY = pts[0].y;
    for (Vector2 p : pts) minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    // Rows are cut to the canvas first, so a shape reaching far below the picture costs no extra
    // time.
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(h_ - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<float> xs;
    for (int y = y0; y <= y1; ++y) {
        const float sy = static_cast<float>(y) + 0.5f;
        xs.clear();
        // j trails i by one and starts at the last point, which closes the outline without
        // repeating the first point.
        for (size_t i = 0, j = pts.size() - 1; i < pts.size(); j = i++) {
            const Vector2 a = pts[i], b = pts[j];
            // One end counts as on the line and the other doesn't, so a corner lying exactly on a
            // scanline isn't counted twice where the outline passes through it. Horizontal edges
            // fail the test too, which keeps the divisor from being zero.
            if ((a.y <= sy) != (b.y <= sy)) xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
        }
        std::sort(xs.begin(), xs.end());
        // After sorting, the inside lies between crossings 0 and 1, then 2 and 3; the stretch
        // between 1 and 2 is a hole or a notch.
        for (size_t k = 0; k + 1 < xs.size(); k += 2) {
            // Fills the pixels whose centres lie in the span: from 2.3 to 5.6 these are 2 to 5,
            // with centres at 2.5 to 5.5.
            const int x0 = std::max(0, static_cast<int>(std::ceil(xs[k] - 0.5f)));
            const int x1 = std::min(w_ - 1, static_cast<int>(std::floor(xs[k + 1] - 0.5f)));
            for (int x = x0; x <= x1; ++x) Blend(x, y, c);
        }
    }
}

void Canvas::Line(Vector2 a, Vector2 b, float width, Rgba c) {
    const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
    // A line with almost no length has no direction to set the width against and would divide by
    // nearly zero, so it becomes a dot of the same width.
    if (len < 1e-3f) return Circle(a, width / 2, c);
    // Half the width, at right angles to the line. From (0, 0) to (10, 0) at width 4 this is (0,
    // 2), so the filled quad reaches 2 pixels to each side.
    const float nx = -dy / len * width / 2, ny = dx / len * width / 2;
    FillPolygon({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}}, c);
}

void Canvas::Circle(Vector2 o, float r, Rgba c) {
    const int x0 = static_cast<int>(std::floor(o.x - r)), x1 = static_cast<int>(std::ceil(o.x + r));
    const int y0 = static_cast<int>(std::floor(o.y - r)), y1 = static_cast<int>(std::ceil(o.y + r));
    // Only the part of the bounding square on the canvas is visited. Squared distances from the
    // pixel centres save a square root for each pixel.
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
            const float ex = static_cast<float>(x) + 0.5f - o.x, ey = static_cast<float>(y) + 0.5f - o.y;
            if (ex * ex + ey * ey <= r * r) Blend(x, y, c);
        }
}

void Canvas::Ring(Vector2 o, float r, float width, Rgba c) {
    // The radius runs along the middle of the stroke: 10 with a width of 2 covers 9 to 11. The
    // inner edge stops at zero because it is squared below: radius 1 with width 6 would give -2,
    // and its square would cut a hole into what should be a full disc.
    const float outer = r + width / 2, inner = std::max(0.f, r - width / 2);
    const int x0 = static_cast<int>(std::floor(o.x - outer)), x1 = static_cast<int>(std::ceil(o.x + outer));
    const int y0 = static_cast<int>(std::floor(o.y - outer)), y1 = static_cast<int>(std::ceil(o.y + outer));
    for (int y = std::max(0, y0); y <= std::min(h_ - 1, y1); ++y)
        for (int x = std::max(0, x0); x <= std::min(w_ - 1, x1); ++x) {
            const float ex = static_cast<float>(x) + 0.5f - o.x, ey = static_cast<float>(y) + 0.5f - o.y;
            const float d2 = ex * ex + ey * ey;
            if (d2 <= outer * outer && d2 >= inner * inner) Blend(x, y, c);
        }
}

void Canvas::Text(Vector2 at, const std::string& text, Rgba c, int scale) {
    // Shared by all calls to save allocating 64 KB each time, so text must not be drawn from two
    // threads at once. It holds 1024 quads of 64 bytes.
    static char buffer[64 * 1024];
    // The font call takes a writable char pointer, hence the copy; the cut at 200 characters keeps
    // long names from filling the buffer.
    std::string copy = text.substr(0, 200);
    const int quads = stb_easy_font_print(0, 0, copy.data(), nullptr, buffer, sizeof buffer);
    // Each quad is four vertices of x, y, z (floats) and a colour (4 bytes).
    for (int q = 0; q < quads; ++q) {
        // A vertex is 16 bytes, the width of four floats, so v[0] and v[1] are the first corner
        // and v[8] and v[9] the third, opposite one. Two corners are enough because the quads are
        // upright rectangles.
        const float* v = reinterpret_cast<const float*>(buffer + q * 64);
        const float qx0 = v[0], qy0 = v[1], qx1 = v[8], qy1 = v[9];
        for (int y = static_cast<int>(qy0 * static_cast<float>(scale)); y < static_cast<int>(qy1 * static_cast<float>(scale)); ++y)
            for (int x = static_cast<int>(qx0 * static_cast<float>(scale)); x < static_cast<int>(qx1 * static_cast<float>(scale)); ++x)
                Blend(static_cast<int>(at.x) + x, static_cast<int>(at.y) + y, c);
    }
}

bool Canvas::SavePng(const std::filesystem::path& file) const {
    std::vector<uint8_t> rgb;
    rgb.reserve(px_.size() * 3);
    // Alpha is left out, since blending has already worked it into the colours.
    for (const Rgba& p : px_) rgb.insert(rgb.end(), {p.r, p.g, p.b});
    return stbi_write_png(file.string().c_str(), w_, h_, 3, rgb.data(), w_ * 3) != 0;
}

// --- The level ----------------------------------------------------------------------------------

Frame FrameOf(const LevelRecord& level, float pixelsPerUnit) {
    // Draw takes its frame from here, so a margin changed here moves the picture's origin too; the
    // width and height in Draw have to be adjusted to match.
    const Extent e = ExtentOf(level);
    return {e.minX - 2, e.maxY + 3, pixelsPerUnit};  // room for the legend on top
}

Canvas Draw(const LevelRecord& level, float ppu) {
    const Extent e = ExtentOf(level);
    const Frame frame = FrameOf(level, ppu);
    // Two units on the right match the two FrameOf leaves on the left: a level 100 units wide at 8
    // pixels per unit gives 104 * 8 = 832 pixels.
    const int width = static_cast<int>((e.maxX + 2 - frame.minX) * ppu);
    const int height = static_cast<int>((frame.maxY - e.minY) * ppu);
    Canvas canvas(width, height, kSky);
    Painter p(canvas, frame);

    // A grid of 5 units with the x of every tenth line, for talking about places.
    for (float x = std::ceil(frame.minX / 5) * 5; x < e.maxX + 2; x += 5) {
        // Multiples of 5 are exact in a float at these sizes, so comparing the remainder with zero
        // works, for negative x as well.
        p.Line({x, e.minY}, {x, frame.maxY}, std::fmod(x, 10.f) == 0 ? 1.5f : 1, kGrid);
        if (std::fmod(x, 10.f) == 0) p.Text({x + 0.1f, e.minY + 0.8f}, std::to_string(static_cast<int>(x)), kGrid, 2);
    }

    for (const GeometryRecord& g : level.grounds) {
        const std::vector<Vector2> outline = GeometryOutline(g);
        // Any other tag is drawn as plain ground.
        const Rgba c = g.tag == "Metal" ? kMetal : g.tag == "DeactiveZone" ? kZone : kGround;
        // An edge is an open chain of segments and must not be closed or filled.
        if (g.shape == GeometryShape::Edge) {
            for (size_t i = 0; i + 1 < outline.size(); ++i) p.Line(outline[i], outline[i + 1], 3, c);
        } else {
            p.Polygon(outline, c);
        }
    }

    // The hero's run: from the start through every place he stops at, to the end.
    struct Stop {
        float x;
        Vector2 at;
    };
    std::vector<Stop> stops{{level.startPosition.position.x, level.startPosition.position}};
    for (const ActionTriggerRecord& t : level.actionTriggers) stops.push_back({t.position.x, Foot(t.position, t.size)});
    for (const CheckpointRecord& c : level.checkpoints) stops.push_back({c.position.x, Foot(c.position, c.size)});
    stops.push_back({level.shopPosition.position.x, Foot(level.shopPosition.position, level.shopPosition.size)});
    stops.push_back({level.endPosition.position.x, Foot(level.endPosition.position, level.endPosition.size)});
    // The route is taken to run from left to right. Stops with the same x stay in the order they
    // were added: start, actions, checkpoints, shop, end. An unstable sort could change the drawn
    // route between builds.
    std::stable_sort(stops.begin(), stops.end(), [](const Stop& a, const Stop& b) { return a.x < b.x; });
    // Lifted by 0.1 so the dashes stay visible above the ground's surface.
    for (size_t i = 0; i + 1 < stops.size(); ++i)
        p.Dashed({stops[i].at.x, stops[i].at.y + 0.1f}, {stops[i + 1].at.x, stops[i + 1].at.y + 0.1f}, 3, kPath);
    p.Polygon({Add(level.startPosition.position, {-0.4f, 0.2f}), Add(level.startPosition.position, {0.5f, 0.8f}),
               Add(level.startPosition.position, {-0.4f, 1.4f})},
              kPath);
    p.Text(Add(level.startPosition.position, {-0.5f, 2.4f}), "START", kPath);

    for (const CheckpointRecord& c : level.checkpoints) {
        const Vector2 f = Foot(c.position, c.size);
        p.Box({f.x - 0.6f, f.y}, {f.x + 0.6f, f.y + 2.2f}, WithAlpha(kCheckpoint, 200));
        // The pale figure shows where the hero comes back. The spawn point is an offset from the
        // checkpoint's position, not from its foot.
        p.Figure(Add(c.position, c.spawnPosition), WithAlpha(kPath, 90), 0.8f);
        p.Text({f.x - 0.6f, f.y + 3.2f}, c.name, kCheckpoint);
    }
    {
        const MarkerRecord& s = level.shopPosition;
        const Vector2 f = Foot(s.position, s.size);
        p.Box({f.x - 1.3f, f.y}, {f.x + 1.3f, f.y + 2.6f}, WithAlpha(kShop, 200));
        p.Circle(Add(s.position, s.cameraTarget), 0.25f, kShop);
        p.Text({f.x - 1.3f, f.y + 3.6f}, "SHOP", kShop);
        const Vector2 e2 = Foot(level.endPosition.position, level.endPosition.size);
        p.Line(e2, {e2.x, e2.y + 3}, 3, kEnd);
        p.Polygon({{e2.x, e2.y + 3}, {e2.x + 1.3f, e2.y + 2.5f}, {e2.x, e2.y + 2}}, kEnd);
        p.Text({e2.x - 0.3f, e2.y + 4}, "END", kEnd);
    }

    for (const TankRecord& t : level.tanks) {
        // The ring shows the tank's radius and the disc its own size.
        p.Ring(t.position, t.radius, 2, WithAlpha(kTank, 160));
        p.Circle(t.position, t.size, kTank);
    }
    for (const WeightRecord& w : level.weights) {
        // The lock is an offset from the weight. The weight's position is the middle of its lower
        // edge, so the line from the lock ends at position.y + size.y, the top.
        const Vector2 lock = Add(w.position, w.lockPosition);
        p.Line(lock, {w.position.x, w.position.y + w.size.y}, 2, kWeight);
        p.Box({w.position.x - w.size.x / 2, w.position.y}, {w.position.x + w.size.x / 2, w.position.y + w.size.y}, kWeight);
        p.Circle(lock, 0.2f, kTank);
    }

    // The caller works out the feet, because a trigger's enemies are stored as offsets while the
    // boss has a world position.
    auto enemy = [&](const EnemyRecord& en, Vector2 feet, bool boss) {
        if (en.balloon) {
            const Vector2 b = Add(feet, en.balloon->position);
            // The string starts at 1.75, just under the top of the head of a figure at scale 1.
            p.Line({feet.x, feet.y + 1.75f}, b, 1.5f, kWeight);
            p.Circle(b, en.balloon->radius, kBalloon);
        }
        p.Figure(feet, boss ? kBoss : kEnemy, boss ? 1.15f : 1);
        const Vector2 shoulder{feet.x, feet.y + kShoulder};
        // A flipped enemy faces left, so his first window may continue from 180. The angle then
        // passes through the ordinary windows and on into the boss windows; a window that doesn't
        // aim leaves it unchanged.
        float last = en.isFlip ? 180 : 0;
        for (const AimTime& a : en.aimTimes)
            if (a.doAim) last = p.Sweep(shoulder, a, last, kEnemyReach, kEnemySweep);
        for (const BossAimAndFireTime& s : en.bossAimAndFireTimes)
            for (const AimTime& a : s.aimTimes)
                if (a.doAim) last = p.Sweep(shoulder, a, last, kEnemyReach, kEnemySweep);
        std::string label = en.name;
        if (en.maxHealth > 1) label += " hp" + std::to_string(en.maxHealth);
        p.Text({feet.x - 0.6f, feet.y - 0.2f}, label, kText, 1);
    };

    int row = 0;  // action points close together keep their labels apart
    for (const ActionTriggerRecord& t : level.actionTriggers) {
        const Vector2 half{t.size.x / 2, t.size.y / 2};
        // Labels rise by 1.0, 1.7 and 2.4 units in turn, then start over.
        const float labelRise = 1.0f + 0.7f * static_cast<float>(row++ % 3);
        const Vector2 f = Foot(t.position, t.size);
        p.Box({t.position.x - half.x, t.position.y - half.y}, {t.position.x + half.x, t.position.y + half.y},
              WithAlpha(kAction, 50));
        std::string label = t.name + " " + ActionName(t.actionType);
        if (t.isBoss) label += " boss#" + std::to_string(t.bossTriggerIndex);
        if (t.delayDoAction) label += " delay";
        p.Text({t.position.x - half.x, t.position.y + half.y + labelRise}, label, kAction, 1);

        // Where the movement takes him.
        Vector2 from = f;
        // The destinations are joined in their stored order, each leg starting where the one
        // before it ended.
        for (Vector2 d : t.destinationPositions) {
            p.Line({from.x, from.y + 0.1f}, {d.x, d.y + 0.1f}, 3, kPath);
            from = d;
        }
        auto arrow = [&](Vector2 force) {
            const float len = std::hypot(force.x, force.y);
            if (len < 1e-3f) return;
            // Keeps the direction but shows at most 4 units: a force of (6, 8) has length 10, so k
            // is 0.4 and the arrow spans (2.4, 3.2). Weaker forces keep their own length, and the
            // test above stops a zero force from dividing by zero.
            const float k = std::min(4.f, len) / len;
            p.Line({f.x, f.y + 0.5f}, {f.x + force.x * k, f.y + 0.5f + force.y * k}, 3, kPath);
            p.Circle({f.x + force.x * k, f.y + 0.5f + force.y * k}, 0.18f, kPath);
        };
        if (t.actionType == ActionType::Force) arrow(t.force);
        if (t.actionType == ActionType::ForceTime)
            for (const ForceTime& ft : t.forceTimes)
                if (ft.doForce) arrow(ft.force);

        // His aim windows, from the shoulders where the action starts (a jump or a path moves him on).
        const Vector2 shoulder{f.x, f.y + kShoulder};
        // Starts afresh for each action, so no aim carries over from the trigger before.
        float last = t.isFlipWhenPlayAction ? 180 : 0;
        for (const AimTime& a : t.aimTimes)
            if (a.doAim) last = p.Sweep(shoulder, a, last, kHeroReach, kHeroSweep);

        for (const EnemyRecord& en : t.enemies) enemy(en, Add(t.position, en.position), false);
        for (const HostageRecord& h : t.hostages) {
            const Vector2 feet = Add(t.position, h.position);
            p.Figure(feet, kHostage);
            p.Text({feet.x - 0.6f, feet.y - 0.2f}, h.name, kText, 1);
        }
    }
    // The boss is optional and comes after the action points, so he is drawn over them.
    if (level.boss) enemy(*level.boss, level.boss->position, true);

    // Painted after the level so nothing covers it. The title goes on the row below, wherever the
    // wrapping ended.
    const float below = Legend(canvas);
    char title[160];
    static const char* const weathers[] = {"None", "Moon", "Rain", "Snow"};
    static const char* const grounds[] = {"earth", "grass", "snow", "stone", "sand", "asphalt"};
    // The weather table begins at the value -1, hence the + 1: -1 gives None and 0 gives Moon.
    // Clamping keeps an unexpected value inside the table by taking the nearest name, so a new
    // weather or ground needs both a new entry and a higher limit. A title longer than the buffer
    // is cut off.
    std::snprintf(title, sizeof title, "level %03d%s  weather %s  ground %s  %zu actions  %zu checkpoints",
                  level.levelIndex, level.isBoss ? " BOSS" : "",
                  weathers[std::clamp(static_cast<int>(level.bGEffect) + 1, 0, 3)],
                  grounds[std::clamp(static_cast<int>(level.groundLook), 0, 5)], level.actionTriggers.size(),
                  level.checkpoints.size());
    canvas.Text({8, below}, title, kText, 2);
    return canvas;
}

}  // namespace levelpicture
