// The props of a level: explosive tanks, hanging weights and their locks, balloons, checkpoint booths,
// the shop's decorations, the end flag, lamps with their light, the waterfall and the blob shadow.
//
// Placement (world units, the hero is 1.8 tall): things that stand have their base at y = 0, centred
// on x = 0. Weights hang from y = 0 (their hook). Locks are centred on their body. Balloons have their
// knot at the origin and the string ("balloon_string") hangs from there 1.2 down. Lights: the street
// lamp's bulb is at (0.8, 2.72), the light cone's apex at the origin pointing down, 3 long. The
// waterfall's water spans x -1..1 from y = 0 down to y = -4; its streaks repeat every 0.5 down.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

// Draws the level's props as lists of shapes, painted in the order they are pushed. Some helpers
// add details to a list the caller already has, such as warning signs and highlights, while the
// builders return a list of their own. Props() runs the builders and stores the results by name.
// Several props are split into sets that are drawn together or swapped (booth and its light, lamp
// and cone, the waterfall's parts, open and closed lock), so their coordinates have to agree
// across functions.
const Color kRed = Hex(0xd9362c), kRedLight = Hex(0xff6a4d), kRedDark = Hex(0x8f1c1a);
const Color kYellow = Hex(0xffd23a), kYellowDark = Hex(0xe0a010);
const Color kSteel = Hex(0xa9b5c6), kSteelLight = Hex(0xe2e8f0), kSteelDark = Hex(0x5d6a80);
const Color kIron = Hex(0x2f3542), kIronLight = Hex(0x606b80);
const Color kBrass = Hex(0xd59a26), kBrassLight = Hex(0xffdc66);
const Color kWood = Hex(0xc98a4b), kWoodLight = Hex(0xe8b575), kWoodDark = Hex(0x8e5a2b);
const Color kWhite = Hex(0xffffff);
const Color kLampLight = Hex(0xffe7a3);

// A flame: a warning sign's symbol, centred on `c`, `h` tall.
VectorShape Flame(Vector2 c, float h, Color col) {
    // All offsets below are fractions of w or h, so the flame keeps its proportions at any size.
    // The points run anticlockwise from the bottom; the tallest tip is right of centre at c.y + h
    // / 2.
    const float w = h * 0.36f;
    return Poly({{c.x, c.y - h * 0.5f},
                 {c.x + w * 0.9f, c.y - h * 0.28f},
                 {c.x + w, c.y},
                 {c.x + w * 0.45f, c.y + h * 0.22f},
                 {c.x + w * 0.5f, c.y + h * 0.5f},
                 {c.x + w * 0.05f, c.y + h * 0.18f},
                 {c.x - w * 0.2f, c.y + h * 0.32f},
                 {c.x - w * 0.5f, c.y + h * 0.05f},
                 {c.x - w * 0.95f, c.y - h * 0.05f},
                 {c.x - w * 0.9f, c.y - h * 0.3f}},
                col);
}

// A yellow warning diamond with a black flame.
void WarningDiamond(Shapes& s, Vector2 c, float r) {
    // The outer diamond is filled; the second one, at 0.8 of the size, has a transparent fill and
    // adds only an inner line.
    s.push_back(Ink(Poly({{c.x, c.y - r}, {c.x + r, c.y}, {c.x, c.y + r}, {c.x - r, c.y}}, kYellow), kThinLine));
    s.push_back(
        Edge(Poly({{c.x, c.y - r * 0.8f}, {c.x + r * 0.8f, c.y}, {c.x, c.y + r * 0.8f}, {c.x - r * 0.8f, c.y}}, Alpha(kInk, 0)),
             kInk, kThinLine * 0.6f));
    // With r = 0.2 the flame is 0.19 tall and about 0.07 wide to either side, which keeps it
    // inside the inner line at 0.16.
    s.push_back(Flame({c.x, c.y - r * 0.06f}, r * 0.95f, kInk));
}

// Yellow and black stripes across a band from y0 to y1, x0 to x1.
void HazardBand(Shapes& s, float x0, float x1, float y0, float y1) {
    s.push_back(Rect(x0, y0, x1, y1, kYellow));
    // Stripe width and slant both follow the band's height. y1 must be greater than y0: with no
    // height the step is 0 and the loop below would never end.
    const float step = (y1 - y0) * 0.6f, slant = (y1 - y0) * 0.6f;
    // A stripe is drawn only if its top right corner stays inside the band. On the gas tank (x
    // from -0.27 to 0.27, height 0.14) the step is 0.084: stripes start at -0.228 and -0.06, and
    // the next at 0.108 is dropped because it would reach 0.276.
    for (float x = x0 + step * 0.5f; x + step + slant < x1; x += step * 2)
        s.push_back(Poly({{x, y0}, {x + step, y0}, {x + step + slant, y1}, {x + slant, y1}}, kInk));
    // Comes last so that the outline lies over the ends of the stripes.
    s.push_back(Edge(Rect(x0, y0, x1, y1, Alpha(kInk, 0)), kInk, kThinLine));
}

// The light on a cylinder: a soft band left of centre and a sharp glint.
void CylinderLight(Shapes& s, float x0, float x1, float y0, float y1) {
    // The strips are placed by fractions of the width. For the barrel (-0.4 to 0.4) the soft band
    // is -0.288 to -0.112, the glint inside it -0.24 to -0.192, and the shaded strip on the right
    // 0.224 to 0.376. Callers pass y0 and y1 a little inside the body to clear its rounded ends.
    const float w = x1 - x0;
    s.push_back(Rect(x0 + w * 0.14f, y0, x0 + w * 0.36f, y1, Alpha(kWhite, 0.16f)));
    s.push_back(Rect(x0 + w * 0.2f, y0, x0 + w * 0.26f, y1, Alpha(kWhite, 0.35f)));
    s.push_back(Rect(x0 + w * 0.78f, y0, x1 - w * 0.03f, y1, Alpha(kInk, 0.18f)));
}

Shapes Barrel() {
    Shapes s;
    const float w = 0.8f, h = 1.1f;
    s.push_back(Ink(Grad(Box({0, h / 2}, {w, h}, 0.08f, kRed), kRedDark, 0)));
    CylinderLight(s, -w / 2, w / 2, 0.06f, h - 0.06f);
    for (float y : {0.3f, 0.8f}) {
        // The hoops stick out 0.02 beyond the body on both sides.
        s.push_back(Ink(Grad(Box({0, y}, {w + 0.04f, 0.07f}, 0.03f, Shade(kRed, 1.1f)), kRedDark, 0), kThinLine));
    }
    // The lid is centred on the body's top edge and covers it, so the barrel's highest point is
    // about 0.08 above h.
    s.push_back(Ink(Ellipse({0, h}, {w - 0.02f, 0.16f}, kRedDark), kThinLine));
    s.push_back(Ellipse({0, h - 0.005f}, {w - 0.14f, 0.09f}, Shade(kRedDark, 0.8f)));
    s.push_back(Ink(Ellipse({0.18f, h + 0.005f}, {0.12f, 0.05f}, kSteel), kThinLine * 0.7f));
    // Spans y = 0.35 to 0.75 and just fits between the hoops, which end at 0.335 and begin at
    // 0.765.
    WarningDiamond(s, {0, 0.55f}, 0.2f);
    return s;
}

Shapes GasTank() {
    Shapes s;
    const float w = 0.56f, h = 1.3f;
    // Valve and handwheel above the shoulder.
    s.push_back(Ink(Box({0, h + 0.09f}, {0.12f, 0.2f}, 0.03f, kSteel), kThinLine));
    s.push_back(Ink(Capsule({-0.14f, h + 0.2f}, {0.14f, h + 0.2f}, 0.035f, kSteelDark), kThinLine));
    s.push_back(Ink(Box({0.1f, h + 0.08f}, {0.12f, 0.06f}, 0.02f, kBrass), kThinLine * 0.8f));
    // The corner radius is 0.45 of the width, close to the half that would make the ends fully
    // round. The valve's foot at y = 1.29 is below the tank's top at 1.3, so pushing the tank
    // after it hides the joint.
    s.push_back(Ink(Grad(Box({0, h / 2}, {w, h}, w * 0.45f, kRed), kRedDark, 0)));
    CylinderLight(s, -w / 2, w / 2, 0.12f, h - 0.22f);
    s.push_back(Ink(Box({0, h - 0.06f}, {0.22f, 0.08f}, 0.02f, kSteelDark), kThinLine));
    HazardBand(s, -w / 2 + 0.01f, w / 2 - 0.01f, 0.22f, 0.36f);
    WarningDiamond(s, {0, 0.72f}, 0.15f);
    return s;
}

// The ring's centre is one radius below the origin, so its top passes through y = 0, the point the
// weight hangs from. A steel ring over a wider dark one leaves an ink border on its inner and
// outer side.
Shapes HookRing() {
    Shapes s;
    s.push_back(Edge(Circle({0, -0.06f}, 0.06f, Alpha(kInk, 0)), kInk, 0.06f));
    s.push_back(Edge(Circle({0, -0.06f}, 0.06f, Alpha(kInk, 0)), kSteel, 0.03f));
    return s;
}

Shapes Kettlebell() {
    Shapes s = HookRing();
    // The handle goes from 200 degrees over the top to -20. Its ends fall inside the body pushed
    // next, which hides them.
    InkedLine(s, Arc({0, -0.5f}, 0.27f, 200, -20, 16), 0.11f, kIronLight);
    // The arc covers 296 degrees and leaves the bottom open; the polygon closes it with a straight
    // edge, the flat base, at y = -0.88 - 0.44 * sin 58 = -1.25.
    std::vector<Vector2> body = Arc({0, -0.88f}, 0.44f, -58, 238, 28);
    s.push_back(Ink(Grad(Poly(body, kIron), kIronLight, 110)));
    s.push_back(Ellipse({-0.18f, -0.7f}, {0.16f, 0.1f}, Alpha(kWhite, 0.35f)));
    s.push_back(Line(Arc({0, -0.88f}, 0.35f, 130, 170, 6), 0.035f, Alpha(kWhite, 0.3f)));
    // The weight's plate: "a lot" in two bars.
    s.push_back(Ink(Box({0.02f, -0.95f}, {0.34f, 0.22f}, 0.04f, Hex(0xe6e9ee)), kThinLine));
    s.push_back(Rect(-0.1f, -0.93f, 0.14f, -0.9f, kIron));
    s.push_back(Rect(-0.1f, -1.0f, 0.06f, -0.97f, kIron));
    return s;
}

Shapes Dumbbell() {
    Shapes s = HookRing();
    // The two cords run from the ring to the top of the bar at y = -0.5; the bar is pushed after
    // them and covers their ends.
    InkedLine(s, {{0, -0.1f}, {-0.3f, -0.5f}}, 0.03f, kSteelDark, kThinLine * 0.7f);
    InkedLine(s, {{0, -0.1f}, {0.3f, -0.5f}}, 0.03f, kSteelDark, kThinLine * 0.7f);
    s.push_back(Ink(Grad(Capsule({-0.75f, -0.55f}, {0.75f, -0.55f}, 0.05f, kSteelDark), kSteelLight), kThinLine));
    for (float side : {-1.f, 1.f}) {
        s.push_back(Ink(Grad(Box({side * 0.62f, -0.55f}, {0.17f, 0.74f}, 0.05f, kIron), kIronLight, 120)));
        s.push_back(Ink(Grad(Box({side * 0.44f, -0.55f}, {0.14f, 0.54f}, 0.04f, kIron), kIronLight, 120)));
        // The offsets are not multiplied by side, so the highlight is on the left of both plates,
        // as the light comes from the left.
        s.push_back(Rect(side * 0.62f - 0.05f, -0.82f, side * 0.62f - 0.02f, -0.28f, Alpha(kWhite, 0.25f)));
    }
    return s;
}

Shapes Padlock(bool open) {
    Shapes s;
    // The shackle: both legs in the body when locked; lifted, the right leg free, when open.
    const float lift = open ? 0.14f : 0;
    // The left leg starts at y = 0.1, inside the body, whether open or not; opening only lengthens
    // it by the lift. The body does not move, so both versions can replace each other in place.
    std::vector<Vector2> shackle = Join({{-0.13f, 0.1f}, {-0.13f, 0.2f + lift}}, Arc({0, 0.2f + lift}, 0.13f, 180, 0, 12));
    // The body's top edge is at 0.19: closed, the right leg ends below it and is hidden; open, it
    // stops 0.05 above it.
    shackle.push_back({0.13f, open ? 0.24f : 0.1f});
    InkedLine(s, shackle, 0.065f, kSteel);
    s.push_back(Line(Arc({0, 0.2f + lift}, 0.13f, 160, 110, 4), 0.02f, Alpha(kWhite, 0.7f)));
    s.push_back(Ink(Grad(Box({0, 0}, {0.46f, 0.38f}, 0.07f, kBrass), kBrassLight)));
    s.push_back(Rect(-0.18f, 0.1f, 0.18f, 0.14f, Alpha(kWhite, 0.35f)));
    s.push_back(Edge(Box({0, -0.01f}, {0.36f, 0.28f}, 0.05f, Alpha(kInk, 0)), Alpha(Shade(kBrass, 0.7f), 0.7f), 0.02f));
    s.push_back(Circle({0, 0.01f}, 0.05f, kInk));
    s.push_back(Poly({{-0.025f, 0}, {0.025f, 0}, {0.018f, -0.1f}, {-0.018f, -0.1f}}, kInk));
    return s;
}

Shapes Balloon(Color c) {
    Shapes s;
    // A round top and a body that narrows to the knot.
    std::vector<Vector2> body;
    // Starts at -90 degrees, the bottom, and goes once round without repeating the first point.
    for (int i = 0; i < 32; ++i) {
        float a = 2 * engine::kPi * static_cast<float>(i) / 32 - engine::kPi / 2;
        float x = std::cos(a) * 0.31f, y = std::sin(a) * 0.37f;
        // The factor falls from 1 at the middle to 1 - 0.37 * 1.1 = 0.59 at the very bottom. At
        // -30 degrees, for example, y = -0.185 and x shrinks from 0.268 to 0.214. The upper half
        // stays an ellipse.
        if (y < 0) x *= 1 + y * 1.1f;  // pinched towards the bottom
        // The shift puts the lowest point at 0.45 - 0.37 = 0.08, where the top of the knot meets
        // it.
        body.push_back({x, y + 0.45f});
    }
    s.push_back(Ink(Grad(Poly(body, Shade(c, 0.7f)), Shade(c, 1.25f), 100)));
    s.push_back(Ellipse({-0.12f, 0.6f}, {0.1f, 0.17f}, Alpha(kWhite, 0.55f)));
    s.push_back(Circle({-0.06f, 0.74f}, 0.025f, Alpha(kWhite, 0.8f)));
    s.push_back(Ink(Poly({{0, 0.08f}, {0.06f, -0.01f}, {-0.06f, -0.01f}}, Shade(c, 0.75f)), kThinLine));
    return s;
}

Shapes BalloonString() {
    Shapes s;
    std::vector<Vector2> pts;
    // Goes up to and including 12 so that the string reaches y = -1.2. The sideways sine is 0 at
    // both ends, so the string starts exactly at the knot and ends straight below it.
    for (int i = 0; i <= 12; ++i) {
        float t = static_cast<float>(i) / 12;
        pts.push_back({0.04f * std::sin(t * 2 * engine::kPi), -t * 1.2f});
    }
    // The wider dark line under the light one serves as the string's outline.
    s.push_back(Line(pts, 0.035f, kInk));
    s.push_back(Line(pts, 0.015f, Hex(0xf4f4f4)));
    return s;
}

// The checkpoint booth: a guard hut with a beacon and a boom barrier, dark until the hero reaches it,
// then lit (warm window, green beacon, boom up).
Shapes Booth(bool lit) {
    Shapes s;
    const Color wall = Hex(0xe9edf2), wallShade = Hex(0xb8c2cf), roof = Hex(0x2f7de1), roofDark = Hex(0x1d4f9a);
    // The boom barrier, behind the hut.
    const Vector2 pivot{0.78f, 0.82f};
    // The boom turns about the pivot: unlit it lies flat with its tip at (2.28, 0.82), lit it
    // stands at 72 degrees with the tip at about (1.24, 2.25). The lit booth is therefore taller
    // at that side and less wide.
    const float angle = lit ? 72 : 0, len = 1.5f;
    const Vector2 dir{std::cos(angle * engine::kDeg2Rad), std::sin(angle * engine::kDeg2Rad)};
    const Vector2 tip = pivot + dir * len;
    s.push_back(Ink(Capsule(pivot, tip, 0.06f, kWhite), kThinLine));
    for (int i = 0; i < 4; ++i) {
        // Stripes are given as fractions of the boom's length, so they turn with it. The last one
        // ends at 0.78 + 0.11 = 0.89, short of the tip.
        float t0 = 0.12f + 0.22f * static_cast<float>(i), t1 = t0 + 0.11f;
        s.push_back(Capsule(pivot + dir * (len * t0), pivot + dir * (len * t1), 0.045f, Hex(0xe8392f)));
    }
    s.push_back(Ink(Box({pivot.x, pivot.y / 2}, {0.14f, pivot.y}, 0.03f, Hex(0x3b4454)), kThinLine));
    s.push_back(Ink(Circle(pivot, 0.08f, Hex(0xf2c230)), kThinLine));
    // The hut.
    s.push_back(Ink(Grad(Box({0, 0.07f}, {1.4f, 0.14f}, 0.03f, Hex(0x7d8593)), Hex(0xaab2bf))));
    // Stands on the plinth's top at y = 0.14; its own top at 1.76 is covered by the eaves, which
    // begin at 1.74.
    s.push_back(Ink(Grad(Box({0, 0.95f}, {1.1f, 1.62f}, 0.05f, wallShade), wall, 0)));
    s.push_back(Rect(-0.55f, 0.34f, 0.55f, 0.46f, roof));
    s.push_back(Edge(Rect(-0.55f, 0.34f, 0.55f, 0.46f, Alpha(kInk, 0)), kInk, kThinLine));
    const Color glassLo = lit ? Hex(0xffb347) : Hex(0x1f2c40), glassHi = lit ? Hex(0xfff1b0) : Hex(0x3a5270);
    s.push_back(Ink(Grad(Box({0, 1.18f}, {0.78f, 0.56f}, 0.05f, glassLo), glassHi), kThinLine * 1.3f));
    s.push_back(Poly({{-0.3f, 0.95f}, {-0.16f, 0.95f}, {0.08f, 1.41f}, {-0.06f, 1.41f}}, Alpha(kWhite, lit ? 0.35f : 0.2f)));
    s.push_back(Line({{0, 0.9f}, {0, 1.46f}}, kThinLine, kInk));
    if (lit) s.push_back(Ellipse({0, 1.1f}, {0.36f, 0.16f}, Alpha(kWhite, 0.4f)));
    // Checkered strip under the roof.
    for (int i = 0; i < 11; ++i) {
        float x0 = -0.55f + 0.1f * static_cast<float>(i);
        // Odd squares fill the lower row and even ones the upper. Eleven squares of 0.1 span -0.55
        // to 0.55, exactly the hut's width, so changing either means changing both.
        s.push_back(Rect(x0, i % 2 ? 1.62f : 1.67f, x0 + 0.1f, i % 2 ? 1.67f : 1.72f, kInk));
    }
    s.push_back(Ink(Grad(Poly({{-0.72f, 1.74f}, {0.72f, 1.74f}, {0.58f, 1.96f}, {-0.58f, 1.96f}}, roofDark), roof)));
    s.push_back(Line({{-0.6f, 1.9f}, {0.6f, 1.9f}}, 0.025f, Alpha(kWhite, 0.4f)));
    // The beacon.
    s.push_back(Ink(Box({0, 2.0f}, {0.3f, 0.08f}, 0.02f, Hex(0x3b4454)), kThinLine));
    const Color bulb = lit ? Hex(0x4dff7c) : Hex(0x6b7484), bulbLight = lit ? Hex(0xd9ffe0) : Hex(0x9aa3b2);
    // The half circle and its flat base make the dome. BoothLight() is centred near it, at (0,
    // 2.1), and has to follow if the beacon moves.
    s.push_back(Ink(Grad(Poly(Join({{-0.12f, 2.04f}, {0.12f, 2.04f}}, Arc({0, 2.04f}, 0.12f, 0, 180, 10)), bulb), bulbLight)));
    s.push_back(Ellipse({-0.04f, 2.12f}, {0.05f, 0.06f}, Alpha(kWhite, 0.7f)));
    return s;
}

// A soft glow: discs fading outwards.
Shapes Glow(Vector2 c, float radius, Color col, int rings = 5) {
    Shapes s;
    for (int i = 0; i < rings; ++i) {
        // From the largest and faintest disc to the smallest and strongest: radius 0.9 gives 0.9,
        // 0.72, 0.54, 0.36 and 0.18, with alpha from 0.08 to 0.18. The discs overlap, so the
        // centre adds up to about 0.5. rings must be at least 2, or the division is by zero.
        float t = static_cast<float>(i) / static_cast<float>(rings - 1);
        s.push_back(Circle(c, radius * (1 - 0.8f * t), Alpha(col, 0.08f + 0.1f * t)));
    }
    return s;
}

Shapes BoothLight() {
    // Uses the booth's own coordinates, so it fits when drawn at the same position as the booth.
    Shapes s = Glow({0, 2.1f}, 0.9f, Hex(0x6dff8e));
    for (int i = 0; i < 8; ++i) {
        float a = (22.5f + 45.f * static_cast<float>(i)) * engine::kDeg2Rad;
        Vector2 d{std::cos(a), std::sin(a)};
        // Leaves out the rays at 247.5 and 292.5 degrees, which would point down into the roof.
        // Those at 202.5 and 337.5 have d.y = -0.38 and stay.
        if (d.y < -0.5f) continue;
        s.push_back(Line({Vector2{0, 2.1f} + d * 0.3f, Vector2{0, 2.1f} + d * 0.55f}, 0.04f, Alpha(Hex(0xb8ffc8), 0.8f)));
    }
    return s;
}

Shapes Stall() {
    Shapes s;
    const Color dark = Hex(0x3a2a2a);
    // The stall's inside, the posts, the counter.
    s.push_back(Rect(-1.0f, 1.0f, 1.0f, 2.2f, dark));
    s.push_back(Rect(-1.0f, 1.0f, 1.0f, 1.3f, Alpha(kInk, 0.4f)));
    // The posts reach down to y = 0.95, behind the counter's front pushed next, which ends at 1.0.
    for (float x : {-1.05f, 1.05f}) s.push_back(Ink(Grad(Box({x, 1.6f}, {0.14f, 1.3f}, 0.04f, kWoodDark), kWood, 0), kThinLine));
    s.push_back(Ink(Grad(Box({0, 0.5f}, {2.2f, 1.0f}, 0.05f, kWoodDark), kWood)));
    // Draws only the inner seams between six planks; the outer edges already have the counter's
    // outline.
    for (int i = 1; i < 6; ++i) {
        float x = -1.1f + 2.2f * static_cast<float>(i) / 6;
        s.push_back(Line({{x, 0.05f}, {x, 0.95f}}, 0.025f, Alpha(Shade(kWoodDark, 0.7f), 0.8f)));
    }
    s.push_back(Ink(Grad(Box({0, 1.02f}, {2.4f, 0.12f}, 0.04f, kWoodDark), kWoodLight)));
    // The striped awning with a scalloped edge.
    const int stripes = 8;
    const float top = 2.62f, bottom = 2.22f, dip = 0.1f;
    for (int i = 0; i < stripes; ++i) {
        float t0 = static_cast<float>(i) / stripes, t1 = static_cast<float>(i + 1) / stripes;
        // The awning flares from 1.2 to 1.32 on either side, and both edges are divided by the
        // same fractions so the stripes fan out evenly. The first stripe is -1.2 to -0.9 at the
        // top and -1.32 to -0.99 at the bottom.
        float xt0 = -1.2f + 2.4f * t0, xt1 = -1.2f + 2.4f * t1, xb0 = -1.32f + 2.64f * t0, xb1 = -1.32f + 2.64f * t1;
        std::vector<Vector2> pts = {{xt0, top}, {xt1, top}, {xb1, bottom}};
        // Half an ellipse hanging below the stripe, drawn from its right corner to its left and
        // reaching down to 2.12.
        auto scallop = Arc({(xb0 + xb1) / 2, bottom}, (xb1 - xb0) / 2, 0, -180, 8, dip);
        // Skips the arc's first point because it is the bottom right corner, already in pts.
        pts.insert(pts.end(), scallop.begin() + 1, scallop.end());
        Color c = i % 2 ? kWhite : Hex(0xe8392f);
        s.push_back(Ink(Grad(Poly(pts, Shade(c, 0.85f)), c), kThinLine));
    }
    // The roller goes on last to cover the stripes' upper ends.
    s.push_back(Ink(Grad(Capsule({-1.24f, top}, {1.24f, top}, 0.07f, Hex(0xb8221b)), Hex(0xff5a4a)), kThinLine));
    return s;
}

// A pistol seen from the side, muzzle along `angle` degrees, grip at `at`.
void Pistol(Shapes& s, Vector2 at, float angle, Color body) {
    // The points below are written for a pistol pointing along +x with the grip at the origin;
    // place() rotates them and then moves them to `at`. It turns the pistol and does not mirror
    // it, so at 180 degrees its top side faces down.
    const float c = std::cos(angle * engine::kDeg2Rad), n = std::sin(angle * engine::kDeg2Rad);
    auto place = [&](std::vector<Vector2> pts) {
        for (Vector2& p : pts) p = at + Vector2{p.x * c - p.y * n, p.x * n + p.y * c};
        return pts;
    };
    s.push_back(
        Ink(Poly(place({{-0.06f, 0.1f}, {0.02f, 0.1f}, {0.0f, -0.12f}, {-0.12f, -0.12f}}), Shade(body, 0.8f)), kThinLine));
    s.push_back(
        Edge(Poly(place({{0.02f, 0.02f}, {0.12f, 0.02f}, {0.1f, -0.05f}, {0.02f, -0.05f}}), Alpha(kInk, 0)), kInk, kThinLine));
    // The slide is pushed after the grip and covers its upper end.
    s.push_back(Ink(Poly(place({{-0.1f, 0.08f}, {0.34f, 0.08f}, {0.34f, 0.18f}, {-0.08f, 0.18f}}), body), kThinLine));
    s.push_back(Poly(place({{-0.04f, 0.15f}, {0.3f, 0.15f}, {0.3f, 0.165f}, {-0.04f, 0.165f}}), Alpha(kWhite, 0.35f)));
}

Shapes Goods() {
    Shapes s;
    // Behind the crate's front: two pistols, a box of ammunition and coins.
    Pistol(s, {-0.26f, 0.7f}, 30, Hex(0x4a5263));
    Pistol(s, {0.3f, 0.68f}, 160, Hex(0x8a93a2));
    s.push_back(Ink(Grad(Box({0.2f, 0.58f}, {0.34f, 0.24f}, 0.03f, Hex(0x4c6b2e)), Hex(0x7a9a4a)), kThinLine));
    s.push_back(Rect(0.08f, 0.57f, 0.32f, 0.61f, Hex(0xf2c230)));
    // Every coin is 0.05 further right and higher than the one before and overlaps it, which makes
    // the pile lean.
    for (int i = 0; i < 3; ++i)
        s.push_back(Ink(Grad(Ellipse({-0.22f + 0.05f * static_cast<float>(i), 0.55f + 0.05f * static_cast<float>(i)},
                                     {0.22f, 0.08f}, Hex(0xd88a12)),
                             Hex(0xffe07a)),
                        kThinLine * 0.8f));
    // The crate's front, open at the top.
    s.push_back(Ink(Grad(Box({0, 0.27f}, {1.0f, 0.54f}, 0.04f, kWoodDark), kWood)));
    // The boards lie on the crate's front, which hides the lower parts of the goods pushed
    // earlier. Goods meant to be seen must reach above y = 0.54.
    for (float y : {0.09f, 0.45f})
        s.push_back(Ink(Grad(Rect(-0.47f, y - 0.06f, 0.47f, y + 0.06f, kWoodDark), kWoodLight), kThinLine));
    s.push_back(Line({{-0.4f, 0.27f}, {0.4f, 0.27f}}, 0.02f, Alpha(Shade(kWoodDark, 0.7f), 0.8f)));
    return s;
}

Shapes Sign() {
    Shapes s;
    s.push_back(Ink(Grad(Box({0, 0.9f}, {0.12f, 1.8f}, 0.04f, kWoodDark), kWood, 0), kThinLine));
    // The board begins at y = 1.69 and is pushed after the post, so it covers the post's top at
    // 1.8.
    s.push_back(Ink(Grad(Box({0, 2.05f}, {1.3f, 0.72f}, 0.08f, kWoodDark), kWoodLight)));
    s.push_back(Edge(Box({0, 2.05f}, {1.14f, 0.56f}, 0.05f, Alpha(kInk, 0)), Alpha(Shade(kWoodDark, 0.7f), 0.8f), 0.025f));
    for (float x : {-0.52f, 0.52f}) s.push_back(Circle({x, 2.3f}, 0.025f, Shade(kWoodDark, 0.6f)));
    // These are copies, so changing them leaves the interface icons alone. They are scaled while
    // still centred on the origin and only then moved onto the board.
    Shapes bag = Icon("icon_bag"), coin = Icon("icon_coin");
    ScaleAll(bag, 0.5f);
    Move(bag, {-0.24f, 2.05f});
    ScaleAll(coin, 0.38f);
    Move(coin, {0.26f, 2.02f});
    Append(s, bag);
    Append(s, coin);
    return s;
}

// The lucky shop's wheel of prizes on a stand.
Shapes LuckyWheel() {
    Shapes s;
    // Centre and radius also place the legs, bulbs, hub and pointer, so the wheel can be moved or
    // resized here. The stand's legs end at the hub, behind the wheel.
    const Vector2 c{0, 1.35f};
    const float r = 0.72f;
    s.push_back(Ink(Poly({{-0.5f, 0}, {-0.38f, 0}, {0.06f, c.y}, {-0.06f, c.y}}, Hex(0x6a3fa0)), kThinLine));
    s.push_back(Ink(Poly({{0.5f, 0}, {0.38f, 0}, {-0.06f, c.y}, {0.06f, c.y}}, Hex(0x6a3fa0)), kThinLine));
    s.push_back(Ink(Grad(Box({0, 0.06f}, {1.2f, 0.12f}, 0.04f, Hex(0x4a2a78)), Hex(0x7a4fc0))));
    s.push_back(Ink(Circle(c, r + 0.08f, Hex(0xffc93a))));
    // One colour for each of the eight sectors; the loop below indexes it directly, so the two
    // must keep the same count.
    const Color colours[] = {Hex(0xe8392f), Hex(0xffffff), Hex(0x2f7de1), Hex(0xffd23a),
                             Hex(0x3fbf5f), Hex(0xffffff), Hex(0x9a5ae0), Hex(0xff8f2e)};
    for (int i = 0; i < 8; ++i) {
        // The half step of 22.5 degrees puts the middle of a sector under the pointer instead of a
        // dividing line: sector 1 spans 67.5 to 112.5 degrees.
        float a0 = 45.f * static_cast<float>(i) + 22.5f, a1 = a0 + 45.f;
        // The wheel's centre followed by points along the rim makes the wedge.
        s.push_back(Edge(Poly(Join({c}, Arc(c, r, a0, a1, 6)), colours[i]), kInk, kThinLine * 0.8f));
    }
    for (int i = 0; i < 8; ++i) {
        // The bulbs sit at the sector boundaries, at radius 0.76, halfway across the rim between
        // 0.72 and 0.8.
        float a = (45.f * static_cast<float>(i) + 22.5f) * engine::kDeg2Rad;
        Vector2 p = c + Vector2{std::cos(a), std::sin(a)} * (r + 0.04f);
        s.push_back(Ink(Circle(p, 0.035f, Hex(0xfff6c0)), kThinLine * 0.7f));
    }
    Shapes star = Icon("icon_star");
    ScaleAll(star, 0.3f);
    Move(star, c);
    // The disc has to go in before the star is appended, or it would cover it.
    s.push_back(Ink(Circle(c, 0.16f, Hex(0xffc93a)), kThinLine));
    Append(s, star);
    // The tip reaches 0.1 into the coloured sectors, so it visibly points at one of them.
    s.push_back(Ink(Poly({{-0.1f, c.y + r + 0.2f}, {0.1f, c.y + r + 0.2f}, {0, c.y + r - 0.1f}}, Hex(0xe8392f)), kThinLine));
    return s;
}

Shapes EndFlag() {
    Shapes s;
    s.push_back(Ink(Grad(Box({0, 0.08f}, {0.44f, 0.16f}, 0.04f, Hex(0x5f6878)), Hex(0x9aa3b2))));
    s.push_back(Ink(Grad(Capsule({0, 0.1f}, {0, 3.0f}, 0.05f, Hex(0x9aa3b2)), kWhite, 0), kThinLine));
    // A checkered flag in a wave.
    const int cols = 6, rows = 4;
    const float x0 = 0.05f, x1 = 1.3f, yTop = 2.95f, yBottom = 2.2f;
    // Grid corner (i, j): i counts away from the pole, j upwards from the bottom edge. Wave and
    // droop are both multiplied by u, so the edge at the pole stays straight. At the far end the
    // wave adds 0.076 and the droop takes 0.05, so corner (6, 0) lies at about (1.3, 2.226).
    auto at = [&](int i, int j) {
        float u = static_cast<float>(i) / cols, v = static_cast<float>(j) / rows;
        float wave = 0.08f * std::sin(u * 2.4f * engine::kPi) * u;
        return Vector2{x0 + (x1 - x0) * u, yBottom + (yTop - yBottom) * v + wave - u * 0.05f};
    };
    for (int i = 0; i < cols; ++i)
        for (int j = 0; j < rows; ++j) {
            // Uses the same angle as the wave, so the shading follows the folds. The factor stays
            // between 0.7 and 1: column 0 gets 1, column 2 about 0.73. Only the white squares use
            // it.
            float shade = 0.85f + 0.15f * std::cos(static_cast<float>(i) / cols * 2.4f * engine::kPi);
            Color c = (i + j) % 2 ? Shade(kWhite, shade) : Shade(Hex(0x2a2a35), 1.0f);
            s.push_back(Poly({at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}, c));
        }
    std::vector<Vector2> edge;
    // Walks once round the grid: along the bottom, up the far side, back along the top and down at
    // the pole. The loops' limits keep each corner from appearing twice, giving 20 points for 6 x
    // 4 squares.
    for (int i = 0; i <= cols; ++i) edge.push_back(at(i, 0));
    for (int j = 1; j <= rows; ++j) edge.push_back(at(cols, j));
    for (int i = cols - 1; i >= 0; --i) edge.push_back(at(i, rows));
    for (int j = rows - 1; j > 0; --j) edge.push_back(at(0, j));
    // The transparent fill adds one outline around the whole flag without covering the squares.
    s.push_back(Ink(Poly(edge, Alpha(kInk, 0))));
    s.push_back(Ink(Grad(Circle({0, 3.06f}, 0.09f, kYellowDark), Hex(0xfff0a0)), kThinLine));
    return s;
}

Shapes StreetLamp() {
    Shapes s;
    const Color post = Hex(0x34404f), postLight = Hex(0x5d6d82);
    s.push_back(Ink(Grad(Box({0, 0.1f}, {0.4f, 0.2f}, 0.05f, post), postLight)));
    s.push_back(Ink(Grad(Poly({{-0.09f, 0.18f}, {0.09f, 0.18f}, {0.06f, 2.7f}, {-0.06f, 2.7f}}, post), postLight, 0)));
    s.push_back(Ink(Box({0, 0.5f}, {0.22f, 0.1f}, 0.03f, postLight), kThinLine));
    s.push_back(Ink(Box({0, 2.0f}, {0.18f, 0.08f}, 0.03f, postLight), kThinLine));
    // The bend ends at 60 degrees, at about (0.525, 2.9), where the straight arm pushed next
    // begins.
    InkedLine(s, Join({{0, 2.6f}}, Arc({0.35f, 2.6f}, 0.35f, 180, 60, 10)), 0.07f, post);
    InkedLine(s, {{0.52f, 2.9f}, {0.8f, 2.9f}}, 0.07f, post);
    // The head: a hood over a glowing glass.
    s.push_back(Ink(Grad(Poly({{0.62f, 2.78f}, {0.98f, 2.78f}, {0.92f, 2.62f}, {0.68f, 2.62f}}, Hex(0xffc24d)), kLampLight)));
    // The bulb's position is what the cone and glow are lined up with; moving it means moving them
    // as well.
    s.push_back(Ellipse({0.8f, 2.72f}, {0.16f, 0.08f}, kWhite));
    // The hood is pushed after the glass and covers its upper edge at y = 2.78.
    s.push_back(Ink(Grad(Poly({{0.56f, 2.78f}, {1.04f, 2.78f}, {0.9f, 2.92f}, {0.7f, 2.92f}}, post), postLight)));
    s.push_back(Ink(Circle({0.8f, 2.96f}, 0.04f, postLight), kThinLine));
    return s;
}

// The origin is the middle of the wall plate, and the lamp extends to the right of it. The bulb is
// at (0.36, -0.18), which is where a cone or glow belongs.
Shapes WallLamp() {
    Shapes s;
    const Color iron = Hex(0x34404f);
    s.push_back(Ink(Box({0, 0}, {0.1f, 0.3f}, 0.03f, Hex(0x5d6d82)), kThinLine));
    InkedLine(s, {{0.05f, 0.05f}, {0.36f, 0.05f}, {0.36f, -0.02f}}, 0.04f, iron, kThinLine);
    s.push_back(
        Ink(Grad(Poly({{0.26f, -0.04f}, {0.46f, -0.04f}, {0.42f, -0.3f}, {0.3f, -0.3f}}, Hex(0xffc24d)), kLampLight), kThinLine));
    s.push_back(Circle({0.36f, -0.18f}, 0.05f, kWhite));
    s.push_back(Ink(Poly({{0.22f, -0.04f}, {0.5f, -0.04f}, {0.42f, 0.04f}, {0.3f, 0.04f}}, iron), kThinLine));
    s.push_back(Ink(Box({0.36f, -0.32f}, {0.16f, 0.04f}, 0.01f, iron), kThinLine));
    return s;
}

Shapes LightCone() {
    Shapes s;
    // Fades from alpha 0.34 at the top to nothing at y = -3, so the cone has no visible lower
    // edge. It is 2.6 wide there, the same as the pool from LightPool(). The narrower one after it
    // brightens the middle and fades out sooner, at -2.6.
    s.push_back(Grad(Poly({{-0.14f, 0}, {0.14f, 0}, {1.3f, -3}, {-1.3f, -3}}, Alpha(kLampLight, 0)), Alpha(kLampLight, 0.34f)));
    s.push_back(Grad(Poly({{-0.08f, 0}, {0.08f, 0}, {0.7f, -2.6f}, {-0.7f, -2.6f}}, Alpha(kLampLight, 0)), Alpha(kWhite, 0.22f)));
    return s;
}

Shapes LightPool() {
    Shapes s;
    s.push_back(Ellipse({0, 0}, {2.6f, 0.34f}, Alpha(kLampLight, 0.16f)));
    s.push_back(Ellipse({0, 0}, {1.6f, 0.2f}, Alpha(kLampLight, 0.2f)));
    return s;
}

const Color kWater = Hex(0x2f86d6), kWaterLight = Hex(0x8fe0ff), kFoam = Hex(0xeefaff);

Shapes WaterfallBody() {
    Shapes s;
    s.push_back(Grad(Rect(-1, -4, 1, 0, kWater), kWaterLight));
    // The two side strips are darkest at the outer edges and fade inwards, so the water looks
    // rounded.
    s.push_back(Grad(Rect(-1, -4, -0.75f, 0, Alpha(Hex(0x123a6a), 0.45f)), Alpha(Hex(0x123a6a), 0.1f), 0));
    s.push_back(Grad(Rect(0.7f, -4, 1, 0, Alpha(Hex(0x123a6a), 0.1f)), Alpha(Hex(0x123a6a), 0.5f), 0));
    // Only the sides get a line. The top and bottom edges are left open, as the lip and the foam
    // lie over them.
    s.push_back(Line({{-1, 0}, {-1, -4}}, kLine, kInk));
    s.push_back(Line({{1, 0}, {1, -4}}, kLine, kInk));
    return s;
}

Shapes WaterfallStreaks() {
    Shapes s;
    Dice d(77);
    const float period = 0.5f;
    for (int col = 0; col < 9; ++col) {
        // The nine columns are centred from -0.82 to 0.82. With the largest shift of 0.04 and a
        // width of 0.05 a streak reaches at most 0.91, so it stays off the side lines.
        float x = -0.82f + 0.205f * static_cast<float>(col) + d.Range(-0.04f, 0.04f);
        // Length, phase, width and alpha are drawn once per column, outside the loop below. That
        // is what makes the streaks repeat exactly; drawing them per streak would break the
        // period. The order of the draws matters too: adding one changes the values after it.
        float len = d.Range(0.12f, 0.3f), phase = d.Range(0, period), width = d.Range(0.025f, 0.05f);
        float alpha = d.Range(0.35f, 0.7f);
        // Starts up to one period above the top edge and goes on to just above -4.5, so the
        // pattern runs past both ends of the water.
        for (float y = phase; y > -4.5f; y -= period)
            s.push_back(Capsule({x, y}, {x, y - len}, width, Alpha(kFoam, alpha)));
    }
    return s;
}

// The rock is wider than the water (3 against 2) and hides its top edge. The pouring water goes on
// after the rock, 2.1 wide, so it also covers the ends of the side lines.
Shapes WaterfallLip() {
    Shapes s;
    const Color rock = Hex(0x5f6878), rockLight = Hex(0x8a93a2);
    s.push_back(Ink(Grad(Poly({{-1.5f, -0.05f}, {-1.0f, -0.12f}, {1.0f, -0.12f}, {1.5f, -0.05f}, {1.42f, 0.45f}, {0.9f, 0.62f},
                               {0.2f, 0.56f}, {-0.5f, 0.66f}, {-1.2f, 0.5f}},
                              rock),
                         rockLight)));
    s.push_back(Poly({{-1.1f, 0.45f}, {-0.5f, 0.58f}, {-0.3f, 0.45f}, {-0.9f, 0.36f}}, Alpha(Hex(0xffffff), 0.2f)));
    // The water pouring over the edge.
    s.push_back(Ink(Grad(Box({0, 0.02f}, {2.1f, 0.22f}, 0.1f, kWater), kWaterLight), kThinLine));
    s.push_back(Line({{-0.85f, 0.07f}, {0.85f, 0.07f}}, 0.04f, Alpha(kFoam, 0.8f)));
    return s;
}

Shapes WaterfallFoam() {
    Shapes s;
    s.push_back(Ink(Grad(Ellipse({0, -4.3f}, {3.4f, 0.5f}, kWater), kWaterLight)));
    Dice d(91);
    for (int i = 0; i < 11; ++i) {
        // The puffs are 0.23 apart and at least 0.32 across, so neighbours overlap and leave no
        // gap in the foam.
        float x = -1.15f + 2.3f * static_cast<float>(i) / 10, r = d.Range(0.16f, 0.26f);
        s.push_back(Ink(Circle({x, -4.1f + d.Range(-0.05f, 0.12f)}, r, kFoam), kThinLine));
    }
    // These circles have no ink and go over the puffs, hiding much of the outline where puffs
    // overlap, so the foam reads as one mass with a bumpy border.
    for (int i = 0; i < 7; ++i) {
        float x = -0.9f + 1.8f * static_cast<float>(i) / 6;
        s.push_back(Circle({x, -4.02f}, 0.17f, kFoam));
    }
    return s;
}

// Two flat ellipses imitate a soft edge: the border has alpha 0.22, and the middle, where both
// overlap, comes to about 0.42.
Shapes BlobShadow() {
    Shapes s;
    s.push_back(Ellipse({0, 0}, {1.0f, 0.22f}, Alpha(kInk, 0.22f)));
    s.push_back(Ellipse({0, 0}, {0.7f, 0.14f}, Alpha(kInk, 0.25f)));
    return s;
}

}  // namespace

// Replaces entries that already have these names. The sets do not depend on each other, so their
// order here does not matter.
void Props(Sets& sets) {
    sets["tank_barrel"] = Barrel();
    sets["tank_gas"] = GasTank();
    sets["weight_kettlebell"] = Kettlebell();
    sets["weight_dumbbell"] = Dumbbell();
    sets["lock_closed"] = Padlock(false);
    sets["lock_open"] = Padlock(true);
    const std::pair<const char*, uint32_t> balloons[] = {
        {"red", 0xef4438}, {"blue", 0x3d8bef}, {"yellow", 0xffc928}, {"green", 0x4cc95a}, {"purple", 0xa05ae6}};
    // The prefix has to be a std::string, since two plain character pointers cannot be joined with
    // +. A new colour needs only another row in the table above.
    for (auto [name, rgb] : balloons) sets[std::string("balloon_") + name] = Balloon(Hex(rgb));
    sets["balloon_string"] = BalloonString();
    sets["booth_unlit"] = Booth(false);
    sets["booth_lit"] = Booth(true);
    sets["booth_light"] = BoothLight();
    sets["shop_stall"] = Stall();
    sets["shop_goods"] = Goods();
    sets["shop_sign"] = Sign();
    sets["shop_lucky_wheel"] = LuckyWheel();
    sets["flag_end"] = EndFlag();
    sets["lamp_street"] = StreetLamp();
    sets["lamp_wall"] = WallLamp();
    sets["lamp_cone"] = LightCone();
    sets["lamp_pool"] = LightPool();
    // Centred on the origin, unlike the booth's glow, so it has to be placed at a lamp's bulb.
    sets["lamp_glow"] = Glow({0, 0}, 0.6f, kLampLight);
    sets["waterfall_body"] = WaterfallBody();
    sets["waterfall_streaks"] = WaterfallStreaks();
    sets["waterfall_lip"] = WaterfallLip();
    sets["waterfall_foam"] = WaterfallFoam();
    sets["shadow_blob"] = BlobShadow();
}

}  // namespace art
