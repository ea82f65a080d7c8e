// Interface icons. Each fits a 1 x 1 box centred on the origin (an Image scales the box to its
// rectangle: Sprite::FromShapes(shapes, {1, 1})), with the bold ink outline of the rest of the art so
// that it reads at thumb size. Symbols meant to sit on a coloured button (pause, play, gear, close,
// home, sound, music, check) are white; the others carry their own colours.
#include <cmath>
#include <stdexcept>

#include "Art.h"

namespace art {
namespace {

// Builds the interface icons as lists of vector shapes. A list is painted in the order it is
// filled, so parts that should lie behind are pushed first. A builder starts from an empty list
// and shares only the colour constants with the others. All() ties the builders to their names;
// Icons() copies that table into the caller's sets and then passes the same sets to
// ChapterPictures(), while Icon() looks up a single name.
const Color kGold = Hex(0xffcf3a), kGoldLight = Hex(0xffe98a), kGoldDark = Hex(0xd88a12), kGoldDeep = Hex(0xa8650c);
const Color kWhite = Hex(0xffffff), kWhiteShade = Hex(0xdfe5ee);

VectorShape Shine(Vector2 c, Vector2 size) { return Ellipse(c, size, Alpha(kWhite, 0.55f)); }

// The rim is dark at the bottom and light at the top; the inner face has its darker end at the top
// instead, which makes it look sunken into the rim.
Shapes Coin() {
    Shapes s;
    s.push_back(Ink(Grad(Circle({0, 0}, 0.45f, kGoldDark), kGoldLight), kIconLine));
    s.push_back(Edge(Grad(Circle({0, 0}, 0.32f, kGold), kGoldDark), Shade(kGoldDark, 0.85f), 0.04f));
    s.push_back(Poly(Star({0, -0.01f}, 0.2f, 0.085f, 5), kGoldDeep));
    // Slightly smaller than the dark star and shifted by (-0.015, 0.02), so the dark one shows at
    // the lower right as thickness.
    s.push_back(Poly(Star({-0.015f, 0.01f}, 0.18f, 0.075f, 5), kGoldLight));
    // The glint runs from 110 to 160 degrees, the upper left, at radius 0.38, which is between the
    // face's edge at 0.32 and the coin's at 0.45.
    s.push_back(Line(Arc({0, 0}, 0.38f, 110, 160, 8), 0.05f, Alpha(kWhite, 0.75f)));
    return s;
}

Shapes Bullet() {
    Shapes s;
    const Color brass = Hex(0xe0a93a), brassLight = Hex(0xffe08a), copper = Hex(0xc8663a), copperLight = Hex(0xf0a070);
    // A pointed arch from two arcs of radius 0.3, each centred on the opposite foot. This one
    // climbs from (0.15, 0.06) to the apex at (0, 0.32), since 0.06 + 0.3 * sin 60 = 0.32; the
    // next comes down from there to (-0.15, 0.06).
    std::vector<Vector2> tip = Join({{0.15f, 0.06f}}, Arc({-0.15f, 0.06f}, 0.3f, 0, 60, 6));
    tip = Join(tip, Arc({0.15f, 0.06f}, 0.3f, 120, 180, 6));
    s.push_back(Ink(Grad(Poly(tip, copper), copperLight, 0), kIconLine));
    // The case reaches up to y = 0.07 and is pushed after the tip, so it covers the tip's flat
    // base at 0.06.
    s.push_back(Ink(Grad(Box({0, -0.19f}, {0.32f, 0.52f}, 0.03f, brass), brassLight, 0), kIconLine));
    s.push_back(Ink(Box({0, -0.42f}, {0.38f, 0.09f}, 0.03f, Shade(brass, 0.8f)), kIconLine * 0.8f));
    s.push_back(Rect(-0.1f, -0.34f, -0.04f, 0.0f, Alpha(kWhite, 0.5f)));
    s.push_back(Line({{-0.06f, 0.12f}, {-0.035f, 0.26f}}, 0.035f, Alpha(kWhite, 0.6f)));
    return s;
}

Shapes Pause() {
    Shapes s;
    // The bars' inner edges are at x = -0.05 and 0.05. The outlines share that gap of 0.1, so
    // wider bars or thicker ink soon close it.
    for (float x : {-0.15f, 0.15f}) s.push_back(Ink(Grad(Box({x, 0}, {0.2f, 0.68f}, 0.06f, kWhiteShade), kWhite), kIconLine));
    return s;
}

Shapes Play() {
    Shapes s;
    // Reaches 0.38 to the right but only 0.24 to the left. That puts the centroid at x = -0.03, so
    // the triangle looks centred although its bounds are not.
    s.push_back(Ink(Grad(Poly({{-0.24f, -0.38f}, {0.38f, 0}, {-0.24f, 0.38f}}, kWhiteShade), kWhite), kIconLine));
    return s;
}

// A tooth adds four points: two on the outer radius at -13 and 13 degrees, then two in the valley
// at 20 and 25 (-20 + 360 / 8). The next tooth starts at 45 - 13 = 32, so the angles keep rising
// and the outline never crosses itself. More teeth need narrower offsets to keep that order.
Shapes Gear() {
    Shapes s;
    std::vector<Vector2> pts;
    const int teeth = 8;
    for (int i = 0; i < teeth; ++i) {
        float base = 360.f * static_cast<float>(i) / teeth;
        // Only the first pair names its type; the list's element type is deduced from it and the
        // bare braces after it convert to that.
        for (auto [da, r] : {std::pair{-13.f, 0.46f}, {13.f, 0.46f}, {20.f, 0.34f}, {-20.f + 360.f / teeth, 0.34f}}) {
            float a = (base + da) * engine::kDeg2Rad;
            pts.push_back({r * std::cos(a), r * std::sin(a)});
        }
    }
    s.push_back(Ink(Grad(Poly(pts, kWhiteShade), kWhite), kIconLine));
    // The fill is fully transparent, so only the ring's stroke lands on the gear's body.
    s.push_back(Edge(Circle({0, 0}, 0.25f, Alpha(kInk, 0)), Alpha(Hex(0x9aa6b8), 0.8f), 0.04f));
    s.push_back(Ink(Circle({0, 0}, 0.12f, Hex(0x55627a)), kIconLine));
    return s;
}

Shapes Lock() {
    Shapes s;
    // The shackle goes up the left leg, over a half circle of radius 0.19 and down the right leg.
    // Both legs end at y = -0.02, below the body's top edge at 0.11, so the body pushed next hides
    // their ends.
    InkedLine(s, Join(Join({{-0.19f, -0.02f}}, Arc({0, 0.12f}, 0.19f, 180, 0, 12)), {{0.19f, -0.02f}}), 0.09f, Hex(0xb8c2d0),
              kIconLine);
    s.push_back(Ink(Grad(Box({0, -0.16f}, {0.64f, 0.54f}, 0.1f, kGoldDark), kGold), kIconLine));
    s.push_back(Rect(-0.24f, -0.05f, 0.24f, 0.03f, Alpha(kWhite, 0.35f)));
    s.push_back(Circle({0, -0.12f}, 0.07f, kInk));
    // The slot starts at y = -0.14, inside the round hole above it (down to -0.19), so the two
    // read as one keyhole.
    s.push_back(Poly({{-0.04f, -0.14f}, {0.04f, -0.14f}, {0.025f, -0.3f}, {-0.025f, -0.3f}}, kInk));
    return s;
}

// LuckyWheel() in Props.cpp also draws this icon on its hub, so a change here shows there too.
Shapes StarIcon() {
    Shapes s;
    s.push_back(Ink(Grad(Poly(Star({0, -0.03f}, 0.5f, 0.22f, 5), kGoldDark), kGoldLight), kIconLine));
    s.push_back(Poly(Star({0, -0.03f}, 0.3f, 0.13f, 5), Alpha(kWhite, 0.25f)));
    s.push_back(Shine({-0.1f, 0.14f}, {0.12f, 0.07f}));
    return s;
}

// Samples a heart curve at 40 steps; the last stops short of a full turn, so the first point is
// not repeated. Dividing by 35 makes it 16 / 35 = 0.46 wide on either side. The notch (t = 0)
// lands at 5 / 35 + 0.06 = 0.2 and the bottom point (t = pi) at -17 / 35 + 0.06 = -0.43.
Shapes Heart() {
    Shapes s;
    std::vector<Vector2> pts;
    for (int i = 0; i < 40; ++i) {
        float t = 2 * engine::kPi * static_cast<float>(i) / 40;
        // The exponent must stay a whole, odd number: it keeps the sign of the sine, which gives
        // the left half, while a fractional power of a negative number is NaN.
        float x = 16 * std::pow(std::sin(t), 3.f);
        float y = 13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t);
        pts.push_back({x / 35.f, y / 35.f + 0.06f});
    }
    s.push_back(Ink(Grad(Poly(pts, Hex(0xc91f37)), Hex(0xff6470)), kIconLine));
    s.push_back(Ellipse({-0.2f, 0.17f}, {0.16f, 0.1f}, Alpha(kWhite, 0.6f)));
    return s;
}

Shapes Skull() {
    Shapes s;
    const Color bone = Hex(0xf4efe2), boneShade = Hex(0xcfc6b0);
    s.push_back(Ink(Grad(Box({0, -0.28f}, {0.42f, 0.26f}, 0.08f, boneShade), bone), kIconLine));
    s.push_back(Ink(Grad(Circle({0, 0.07f}, 0.4f, boneShade), bone), kIconLine));
    // Has no ink, so it ties cranium and jaw together without a border of its own. At 0.38 wide it
    // stays inside the jaw's 0.42.
    s.push_back(Grad(Box({0, -0.18f}, {0.38f, 0.2f}, 0.06f, boneShade), bone));
    for (float x : {-0.15f, 0.15f}) s.push_back(Ellipse({x, 0.02f}, {0.2f, 0.22f}, kInk));
    s.push_back(Poly({{0, -0.08f}, {0.05f, -0.17f}, {-0.05f, -0.17f}}, kInk));
    for (float x : {-0.1f, 0.0f, 0.1f}) s.push_back(Line({{x, -0.24f}, {x, -0.37f}}, 0.03f, kInk));
    s.push_back(Ellipse({-0.16f, 0.27f}, {0.14f, 0.08f}, Alpha(kWhite, 0.8f)));
    return s;
}

Shapes Bag() {
    Shapes s;
    const Color bagLight = Hex(0xffb65c), bagDark = Hex(0xd8621c);
    // The handles' ends at y = 0.16 lie below the bag's top edge at 0.18, so the bag pushed next
    // covers them.
    for (float x : {-0.14f, 0.14f}) InkedLine(s, Arc({x, 0.16f}, 0.1f, 180, 0, 10), 0.05f, Hex(0x8a4a1a), kIconLine * 0.8f);
    s.push_back(
        Ink(Grad(Poly({{-0.38f, -0.44f}, {0.38f, -0.44f}, {0.32f, 0.18f}, {-0.32f, 0.18f}}, bagDark), bagLight), kIconLine));
    s.push_back(Rect(-0.3f, 0.1f, 0.3f, 0.16f, Alpha(kWhite, 0.3f)));
    for (float x : {-0.14f, 0.14f}) s.push_back(Circle({x, 0.08f}, 0.035f, kInk));
    s.push_back(Poly(Star({0, -0.16f}, 0.15f, 0.065f, 5), Hex(0xfff0b0)));
    return s;
}

// Two crossing bars with one ink border around both.
Shapes Cross(float arm, float half, Color fill) {
    Shapes s;
    const Vector2 a{-arm, -arm}, b{arm, arm}, c{-arm, arm}, d{arm, -arm};
    // Both ink bars go in before either coloured one. Inking and filling one bar at a time would
    // draw the second bar's border across the first.
    for (auto [p, q] : {std::pair{a, b}, {c, d}}) s.push_back(Capsule(p, q, half + kIconLine, kInk));
    for (auto [p, q] : {std::pair{a, b}, {c, d}}) s.push_back(Capsule(p, q, half, fill));
    return s;
}

Shapes Home() {
    Shapes s;
    s.push_back(Ink(Grad(Box({0, -0.16f}, {0.56f, 0.5f}, 0.04f, kWhiteShade), kWhite), kIconLine));
    // The roof is a bent band: up and over the ridge at 0.44, then back along its underside at
    // 0.28. It is pushed after the walls and hides their upper corners at (-0.28, 0.09) and (0.28,
    // 0.09).
    s.push_back(
        Ink(Grad(Poly({{-0.46f, 0.06f}, {0, 0.44f}, {0.46f, 0.06f}, {0.36f, -0.02f}, {0, 0.28f}, {-0.36f, -0.02f}}, kWhiteShade),
                 kWhite),
            kIconLine));
    s.push_back(Box({0, -0.26f}, {0.16f, 0.3f}, 0.04f, Hex(0x55627a)));
    return s;
}

Shapes Sound() {
    Shapes s;
    s.push_back(
        Ink(Grad(Poly({{-0.4f, -0.14f}, {-0.22f, -0.14f}, {0.02f, -0.36f}, {0.02f, 0.36f}, {-0.22f, 0.14f}, {-0.4f, 0.14f}},
                      kWhiteShade),
                 kWhite),
            kIconLine));
    // Both waves share a centre just right of the horn's mouth, so they stay concentric; their
    // outermost points are at x = 0.24 and 0.38.
    for (float r : {0.2f, 0.34f}) InkedLine(s, Arc({0.04f, 0}, r, -45, 45, 10), 0.06f, kWhite, kIconLine * 0.8f);
    return s;
}

Shapes Music() {
    Shapes s;
    // A single path up the left stem, along the slanted beam and down the right stem. Its ends lie
    // inside the note heads pushed afterwards, which cover them.
    InkedLine(s, {{-0.12f, -0.28f}, {-0.12f, 0.36f}, {0.3f, 0.44f}, {0.3f, -0.18f}}, 0.07f, kWhite, kIconLine * 0.8f);
    s.push_back(Ink(Ellipse({-0.22f, -0.3f}, {0.26f, 0.2f}, kWhite), kIconLine));
    s.push_back(Ink(Ellipse({0.2f, -0.2f}, {0.26f, 0.2f}, kWhite), kIconLine));
    return s;
}

Shapes Check() {
    Shapes s;
    InkedLine(s, {{-0.34f, 0.02f}, {-0.1f, -0.24f}, {0.36f, 0.3f}}, 0.14f, kWhite, kIconLine);
    return s;
}

// The bow goes in first, so the lid covers the lower part of its loops.
Shapes Gift() {
    Shapes s;
    const Color box = Hex(0x3fb0ff), boxDark = Hex(0x1f78d0), ribbon = Hex(0xff4f6b);
    for (float side : {-1.f, 1.f})
        s.push_back(Ink(Ellipse({side * 0.12f, 0.22f}, {0.24f, 0.16f}, ribbon), kIconLine * 0.8f));
    s.push_back(Ink(Grad(Box({0, -0.16f}, {0.64f, 0.52f}, 0.05f, boxDark), box), kIconLine));
    s.push_back(Ink(Grad(Box({0, 0.12f}, {0.76f, 0.16f}, 0.04f, boxDark), box), kIconLine));
    // Runs from the box's bottom at -0.42 to the lid's top at 0.2; it has to follow if either of
    // them is resized.
    s.push_back(Rect(-0.06f, -0.42f, 0.06f, 0.2f, ribbon));
    s.push_back(Edge(Rect(-0.06f, -0.42f, 0.06f, 0.2f, Alpha(kInk, 0)), kInk, kIconLine * 0.6f));
    return s;
}

Shapes Crosshair() {
    Shapes s;
    // A dark ring 0.13 wide under a red one 0.05 wide leaves a border of 0.04 on both sides of the
    // red.
    s.push_back(Edge(Circle({0, 0}, 0.3f, Alpha(kInk, 0)), kInk, 0.13f));
    s.push_back(Edge(Circle({0, 0}, 0.3f, Alpha(kInk, 0)), Hex(0xff4545), 0.05f));
    for (int i = 0; i < 4; ++i) {
        float a = static_cast<float>(i) * 90 * engine::kDeg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        InkedLine(s, {d * 0.14f, d * 0.46f}, 0.06f, Hex(0xff4545), kIconLine * 0.7f);
    }
    s.push_back(Ink(Circle({0, 0}, 0.04f, Hex(0xff4545)), kIconLine * 0.6f));
    return s;
}

Shapes Trophy() {
    Shapes s;
    for (float side : {-1.f, 1.f})
        InkedLine(s, Arc({side * 0.26f, 0.14f}, 0.12f, side < 0 ? 90 : -90, side < 0 ? 270 : 90, 10), 0.05f, kGold,
                  kIconLine * 0.7f);
    s.push_back(
        Ink(Grad(Poly(Join({{-0.3f, 0.38f}, {0.3f, 0.38f}}, Arc({0, 0.14f}, 0.3f, 0, -180, 14, 0.34f)), kGoldDark), kGoldLight),
            kIconLine));
    s.push_back(Ink(Box({0, -0.27f}, {0.1f, 0.16f}, 0.02f, kGoldDark), kIconLine * 0.8f));
    s.push_back(Ink(Grad(Box({0, -0.39f}, {0.44f, 0.12f}, 0.03f, kGoldDeep), kGold), kIconLine));
    s.push_back(Poly(Star({0, 0.12f}, 0.12f, 0.05f, 5), kGoldLight));
    s.push_back(Rect(-0.2f, 0.1f, -0.14f, 0.32f, Alpha(kWhite, 0.45f)));
    return s;
}

// The tutorial's tapping hand: a pointing finger whose tip is the top of the box, at (-0.12, 0.5),
// the point where the tap lands; a sleeve cuff below.
Shapes Hand() {
    Shapes s;
    const Color skin = Hex(0xf0b783), skinLight = Hex(0xffdcb8), skinShade = Hex(0xc98a5c);
    const Color sleeve = Hex(0x2f6fd0), sleeveLight = Hex(0x5f9cf0);
    s.push_back(Ink(Grad(Box({0.06f, -0.43f}, {0.5f, 0.15f}, 0.04f, sleeve), sleeveLight), kIconLine));
    // The thumb goes in before the palm, so the palm overlaps its root.
    s.push_back(Ink(Grad(Capsule({-0.16f, -0.16f}, {-0.33f, 0.02f}, 0.075f, skinShade), skin), kIconLine));
    s.push_back(Ink(Grad(Box({0.07f, -0.17f}, {0.46f, 0.38f}, 0.13f, skinShade), skinLight), kIconLine));
    for (auto [x, y] : {std::pair{0.27f, -0.04f}, {0.16f, 0.0f}, {0.05f, 0.02f}})
        s.push_back(Ink(Grad(Circle({x, y}, 0.075f, skin), skinLight), kIconLine * 0.8f));
    // The finger's end is at 0.41 + 0.085 = 0.495, with the ink around it. Changing its x, its
    // upper end or its radius moves the tap point, and whoever places the hand must follow.
    s.push_back(Ink(Grad(Capsule({-0.12f, -0.05f}, {-0.12f, 0.41f}, 0.085f, skinShade), Shade(skin, 1.08f), 0), kIconLine));
    s.push_back(Box({-0.12f, 0.38f}, {0.09f, 0.06f}, 0.025f, Hex(0xffe7d2)));  // the nail
    s.push_back(Line({{-0.15f, 0.02f}, {-0.15f, 0.26f}}, 0.025f, Alpha(kWhite, 0.35f)));
    return s;
}

// Runs all the builders on every call. The keys are also spelled out in callers of Icon(), so
// renaming one here fails only when such a call runs.
Sets All() {
    Sets sets;
    sets["icon_coin"] = Coin();
    sets["icon_bullet"] = Bullet();
    sets["icon_pause"] = Pause();
    sets["icon_play"] = Play();
    sets["icon_gear"] = Gear();
    sets["icon_lock"] = Lock();
    sets["icon_star"] = StarIcon();
    sets["icon_heart"] = Heart();
    sets["icon_skull"] = Skull();
    sets["icon_bag"] = Bag();
    sets["icon_close"] = Cross(0.26f, 0.08f, kWhite);
    sets["icon_home"] = Home();
    sets["icon_sound"] = Sound();
    sets["icon_music"] = Music();
    sets["icon_check"] = Check();
    sets["icon_gift"] = Gift();
    sets["icon_crosshair"] = Crosshair();
    sets["icon_trophy"] = Trophy();
    sets["icon_hand"] = Hand();
    return sets;
}

}  // namespace

// Replaces entries that already have the same name and leaves other entries alone.
void Icons(Sets& sets) {
    for (auto& [name, shapes] : All()) sets[name] = shapes;
    ChapterPictures(sets);
}

// Builds the whole table to fetch one icon, which is fine for a few calls but wasteful in a loop.
// The result is the caller's own copy, free to be scaled and moved. An unknown name throws
// std::logic_error; that includes pictures added by ChapterPictures(), which are not in All().
Shapes Icon(const std::string& name) {
    Sets all = All();
    auto it = all.find(name);
    if (it == all.end()) throw std::logic_error("no icon " + name);
    return it->second;
}

}  // namespace art
