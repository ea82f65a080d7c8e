// What lies behind a level: the skies of the three weathers (Moon, Rain, Snow) and the day sky of a level
// without weather, the moon, the sun and the stars, clouds, distant skylines and hills by night and by
// day, and the rain drops and snowflakes the weather emits.
//
// Placement: a sky is 40 x 30 around the origin (it follows the camera) and is lightest towards the
// horizon at y = -3. Skylines, hills and mountains are 24 wide with their base at y = 0 (the day's
// hills run on below it) and join side by side (both ends at the same height). The stars fill 24 x 12 above y = 0. Particle shapes (drops,
// flakes) fit the particle system's unit box. Background art has no ink outline and muted colours, so
// the level in front of it reads first.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

constexpr float kSkyHalfWidth = 20, kSkyTop = 15, kSkyBottom = -15, kHorizon = -3;
constexpr float kStripHalf = 12;

Shapes SkyBands(Color top, Color middle, Color horizon) {
    Shapes s;
    s.push_back(Grad(Rect(-kSkyHalfWidth, 4, kSkyHalfWidth, kSkyTop, middle), top));
    s.push_back(Grad(Rect(-kSkyHalfWidth, kHorizon, kSkyHalfWidth, 4, horizon), middle));
    s.push_back(Rect(-kSkyHalfWidth, kSkyBottom, kSkyHalfWidth, kHorizon, horizon));
    return s;
}

Shapes Moon() {
    Shapes s;
    const Color glow = Hex(0xfff2c4);
    for (int i = 0; i < 4; ++i)
        s.push_back(Circle({0, 0}, 2.6f - 0.45f * static_cast<float>(i), Alpha(glow, 0.05f + 0.02f * static_cast<float>(i))));
    s.push_back(Edge(Grad(Circle({0, 0}, 1.1f, Hex(0xe6d9ab)), Hex(0xfffbe6), 120), Alpha(Hex(0xfffbe6), 0.6f), 0.05f));
    const Vector2 craters[] = {{0.35f, 0.3f}, {-0.3f, -0.35f}, {0.4f, -0.45f}, {-0.45f, 0.35f}, {0.05f, -0.05f}};
    const float sizes[] = {0.34f, 0.26f, 0.16f, 0.14f, 0.12f};
    for (int i = 0; i < 5; ++i) {
        s.push_back(Circle(craters[i], sizes[i], Alpha(Hex(0xcbbd8e), 0.55f)));
        s.push_back(Circle(craters[i] + Vector2{sizes[i] * 0.2f, -sizes[i] * 0.2f}, sizes[i] * 0.7f, Alpha(Hex(0xf7efd0), 0.5f)));
    }
    return s;
}

// A soft halo round a warm disc, with a brighter core towards the top left.
Shapes Sun() {
    Shapes s;
    const Color glow = Hex(0xfff4c8);
    for (int i = 0; i < 5; ++i)
        s.push_back(Circle({0, 0}, 3.2f - 0.5f * static_cast<float>(i), Alpha(glow, 0.06f + 0.03f * static_cast<float>(i))));
    s.push_back(Edge(Grad(Circle({0, 0}, 1.0f, Hex(0xffd45c)), Hex(0xfff6c9), 120), Alpha(Hex(0xfffbe6), 0.8f), 0.06f));
    s.push_back(Circle({-0.25f, 0.25f}, 0.45f, Alpha(Hex(0xffffff), 0.35f)));
    return s;
}

Shapes Stars(uint32_t seed) {
    Shapes s;
    Dice d(seed);
    const Color star = Hex(0xfdf6dc);
    for (int i = 0; i < 90; ++i) {
        Vector2 p{d.Range(-kStripHalf, kStripHalf), d.Range(0.5f, 12)};
        float r = d.Range(0.015f, 0.045f);
        s.push_back(Circle(p, r, Alpha(star, d.Range(0.4f, 0.95f))));
    }
    for (int i = 0; i < 10; ++i) {
        Vector2 p{d.Range(-kStripHalf + 0.5f, kStripHalf - 0.5f), d.Range(2, 11.5f)};
        float r = d.Range(0.1f, 0.18f);
        s.push_back(Circle(p, r * 0.7f, Alpha(star, 0.15f)));
        s.push_back(Poly(Star(p, r, r * 0.22f, 4), Alpha(star, 0.95f)));
    }
    return s;
}

// A cloud of puffs with a flat bottom, lit along its top by the moon.
Shapes Cloud(uint32_t seed, float width, Color body, Color rim) {
    Shapes s;
    Dice d(seed);
    const int puffs = static_cast<int>(width * 2.2f);
    std::vector<std::pair<Vector2, float>> circles;
    for (int i = 0; i < puffs; ++i) {
        float t = puffs > 1 ? static_cast<float>(i) / static_cast<float>(puffs - 1) : 0.5f;
        float x = -width / 2 + width * t;
        float r = (0.35f + 0.45f * std::sin(t * engine::kPi)) * d.Range(0.8f, 1.15f);
        circles.push_back({{x, r * 0.55f}, r});
    }
    for (auto [c, r] : circles) s.push_back(Circle(c + Vector2{0, 0.05f}, r, rim));
    for (auto [c, r] : circles) s.push_back(Circle(c + Vector2{0.04f, -0.04f}, r * 0.96f, body));
    s.push_back(Capsule({-width / 2, 0.18f}, {width / 2, 0.18f}, 0.2f, body));
    return s;
}

// A skyline: blocks of varied height, `lit` of their windows glowing (by day: catching the light).
// Both ends are kept low.
Shapes Skyline(uint32_t seed, float minH, float maxH, Color c, float lit, bool details, Color window = Hex(0xffd97a)) {
    Shapes s;
    Dice d(seed);
    float x = -kStripHalf;
    while (x < kStripHalf) {
        float w = d.Range(0.8f, 1.8f);
        float x1 = std::min(kStripHalf, x + w);
        bool edge = x <= -kStripHalf + 0.01f || x1 >= kStripHalf - 0.01f;
        float h = edge ? minH : d.Range(minH, maxH);
        s.push_back(Rect(x, 0, x1, h, c));
        if (details && !edge) {
            int kind = d.Int(0, 3);
            float mid = (x + x1) / 2;
            if (kind == 0) s.push_back(Rect(mid - 0.02f, h, mid + 0.02f, h + 0.6f, c));            // antenna
            if (kind == 1) s.push_back(Box({mid, h + 0.25f}, {0.4f, 0.4f}, 0.1f, c));               // water tank
            if (kind == 2) s.push_back(Poly({{x + 0.1f, h}, {x1 - 0.1f, h}, {mid, h + 0.5f}}, c));  // roof
        }
        if (lit > 0) {
            for (float wy = 0.4f; wy < h - 0.3f; wy += 0.45f)
                for (float wx = x + 0.2f; wx < x1 - 0.25f; wx += 0.32f)
                    if (d.Next() < lit) s.push_back(Rect(wx, wy, wx + 0.14f, wy + 0.2f, Alpha(window, d.Range(0.5f, 0.9f))));
        }
        x = x1;
    }
    return s;
}

// Rolling hills: a wave with both ends at `base` + `height`.
std::vector<Vector2> HillLine(uint32_t seed, float height, float swing, int bumps) {
    Dice d(seed);
    std::vector<float> phases;
    for (int i = 0; i < 3; ++i) phases.push_back(d.Range(0, 6.28f));
    std::vector<Vector2> pts = {{kStripHalf, 0}, {-kStripHalf, 0}};
    const int n = 48;
    for (int i = 0; i <= n; ++i) {
        float t = static_cast<float>(i) / n;
        float wave = std::sin(t * engine::kPi * 2 * static_cast<float>(bumps)) * 0.6f +
                     std::sin(t * engine::kPi * 2 * static_cast<float>(bumps * 2 + 1)) * 0.25f * std::sin(t * engine::kPi);
        pts.push_back({-kStripHalf + 2 * kStripHalf * t, height + swing * wave});
    }
    return pts;
}

// With `fields`, the hills run on below their base as far as that: a view that stands lower than the
// city's foot sees fields there, not the pale horizon of a day sky.
Shapes Hills(uint32_t seed, float height, float swing, int bumps, Color c, bool trees, float fields = 0) {
    Shapes s;
    std::vector<Vector2> line = HillLine(seed, height, swing, bumps);
    if (fields > 0) s.push_back(Rect(-kStripHalf, -fields, kStripHalf, 0.05f, c));
    s.push_back(Poly(line, c));
    if (trees) {
        Dice d(seed + 1);
        for (size_t i = 4; i + 4 < line.size(); i += 3) {
            Vector2 p = line[i];
            float h = d.Range(0.5f, 1.0f), w = h * 0.45f;
            if (d.Next() < 0.5f) s.push_back(Poly({{p.x - w, p.y - 0.1f}, {p.x + w, p.y - 0.1f}, {p.x, p.y + h * 1.4f}}, c));
            else s.push_back(Circle({p.x, p.y + h * 0.6f}, w * 1.1f, c));
        }
    }
    return s;
}

Shapes Mountains(uint32_t seed, Color rock, Color snow) {
    Shapes s;
    Dice d(seed);
    std::vector<Vector2> peaks = {{kStripHalf, 0}, {-kStripHalf, 0}, {-kStripHalf, 1.2f}};
    std::vector<std::pair<Vector2, float>> tops;
    float x = -kStripHalf;
    while (x < kStripHalf - 2) {
        float w = d.Range(1.8f, 3.2f), h = d.Range(2.4f, 4.0f);
        Vector2 top{x + w / 2, h};
        peaks.push_back(top);
        peaks.push_back({x + w, d.Range(1.2f, 1.9f)});
        tops.push_back({top, w});
        x += w;
    }
    peaks.push_back({kStripHalf, 1.2f});
    s.push_back(Poly(peaks, rock));
    for (size_t i = 0; i < tops.size(); ++i) {
        auto [t, w] = tops[i];
        Vector2 left = peaks[3 + 2 * i - 1], right = peaks[3 + 2 * i + 1];
        auto along = [&](Vector2 from, float k) { return t + (from - t) * k; };
        s.push_back(Poly({t, along(right, 0.3f), along(right, 0.22f) + Vector2{-0.15f, -0.05f}, t + Vector2{0, -0.45f},
                          along(left, 0.24f) + Vector2{0.1f, -0.08f}, along(left, 0.3f)},
                         snow));
    }
    return s;
}

Shapes RainDrop() {
    Shapes s;
    s.push_back(Capsule({0, -0.5f}, {0, 0.5f}, 0.045f, Alpha(Hex(0xa8d4ff), 0.75f)));
    s.push_back(Capsule({0, -0.5f}, {0, -0.2f}, 0.05f, Alpha(Hex(0xe8f4ff), 0.85f)));
    return s;
}

Shapes RainSplash() {
    Shapes s;
    const Color c = Alpha(Hex(0xc8e4ff), 0.8f);
    s.push_back(Line(Arc({0, -0.3f}, 0.45f, 160, 120, 6), 0.08f, c));
    s.push_back(Line(Arc({0, -0.3f}, 0.45f, 20, 60, 6), 0.08f, c));
    s.push_back(Ellipse({0, -0.4f}, {0.8f, 0.14f}, Alpha(Hex(0xc8e4ff), 0.4f)));
    return s;
}

Shapes Snowflake() {
    Shapes s;
    s.push_back(Circle({0, 0}, 0.5f, Alpha(Hex(0xffffff), 0.25f)));
    s.push_back(Circle({0, 0}, 0.32f, Alpha(Hex(0xffffff), 0.95f)));
    return s;
}

Shapes SnowflakeStar() {
    Shapes s;
    const Color c = Alpha(Hex(0xffffff), 0.95f);
    for (int i = 0; i < 3; ++i) {
        float a = (90.f + 60.f * static_cast<float>(i)) * engine::kDeg2Rad;
        Vector2 d{std::cos(a) * 0.48f, std::sin(a) * 0.48f};
        s.push_back(Line({d * -1.f, d}, 0.09f, c));
    }
    for (int i = 0; i < 6; ++i) {
        float a = (90.f + 60.f * static_cast<float>(i)) * engine::kDeg2Rad;
        Vector2 d{std::cos(a), std::sin(a)}, n{-d.y, d.x};
        Vector2 p = d * 0.3f;
        s.push_back(Line({p + (n - d) * 0.12f, p, p + (n * -1.f - d) * 0.12f}, 0.06f, c));
    }
    s.push_back(Circle({0, 0}, 0.1f, c));
    return s;
}

}  // namespace

void Sky(Sets& sets) {
    sets["sky_night"] = SkyBands(Hex(0x070b22), Hex(0x18245a), Hex(0x4a3f82));
    sets["sky_rain"] = SkyBands(Hex(0x0f141e), Hex(0x252f40), Hex(0x4a566c));
    sets["sky_snow"] = SkyBands(Hex(0x0d1836), Hex(0x2a4272), Hex(0x7090bf));
    sets["sky_day"] = SkyBands(Hex(0x3b83d1), Hex(0x74b3ea), Hex(0xcde6f6));
    sets["sun"] = Sun();
    sets["moon"] = Moon();
    sets["stars"] = Stars(5);
    sets["cloud_0"] = Cloud(3, 3.0f, Hex(0x2e3a6a), Hex(0x6b78a8));
    sets["cloud_1"] = Cloud(8, 4.5f, Hex(0x2a3564), Hex(0x5f6c9c));
    sets["cloud_2"] = Cloud(12, 2.2f, Hex(0x34416f), Hex(0x7683b0));
    sets["cloud_storm"] = Cloud(21, 5.0f, Hex(0x262c38), Hex(0x4a5466));
    sets["cloud_snow"] = Cloud(27, 4.0f, Hex(0x4e6690), Hex(0x9fb4d6));
    sets["cloud_day_0"] = Cloud(3, 3.0f, Hex(0xe6eef8), Hex(0xffffff));
    sets["cloud_day_1"] = Cloud(8, 4.5f, Hex(0xdde8f4), Hex(0xffffff));
    sets["city_far"] = Skyline(31, 1.0f, 3.4f, Hex(0x26306a), 0.06f, false);
    sets["city_near"] = Skyline(37, 0.8f, 2.6f, Hex(0x151a3c), 0.22f, true);
    // By day the far city fades into the haze and the near one shows its glass.
    sets["city_day_far"] = Skyline(31, 1.0f, 3.4f, Hex(0xa4bedb), 0, false);
    sets["city_day_near"] = Skyline(37, 0.8f, 2.6f, Hex(0x6f8cae), 0.3f, true, Hex(0xc8e0f4));
    sets["hills_far"] = Hills(41, 2.0f, 0.8f, 2, Hex(0x2a3870), false);
    sets["hills_near"] = Hills(43, 1.2f, 0.5f, 3, Hex(0x18224a), true);
    sets["hills_day"] = Hills(41, 2.0f, 0.8f, 2, Hex(0x86b77a), false, 12);
    sets["mountains_snow"] = Mountains(47, Hex(0x3b5283), Hex(0xdce8f8));
    sets["raindrop"] = RainDrop();
    sets["rain_splash"] = RainSplash();
    sets["snowflake"] = Snowflake();
    sets["snowflake_star"] = SnowflakeStar();
}

}  // namespace art
