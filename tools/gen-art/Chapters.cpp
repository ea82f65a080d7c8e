// The home screen's chapter pictures: a small window on each chapter's weather over the city, so the
// strip's two frames say where the player is and what comes next. Drawn in the icons' unit height and
// 1.5625 wide (the frames are 150 x 96), centred on the origin.
#include <cmath>
#include <tuple>

#include "Art.h"

namespace art {
namespace {

// Composes nine small pictures, each a city scene with its own weather or sky painted over it. A
// picture calls Scene first for the frame, sky, buildings and ground, then appends its own shapes,
// which lie on top because list order is paint order. Random parts come from dice with fixed
// seeds, so every run gives the same pictures. The frame with half its outline reaches 0.74 +
// 0.0225 = 0.7625 across and 0.4825 up, inside the 0.78125 by 0.5 half box.
constexpr float kHalfW = 0.74f, kHalfH = 0.46f, kCorner = 0.2f;
const Color kWhite = Hex(0xffffff);

// The sky runs from skyLow at the bottom to skyHigh at the top. `lit` is the chance of each window
// glowing, from 0 (none) to 1 (all).
struct Look {
    Color skyLow, skyHigh, city, ground;
    float lit;  // share of windows glowing
};

// Frame, sky and the city on its ground, the parts every picture shares; the weather goes on top.
Shapes Scene(const Look& look, uint32_t seed) {
    Shapes s;
    s.push_back(Ink(Grad(Box({0, 0}, {kHalfW * 2, kHalfH * 2}, kCorner, look.skyLow), look.skyHigh), kIconLine));
    Dice d(seed);
    const float groundTop = -0.26f;
    float x = -0.6f;
    // Buildings fill x from -0.6 to 0.6, the last one clipped at the end. Width is drawn before
    // height, so swapping the two declarations would change every city.
    while (x < 0.6f) {
        const float w = d.Range(0.12f, 0.22f), x1 = std::min(0.6f, x + w), h = d.Range(0.1f, 0.34f);
        s.push_back(Rect(x, groundTop, x1, groundTop + h, look.city));
        // Rows start 0.05 above the ground and stop short of the roof: a height of 0.1 holds one
        // row, 0.34 holds four. A number is drawn for dark windows too, so changing `lit` leaves
        // the buildings as they are.
        for (float wy = groundTop + 0.05f; wy < groundTop + h - 0.04f; wy += 0.07f)
            for (float wx = x + 0.03f; wx < x1 - 0.04f; wx += 0.06f)
                if (d.Next() < look.lit) s.push_back(Rect(wx, wy, wx + 0.025f, wy + 0.03f, Alpha(Hex(0xffd97a), 0.85f)));
        x = x1 + d.Range(0.0f, 0.03f);
    }
    // The top is at -0.345 + 0.095 = -0.25, 0.01 above the buildings' feet, so it must be painted
    // after them to cover their lower edge.
    s.push_back(Box({0, -0.345f}, {kHalfW * 2 - 0.1f, 0.19f}, 0.09f, look.ground));
    s.push_back(Rect(-0.66f, groundTop - 0.012f, 0.66f, groundTop + 0.006f, Shade(look.ground, 1.35f)));
    return s;
}

VectorShape Puff(Vector2 c, float r, Color col) { return Circle(c, r, col); }

// Paints the rim's puffs first, slightly larger and 0.015 higher, then the body over them. At
// scale 1 the rim tops out at 0.185 and the body at 0.163, so the rim shows along the top and
// stays hidden below.
void CloudAt(Shapes& s, Vector2 c, float scale, Color body, Color rim) {
    for (auto [dx, dy, r] : {std::tuple{-0.12f, 0.0f, 0.09f}, {0.0f, 0.05f, 0.12f}, {0.13f, 0.0f, 0.09f}})
        s.push_back(Puff(c + Vector2{dx, dy + 0.015f} * scale, r * scale, rim));
    for (auto [dx, dy, r] : {std::tuple{-0.12f, 0.0f, 0.085f}, {0.0f, 0.05f, 0.113f}, {0.13f, 0.0f, 0.085f}})
        s.push_back(Puff(c + Vector2{dx, dy} * scale, r * scale, body));
    s.push_back(Capsule(c + Vector2{-0.13f, -0.04f} * scale, c + Vector2{0.14f, -0.04f} * scale, 0.05f * scale, body));
}

void Stars(Shapes& s, uint32_t seed, int n, Color col) {
    Dice d(seed);
    for (int i = 0; i < n; ++i)
        s.push_back(Poly(Star({d.Range(-0.62f, 0.62f), d.Range(0.02f, 0.36f)}, 0.028f, 0.011f, 4, 90), col));
}

Shapes Night() {
    Shapes s = Scene({Hex(0x6b7fd7), Hex(0x1d2b64), Hex(0x151d45), Hex(0x3a2f2a), 0.35f}, 11);
    Stars(s, 4, 7, Alpha(kWhite, 0.9f));
    s.push_back(Ink(Grad(Circle({0.36f, 0.2f}, 0.14f, Hex(0xd9d4bf)), Hex(0xfffbe8)), kIconLine * 0.7f));
    s.push_back(Circle({0.32f, 0.23f}, 0.035f, Alpha(Hex(0xb8b29a), 0.8f)));
    s.push_back(Circle({0.41f, 0.15f}, 0.025f, Alpha(Hex(0xb8b29a), 0.8f)));
    return s;
}

Shapes Rain() {
    Shapes s = Scene({Hex(0x4e9fc7), Hex(0x2b5876), Hex(0x1b3447), Hex(0x2f3a3a), 0.25f}, 12);
    CloudAt(s, {-0.1f, 0.2f}, 1.4f, Hex(0x8aa2b4), Hex(0x5c7486));
    for (int i = 0; i < 9; ++i) {
        // Nine drops run from x -0.55 to 0.49, odd ones starting lower. The cloud's base is at 0.2
        // - 0.09 * 1.4 = 0.074, so the higher drops start just under it.
        const float x = -0.55f + 0.13f * static_cast<float>(i), y = i % 2 ? 0.0f : 0.06f;
        s.push_back(Line({{x, y}, {x - 0.05f, y - 0.14f}}, 0.022f, Alpha(Hex(0xcfe6ff), 0.85f)));
    }
    return s;
}

Shapes Snow() {
    Shapes s = Scene({Hex(0xb06ab3), Hex(0x614385), Hex(0x3b2a55), Hex(0xe8eef8), 0.3f}, 13);
    Dice d(5);
    for (int i = 0; i < 10; ++i) {
        const Vector2 c{d.Range(-0.62f, 0.62f), d.Range(-0.15f, 0.36f)};
        const float r = d.Range(0.02f, 0.035f);
        // Three strokes through the centre, 60 degrees apart, make six arms.
        for (int k = 0; k < 3; ++k) {
            const float a = static_cast<float>(k) * 60 * engine::kDeg2Rad;
            const Vector2 u{std::cos(a) * r, std::sin(a) * r};
            s.push_back(Line({c - u, c + u}, 0.012f, kWhite));
        }
    }
    return s;
}

Shapes BloodMoon() {
    Shapes s = Scene({Hex(0x71b280), Hex(0x134e5e), Hex(0x0e2a30), Hex(0x33302a), 0.4f}, 14);
    Stars(s, 9, 5, Alpha(kWhite, 0.8f));
    s.push_back(Circle({-0.3f, 0.17f}, 0.2f, Alpha(Hex(0xffb15c), 0.25f)));
    s.push_back(Ink(Grad(Circle({-0.3f, 0.17f}, 0.15f, Hex(0xe0703a)), Hex(0xffc27a)), kIconLine * 0.7f));
    return s;
}

Shapes Day() {
    Shapes s = Scene({Hex(0xcdeeff), Hex(0x4fa6e8), Hex(0x6f8fb0), Hex(0x6a8f3c), 0.0f}, 15);
    const Vector2 sun{0.38f, 0.22f};
    for (int k = 0; k < 8; ++k) {
        const float a = static_cast<float>(k) * 45 * engine::kDeg2Rad;
        const Vector2 u{std::cos(a), std::sin(a)};
        // Rays start at 0.15, clear of the disc, whose outline ends near 0.126. The topmost
        // reaches 0.22 + 0.21 = 0.43, still under the frame's edge at 0.46.
        s.push_back(Line({sun + u * 0.15f, sun + u * 0.21f}, 0.03f, Hex(0xffd23a)));
    }
    s.push_back(Ink(Grad(Circle(sun, 0.11f, Hex(0xffb21e)), Hex(0xfff07a)), kIconLine * 0.7f));
    CloudAt(s, {-0.3f, 0.18f}, 1.0f, kWhite, Hex(0xd6e6f2));
    return s;
}

Shapes Storm() {
    Shapes s = Scene({Hex(0xff8a5c), Hex(0x5a1f3c), Hex(0x2a1226), Hex(0x2e2428), 0.3f}, 16);
    CloudAt(s, {0.05f, 0.22f}, 1.5f, Hex(0x4a3a52), Hex(0x2e2434));
    // Added after the cloud, whose base is at 0.085, so the bolt's top at 0.14 lies in front of
    // it.
    s.push_back(Ink(Poly({{0.02f, 0.14f}, {0.12f, 0.14f}, {0.06f, 0.04f}, {0.13f, 0.04f}, {-0.02f, -0.16f}, {0.02f, -0.0f},
                          {-0.05f, -0.0f}},
                         Hex(0xffe45c)),
                    kIconLine * 0.6f));
    return s;
}

Shapes Dusk() {
    Shapes s = Scene({Hex(0x2c5364), Hex(0x0f2027), Hex(0x08141a), Hex(0x1f2a2c), 0.5f}, 17);
    Stars(s, 21, 9, Alpha(kWhite, 0.85f));
    s.push_back(Ink(Circle({0.3f, 0.2f}, 0.11f, Hex(0xeef4ff)), kIconLine * 0.7f));
    // Its colour has to follow the sky's: at y 0.24 the gradient is 76% of the way up, where red
    // has gone from 44 to about 22, the 0x16 used here. A new sky needs a new shadow colour.
    s.push_back(Circle({0.35f, 0.24f}, 0.1f, Hex(0x163040)));  // the shadow that leaves a crescent
    return s;
}

Shapes Haze() {
    Shapes s = Scene({Hex(0xf3c9a0), Hex(0xc79081), Hex(0x7a5550), Hex(0x5a4436), 0.15f}, 18);
    s.push_back(Ink(Grad(Circle({0.0f, 0.12f}, 0.15f, Hex(0xff8a4c)), Hex(0xffd08a)), kIconLine * 0.7f));
    for (float y : {0.02f, 0.1f})
        s.push_back(Capsule({-0.55f, y}, {0.55f, y}, 0.025f, Alpha(Hex(0xfff0e0), 0.45f)));
    return s;
}

// Chapters past the drawn ones play random levels: a question mark over a grey city.
Shapes Unknown() {
    Shapes s = Scene({Hex(0x6d7497), Hex(0x4a5070), Hex(0x30344a), Hex(0x3a3a44), 0.1f}, 19);
    // The arc runs clockwise from upper left, over the top, to (0.05, 0.113); the joined point
    // draws the stem down to 0.02, above the dot.
    InkedLine(s, Join(Arc({0, 0.2f}, 0.1f, 160, -60, 10), {{0.0f, 0.02f}}), 0.055f, kWhite, kIconLine * 0.7f);
    s.push_back(Ink(Circle({0, -0.08f}, 0.04f, kWhite), kIconLine * 0.7f));
    return s;
}

}  // namespace

void ChapterPictures(Sets& sets) {
    sets["chapter_night"] = Night();
    sets["chapter_rain"] = Rain();
    sets["chapter_snow"] = Snow();
    sets["chapter_blood_moon"] = BloodMoon();
    sets["chapter_day"] = Day();
    sets["chapter_storm"] = Storm();
    sets["chapter_dusk"] = Dusk();
    sets["chapter_haze"] = Haze();
    sets["chapter_unknown"] = Unknown();
}

}  // namespace art
