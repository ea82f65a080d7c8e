// The ground and the solid things of a level: ground strips and tiles, platforms, metal plates and
// girders, wooden crates, rocks in their cracked stages, ropes and chains.
//
// Placement: strips, tiles and platforms have their top surface at y = 0 and are centred on x = 0;
// strips are 4 units wide and join seamlessly side by side. Things that stand (crates, rocks, plates,
// posts) have their base at y = 0. Ropes and chains hang from y = 0 down to y = -1 and join end to end.
#include <cmath>

#include "Art.h"

namespace art {
namespace {

// Each material runs from light to dark so a gradient can be built from one family. In Grad the
// shape's own colour is the lower end and the second argument the upper one, so most bodies take
// the dark tone first and the light one second.
const Color kDirtTop = Hex(0x9a6440), kDirtBottom = Hex(0x4b2c1e), kDirtStone = Hex(0x6f4530);
const Color kGrassTop = Hex(0x8fdc5a), kGrass = Hex(0x5cb83f), kGrassDark = Hex(0x2f7a2c);
const Color kConcreteTop = Hex(0xb9bec8), kConcrete = Hex(0x9096a3), kConcreteDark = Hex(0x5f6572);
const Color kSteelLight = Hex(0xd3dbe6), kSteel = Hex(0x8e9cb1), kSteelDark = Hex(0x56637a);
const Color kWood = Hex(0xd79a55), kWoodLight = Hex(0xf0bf78), kWoodDark = Hex(0xa4672f), kWoodDeep = Hex(0x7a4a22);
const Color kGirder = Hex(0xe0693b), kGirderLight = Hex(0xf59a62), kGirderDark = Hex(0xa9442a);
const Color kRock = Hex(0x8a93a2), kRockLight = Hex(0xb7bfcb), kRockDark = Hex(0x5f6878);

// Whatever must meet the neighbouring strip reaches exactly x = -2 or x = 2 at a fixed height.
// Sky.cpp has a kStripHalf of its own, 12 wide; both sit in unnamed namespaces, so neither is seen
// outside its own file.
constexpr float kStripHalf = 2, kStripDepth = 3;

// Stones in the soil, kept clear of the strip's ends so that strips join without a seam.
void Stones(Shapes& s, uint32_t seed, float top, float bottom, int count, Color c) {
    Dice d(seed);
    for (int i = 0; i < count; ++i) {
        // The margins allow for the stone's size: the widest stone, 0.2, at x = 1.8 ends at 1.9,
        // short of the strip's end at 2. With top = -0.3 and bottom = -3 the centres lie between y
        // = -2.8 and y = -0.45.
        Vector2 p{d.Range(-1.8f, 1.8f), d.Range(bottom + 0.2f, top - 0.15f)};
        float w = d.Range(0.08f, 0.2f);
        s.push_back(Ellipse(p, {w, w * d.Range(0.5f, 0.75f)}, c));
        // Offset and size are both fractions of w, so the highlight sits up and to the left on a
        // stone of whatever size was drawn.
        s.push_back(Ellipse(p + Vector2{-w * 0.15f, w * 0.12f}, {w * 0.45f, w * 0.2f}, Alpha(Hex(0xffffff), 0.12f)));
    }
}

// The soil shared by the grass and dirt strips. Shapes are painted in the order they are pushed,
// so callers start from this body and lay turf, crust and outlines over it.
Shapes DirtBody(uint32_t seed) {
    Shapes s;
    s.push_back(Grad(Rect(-kStripHalf, -kStripDepth, kStripHalf, 0, kDirtBottom), kDirtTop));
    Stones(s, seed, -0.3f, -kStripDepth, 14, kDirtStone);
    return s;
}

// A wavy lower edge for a top band (grass hanging over the dirt), from right to left.
std::vector<Vector2> DrippingEdge(float y, float drip, uint32_t seed) {
    Dice d(seed);
    std::vector<Vector2> pts;
    const int n = 16;
    // Callers put the top edge first, from left to right, so running back from right to left
    // closes the polygon without crossing itself. The 17 points are 0.25 apart, from x = 2 to x =
    // -2.
    for (int i = n; i >= 0; --i) {
        float x = -kStripHalf + 2 * kStripHalf * static_cast<float>(i) / n;
        bool end = i == 0 || i == n;  // ends at the same depth: strips join
        // Even points hang down and odd ones pull up a little, which makes the drips. With y =
        // -0.34 and drip = 0.12, the even points fall between -0.376 and -0.46 and the odd ones
        // between -0.34 and -0.304.
        float dy = end ? 0 : (i % 2 == 0 ? -d.Range(0.3f, 1.f) * drip : d.Range(0, 0.3f) * drip);
        pts.push_back({x, y + dy});
    }
    return pts;
}

Shapes GroundGrass() {
    Shapes s = DirtBody(11);
    // The shadow the turf throws on the soil.
    s.push_back(Poly(Join({{-kStripHalf, -0.2f}, {kStripHalf, -0.2f}}, DrippingEdge(-0.5f, 0.14f, 5)), Alpha(kInk, 0.3f)));
    // The shadow pushed just before starts from -0.5, so it shows below this band, whose deepest
    // drip is -0.46. A larger drip here would cover the shadow in places.
    std::vector<Vector2> band = Join({{-kStripHalf, 0}, {kStripHalf, 0}}, DrippingEdge(-0.34f, 0.12f, 7));
    s.push_back(Grad(Poly(band, kGrassDark), kGrass));
    // Skipping the first two points leaves out the top corners, so the stroke follows just the
    // wavy lower edge. Stroking the whole band would draw a vertical line at both ends, visible as
    // a seam between strips.
    s.push_back(Line({band.begin() + 2, band.end()}, 0.03f, Shade(kGrassDark, 0.7f)));
    s.push_back(Grad(Rect(-kStripHalf, -0.12f, kStripHalf, 0, kGrass), kGrassTop));
    s.push_back(Line({{-kStripHalf, -0.07f}, {kStripHalf, -0.07f}}, 0.03f, Alpha(Hex(0xd8ff9c), 0.6f)));
    // Strips get their ink as a line along the surface, not as an outline round the body, since an
    // outline would mark every join.
    s.push_back(Line({{-kStripHalf, 0}, {kStripHalf, 0}}, kLine * 1.4f, kInk));
    // Blades over the edge.
    Dice d(3);
    // The blades stand 0.4375 apart, each shifted by up to 0.1. The outermost can reach 1.75 + 0.1
    // + 0.08 = 1.93, so none is cut off at a join. Tips rise up to 0.14 above the surface at y =
    // 0.
    for (int i = 0; i < 9; ++i) {
        float x = -1.75f + 3.5f * static_cast<float>(i) / 8 + d.Range(-0.1f, 0.1f);
        float h = d.Range(0.07f, 0.14f), w = d.Range(0.05f, 0.08f);
        s.push_back(Ink(Poly({{x - w, -0.01f}, {x + w * 0.3f, h}, {x + w, -0.01f}}, kGrassTop), kThinLine * 0.8f));
    }
    return s;
}

Shapes GroundDirt() {
    Shapes s = DirtBody(13);
    s.push_back(Grad(Rect(-kStripHalf, -0.22f, kStripHalf, 0, Shade(kDirtTop, 0.85f)), Shade(kDirtTop, 1.2f)));
    s.push_back(Line({{-kStripHalf, -0.22f}, {kStripHalf, -0.22f}}, 0.03f, Alpha(kInk, 0.35f)));
    s.push_back(Line({{-kStripHalf, 0}, {kStripHalf, 0}}, kLine * 1.4f, kInk));
    Dice d(17);
    // Pebbles are centred just above the surface, so about half of each shows over the ground
    // line. At x = 1.8 and w = 0.16 one ends at 1.88, inside the strip.
    for (int i = 0; i < 6; ++i) {
        float x = d.Range(-1.8f, 1.8f), w = d.Range(0.08f, 0.16f);
        s.push_back(Ink(Ellipse({x, 0.01f}, {w, w * 0.55f}, Shade(kDirtStone, 1.3f)), kThinLine * 0.8f));
    }
    return s;
}

Shapes GroundConcrete() {
    Shapes s;
    s.push_back(Grad(Rect(-kStripHalf, -kStripDepth, kStripHalf, 0, Shade(kConcreteDark, 0.8f)), kConcrete));
    // Slab joints every unit and a few stains; the cap on top.
    for (int i = 0; i < 4; ++i) {
        // Joints fall at -1.5, -0.5, 0.5 and 1.5. Starting half a unit in keeps the rhythm across
        // strips: the next strip's first joint is at 2.5, again one unit on from 1.5.
        float x = -1.5f + static_cast<float>(i);
        s.push_back(Line({{x, -0.3f}, {x, -kStripDepth}}, 0.035f, Alpha(kInk, 0.35f)));
        s.push_back(Line({{x + 0.03f, -0.3f}, {x + 0.03f, -kStripDepth}}, 0.02f, Alpha(Hex(0xffffff), 0.12f)));
    }
    Dice d(23);
    // The ranges leave room for the largest stain, 0.5 by 0.25: it stays within x = 1.95 on either
    // side and below the cap, which ends at y = -0.3.
    for (int i = 0; i < 5; ++i)
        s.push_back(Ellipse({d.Range(-1.7f, 1.7f), d.Range(-2.6f, -0.6f)}, {d.Range(0.2f, 0.5f), d.Range(0.1f, 0.25f)},
                            Alpha(kConcreteDark, 0.35f)));
    s.push_back(Line({{-0.9f, -0.35f}, {-0.78f, -0.6f}, {-0.86f, -0.8f}}, 0.025f, Alpha(kInk, 0.5f)));
    s.push_back(Line({{1.1f, -0.35f}, {1.2f, -0.5f}}, 0.025f, Alpha(kInk, 0.5f)));
    // The cap comes after the joints and cracks so that it covers the round line ends that poke
    // above y = -0.3.
    s.push_back(Grad(Rect(-kStripHalf, -0.3f, kStripHalf, 0, kConcrete), kConcreteTop));
    s.push_back(Line({{-kStripHalf, -0.3f}, {kStripHalf, -0.3f}}, 0.035f, Alpha(kInk, 0.55f)));
    s.push_back(Line({{-kStripHalf, -0.05f}, {kStripHalf, -0.05f}}, 0.03f, Alpha(Hex(0xffffff), 0.35f)));
    s.push_back(Line({{-kStripHalf, 0}, {kStripHalf, 0}}, kLine * 1.4f, kInk));
    return s;
}

// A 1 x 1 block, top at y = 0.
Shapes Tile(const char* kind) {
    Shapes s;
    // Turned into a string so that == compares the text and not the pointers. A kind that is none
    // of brick, concrete or grass comes out as plain dirt, and grass is that same dirt with a cap
    // on top.
    const std::string k = kind;
    if (k == "brick") {
        s.push_back(Ink(Box({0, -0.5f}, {1, 1}, 0.04f, Hex(0x9c4a36))));
        for (int row = 0; row < 4; ++row) {
            float y0 = -1 + 0.25f * static_cast<float>(row), off = row % 2 ? 0.25f : 0.f;
            // Odd rows start a quarter unit further left and are clipped to the tile. They give
            // pieces from -0.5 to -0.25, -0.25 to 0.25 and 0.25 to 0.5, while even rows give two
            // whole bricks. The half bricks at the sides complete each other when tiles stand side
            // by side.
            for (float x0 = -0.5f - off; x0 < 0.5f; x0 += 0.5f) {
                float a = std::max(-0.5f, x0), b = std::min(0.5f, x0 + 0.5f);
                // The brick below is drawn 0.04 narrower than its slot, so a slot thinner than
                // 0.05 would leave next to no width, or a negative one.
                if (b - a < 0.05f) continue;
                // A slot is 0.25 high and the brick 0.21, so the mortar is 0.04 wide both across
                // and down, with the base box showing through.
                s.push_back(Grad(Box({(a + b) / 2, y0 + 0.125f}, {b - a - 0.04f, 0.21f}, 0.02f, Hex(0xb5563c)), Hex(0xd0704f)));
            }
        }
        // A box with a transparent fill adds nothing but its outline. It is drawn again because
        // the bricks cover the inner part of the first one; the grass tile and the crate end the
        // same way.
        s.push_back(Ink(Box({0, -0.5f}, {1, 1}, 0.04f, Alpha(kInk, 0))));
        return s;
    }
    const bool concrete = k == "concrete";
    Color lo = concrete ? kConcreteDark : kDirtBottom, hi = concrete ? kConcrete : kDirtTop;
    s.push_back(Ink(Grad(Box({0, -0.5f}, {1, 1}, 0.06f, lo), hi)));
    if (concrete) {
        s.push_back(Line({{-0.3f, -0.35f}, {-0.2f, -0.55f}, {-0.26f, -0.7f}}, 0.02f, Alpha(kInk, 0.45f)));
        s.push_back(Ellipse({0.2f, -0.75f}, {0.3f, 0.12f}, Alpha(kInk, 0.15f)));
        s.push_back(Grad(Box({0, -0.1f}, {0.94f, 0.16f}, 0.04f, kConcrete), kConcreteTop));
    } else {
        s.push_back(Ellipse({-0.2f, -0.6f}, {0.16f, 0.1f}, kDirtStone));
        s.push_back(Ellipse({0.22f, -0.35f}, {0.12f, 0.08f}, kDirtStone));
        s.push_back(Ellipse({0.1f, -0.82f}, {0.1f, 0.07f}, kDirtStone));
    }
    if (k == "grass") {
        // Both sides of the cap end at y = -0.2, so the fringes of neighbouring tiles meet at one
        // height. The drips between may vary freely.
        std::vector<Vector2> cap = {{-0.5f, 0}, {0.5f, 0}, {0.5f, -0.2f}, {0.32f, -0.3f}, {0.18f, -0.22f}, {0.02f, -0.34f},
                                    {-0.14f, -0.23f}, {-0.3f, -0.31f}, {-0.5f, -0.2f}};
        s.push_back(Ink(Grad(Poly(cap, kGrassDark), kGrassTop), kThinLine));
        s.push_back(Line({{-0.42f, -0.06f}, {0.42f, -0.06f}}, 0.025f, Alpha(Hex(0xd8ff9c), 0.6f)));
        s.push_back(Ink(Box({0, -0.5f}, {1, 1}, 0.06f, Alpha(kInk, 0))));
    }
    return s;
}

// A floating platform, `width` long and 0.7 thick, top at y = 0.
Shapes Platform(bool grass, float width) {
    Shapes s;
    // Half the width. The soil outline mixes fixed insets with fractions of h, and its corners
    // keep their order only while h is above 0.3 (h - 0.15 must stay right of h * 0.5).
    const float h = width / 2;
    if (grass) {
        s.push_back(Ink(Grad(Poly({{-h, -0.1f}, {h, -0.1f}, {h - 0.15f, -0.45f}, {h * 0.5f, -0.7f}, {0.1f, -0.85f},
                                   {-h * 0.45f, -0.72f}, {-h + 0.12f, -0.45f}},
                                  kDirtBottom),
                             kDirtTop)));
        s.push_back(Ellipse({-h * 0.3f, -0.42f}, {0.2f, 0.12f}, kDirtStone));
        s.push_back(Ellipse({h * 0.35f, -0.5f}, {0.16f, 0.1f}, kDirtStone));
        // Roots start inside the soil, so no gap shows, and hang to y = -1.1, lower than the
        // soil's own lowest point at -0.85.
        s.push_back(Line({{h * 0.2f, -0.75f}, {h * 0.24f, -0.98f}, {h * 0.18f, -1.1f}}, 0.03f, kDirtStone));
        s.push_back(Line({{-h * 0.5f, -0.66f}, {-h * 0.55f, -0.85f}}, 0.03f, kDirtStone));
        std::vector<Vector2> cap = {{-h - 0.05f, 0}, {h + 0.05f, 0}, {h + 0.02f, -0.22f}};
        Dice d(41);
        const int n = static_cast<int>(width * 3);
        // Fills in the fringe between the two lower corners, from right to left to keep the
        // outline in order. For a width of 3, n is 9 and the points are a third of a unit apart;
        // odd ones dip to between -0.3 and -0.4, even ones to between -0.2 and -0.25.
        for (int i = n - 1; i > 0; --i)
            cap.push_back({-h + width * static_cast<float>(i) / n, i % 2 ? -d.Range(0.3f, 0.4f) : -d.Range(0.2f, 0.25f)});
        cap.push_back({-h - 0.02f, -0.22f});
        s.push_back(Ink(Grad(Poly(cap, kGrassDark), kGrassTop)));
        s.push_back(Line({{-h + 0.1f, -0.06f}, {h - 0.1f, -0.06f}}, 0.03f, Alpha(Hex(0xd8ff9c), 0.6f)));
        return s;
    }
    // Steel: a plate with rivets and hazard ends.
    s.push_back(Ink(Grad(Box({0, -0.3f}, {width, 0.6f}, 0.08f, kSteelDark), kSteelLight)));
    s.push_back(Line({{-h + 0.08f, -0.08f}, {h - 0.08f, -0.08f}}, 0.03f, Alpha(Hex(0xffffff), 0.5f)));
    for (int side = -1; side <= 1; side += 2) {
        // Both panels are 0.44 wide and inset by 0.06: with h = 1.5 they run from -1.44 to -1 and
        // from 1 to 1.44.
        float x0 = side < 0 ? -h + 0.06f : h - 0.5f, x1 = x0 + 0.44f;
        s.push_back(Rect(x0, -0.5f, x1, -0.2f, Hex(0xf2c230)));
        for (int i = 0; i < 3; ++i) {
            float x = x0 + 0.04f + 0.15f * static_cast<float>(i);
            s.push_back(Poly({{x, -0.5f}, {x + 0.07f, -0.5f}, {x + 0.15f, -0.2f}, {x + 0.08f, -0.2f}}, kInk));
        }
        // The outline follows the stripes, which would otherwise paint over it.
        s.push_back(Edge(Rect(x0, -0.5f, x1, -0.2f, Alpha(kInk, 0)), kInk, kThinLine));
    }
    // The limits keep the rivets between the hazard panels, which end 0.5 from either side. A
    // width of 3 gives four, at -0.8, -0.3, 0.2 and 0.7.
    for (float x = -h + 0.7f; x < h - 0.6f; x += 0.5f) {
        s.push_back(Circle({x, -0.35f}, 0.05f, kSteelDark));
        s.push_back(Circle({x - 0.012f, -0.338f}, 0.022f, kSteelLight));
    }
    return s;
}

void Rivet(Shapes& s, Vector2 p, float r = 0.045f) {
    s.push_back(Ink(Circle(p, r, kSteel), kThinLine * 0.8f));
    s.push_back(Circle(p + Vector2{-r * 0.3f, r * 0.3f}, r * 0.4f, Alpha(Hex(0xffffff), 0.7f)));
}

// A riveted steel plate of `size`, centred at `c`.
Shapes SteelPlate(Vector2 c, Vector2 size) {
    Shapes s;
    s.push_back(Ink(Grad(Box(c, size, 0.06f, kSteelDark), kSteelLight, 80)));
    s.push_back(Edge(Box(c, {size.x - 0.14f, size.y - 0.14f}, 0.04f, Alpha(kInk, 0)), Alpha(Hex(0xffffff), 0.35f), 0.025f));
    // A sheen across the top-left corner, inside the plate.
    const float x0 = c.x - size.x / 2, y0 = c.y - size.y / 2, x1 = c.x + size.x / 2, y1 = c.y + size.y / 2;
    // Measuring the sheen by the shorter side keeps it inside long, thin plates. On the 2 by 0.5
    // sheet m is 0.5, so the band reaches 0.4 down the left side and 0.4 along the top.
    const float m = std::min(size.x, size.y), e = 0.06f;
    s.push_back(Poly({{x0 + e, y1 - 0.45f * m}, {x0 + e, y1 - 0.8f * m}, {x0 + 0.8f * m, y1 - e}, {x0 + 0.45f * m, y1 - e}},
                     Alpha(Hex(0xffffff), 0.16f)));
    const float in = 0.12f;
    for (Vector2 p : {Vector2{x0 + in, y0 + in}, Vector2{x1 - in, y0 + in}, Vector2{x0 + in, y1 - in}, Vector2{x1 - in, y1 - in}})
        Rivet(s, p);
    // Sides longer than 1.5 get a middle rivet on both edges. The 2.5 tall plate has six rivets in
    // all, the 1 by 1 tile just its four corners.
    if (size.y > 1.5f) {
        Rivet(s, {x0 + in, c.y});
        Rivet(s, {x1 - in, c.y});
    }
    if (size.x > 1.5f) {
        Rivet(s, {c.x, y0 + in});
        Rivet(s, {c.x, y1 - in});
    }
    return s;
}

// A floor strip of steel, 4 wide, top at y = 0: plates edge to edge, so strips join.
Shapes MetalFloor() {
    Shapes s;
    s.push_back(Grad(Rect(-kStripHalf, -0.6f, kStripHalf, 0, kSteelDark), kSteel));
    for (int i = 0; i < 2; ++i) {
        // Each plate line is 1.9 wide in a 2-wide half, leaving 0.05 at either side. The gap is
        // thus 0.1 both in the middle of the strip and across a join.
        float x = -1 + 2 * static_cast<float>(i);
        s.push_back(Edge(Box({x, -0.3f}, {1.9f, 0.5f}, 0.05f, Alpha(kInk, 0)), Alpha(Hex(0xffffff), 0.3f), 0.025f));
        for (float rx : {x - 0.8f, x, x + 0.8f}) Rivet(s, {rx, -0.3f}, 0.04f);
    }
    s.push_back(Line({{-kStripHalf, -0.6f}, {kStripHalf, -0.6f}}, kLine, kInk));
    s.push_back(Line({{-kStripHalf, -0.06f}, {kStripHalf, -0.06f}}, 0.03f, Alpha(Hex(0xffffff), 0.55f)));
    s.push_back(Line({{-kStripHalf, 0}, {kStripHalf, 0}}, kLine * 1.4f, kInk));
    return s;
}

// A truss girder `length` long and 0.55 tall along x, centred, top at y = 0.
Shapes Girder(float length) {
    Shapes s;
    const float h = length / 2, top = 0, bottom = -0.55f, flange = 0.12f;
    // Rounds to the nearest whole number of bays, so they stretch or shrink to fill the length: 4
    // gives 7 bays, 2 gives 4 and 3 gives 5. The length must be at least 0.275, since the steps
    // below divide by bays.
    const int bays = static_cast<int>(std::round(length / 0.55f));
    // The struts stop short of the ends, so their round caps stay inside the girder.
    std::vector<Vector2> zig;
    for (int i = 0; i <= bays; ++i) {
        float x = std::clamp(-h + length * static_cast<float>(i) / bays, -h + 0.06f, h - 0.06f);
        zig.push_back({x, i % 2 ? top - flange : bottom + flange});
    }
    // The struts go in before the flanges, which then cover the corners of the zigzag.
    InkedLine(s, zig, 0.07f, kGirderDark, kThinLine);
    for (float y0 : {bottom, top - flange}) {
        s.push_back(Ink(Grad(Rect(-h, y0, h, y0 + flange, kGirderDark), kGirderLight), kLine));
        for (int i = 0; i <= bays; ++i) {
            float x = -h + length * static_cast<float>(i) / bays;
            // Bolts use the same i / bays steps as the struts and so sit at their corners. The
            // clamp moves the outer two inwards, clear of the girder's ends.
            x = std::clamp(x, -h + 0.08f, h - 0.08f);
            s.push_back(Circle({x, y0 + flange / 2}, 0.028f, Shade(kGirderDark, 0.7f)));
        }
    }
    s.push_back(Line({{-h + 0.03f, top - 0.035f}, {h - 0.03f, top - 0.035f}}, 0.02f, Alpha(Hex(0xffffff), 0.45f)));
    return s;
}

// The same truss standing: a post `height` tall, base at y = 0.
Shapes GirderPost(float height) {
    Shapes s = Girder(height);
    for (VectorShape& v : s) {
        // A quarter turn counterclockwise about the girder's middle line at y = -0.275, which
        // becomes x = 0. For a height of 3, the top left corner (-1.5, 0) turns to (-0.275, -1.5),
        // and the Move below lifts it to (-0.275, 0), on the ground.
        auto turn = [](Vector2 p) { return Vector2{-(p.y + 0.275f), p.x}; };
        v.center = turn(v.center);
        for (Vector2& p : v.points) p = turn(p);
        // These kinds keep their extent in size and not in points, so turning the centre alone
        // would leave them lying flat. A shape added to Girder that stores its direction in some
        // other field needs its own step here.
        if (v.kind == ShapeKind::Ellipse || v.kind == ShapeKind::RoundedRect) v.size = {v.size.y, v.size.x};
        if (v.gradient) v.gradientAngle += 90;
    }
    Move(s, {0, height / 2});
    return s;
}

Shapes Crate() {
    Shapes s;
    s.push_back(Ink(Grad(Box({0, 0.5f}, {1, 1}, 0.05f, kWoodDark), kWood)));
    // Planks behind the frame.
    for (int i = 1; i < 4; ++i) {
        float y = 0.25f * static_cast<float>(i);
        s.push_back(Line({{-0.4f, y}, {0.4f, y}}, 0.02f, Alpha(kWoodDeep, 0.7f)));
    }
    // The brace, corner to corner.
    s.push_back(
        Ink(Grad(Poly({{-0.36f, 0.2f}, {-0.22f, 0.13f}, {0.36f, 0.8f}, {0.22f, 0.87f}}, kWoodDark), kWoodLight, 0), kThinLine));
    // The frame.
    const Color frame = Shade(kWood, 1.08f);
    // The rails fill y = 0 to 0.14 and 0.86 to 1, and the posts fit exactly between them. Being
    // pushed after the brace, the frame also hides its cut corners.
    for (float y : {0.07f, 0.93f}) s.push_back(Ink(Grad(Rect(-0.47f, y - 0.07f, 0.47f, y + 0.07f, kWoodDark), frame), kThinLine));
    for (float x : {-0.4f, 0.4f})
        s.push_back(Ink(Grad(Rect(x - 0.07f, 0.14f, x + 0.07f, 0.86f, kWoodDark), frame, 0), kThinLine));
    for (Vector2 p : {Vector2{-0.4f, 0.07f}, Vector2{0.4f, 0.07f}, Vector2{-0.4f, 0.93f}, Vector2{0.4f, 0.93f}}) {
        s.push_back(Circle(p, 0.028f, kWoodDeep));
        s.push_back(Circle(p + Vector2{-0.008f, 0.008f}, 0.01f, Alpha(Hex(0xffffff), 0.6f)));
    }
    s.push_back(Line({{-0.4f, 0.965f}, {0.4f, 0.965f}}, 0.02f, Alpha(Hex(0xffffff), 0.5f)));
    s.push_back(Ink(Box({0, 0.5f}, {1, 1}, 0.05f, Alpha(kInk, 0))));
    return s;
}

Shapes Plank() {
    Shapes s;
    // Laid around the origin, unlike the crate, which stands on y = 0. The rock chunk is placed
    // the same way.
    s.push_back(
        Ink(Grad(Poly({{-0.3f, -0.06f}, {0.24f, -0.07f}, {0.3f, -0.01f}, {0.27f, 0.06f}, {-0.28f, 0.06f}}, kWoodDark), kWood),
            kThinLine));
    s.push_back(Line({{-0.2f, 0.005f}, {0.15f, 0.01f}}, 0.015f, Alpha(kWoodDeep, 0.7f)));
    s.push_back(Circle({-0.22f, 0}, 0.018f, kWoodDeep));
    return s;
}

// The rock's outline: base flat on the ground, a lumpy top.
std::vector<Vector2> RockOutline(bool chipped) {
    std::vector<Vector2> p = {{-0.58f, 0}, {0.6f, 0}, {0.66f, 0.22f}, {0.58f, 0.5f}, {0.38f, 0.74f}, {0.12f, 0.86f},
                              {-0.14f, 0.84f}, {-0.38f, 0.72f}, {-0.56f, 0.48f}, {-0.66f, 0.22f}};
    if (chipped) {
        // A bite out of the top right.
        p[3] = {0.5f, 0.42f};
        // The insert moves the old point 4 to index 5, where the next line pulls it in from (0.38,
        // 0.74) to (0.26, 0.7). The order matters: written before the insert, p[5] would be the
        // next point along, at (0.12, 0.86).
        p.insert(p.begin() + 4, {0.3f, 0.5f});
        p[5] = {0.26f, 0.7f};
    }
    return p;
}

Shapes Rock(int stage) {
    Shapes s;
    const float dim = stage == 2 ? 0.9f : 1.f;
    s.push_back(Ink(Grad(Poly(RockOutline(stage == 2), Shade(kRockDark, dim)), Shade(kRock, dim))));
    // Facets: lit top left, shaded bottom right.
    s.push_back(Poly({{-0.5f, 0.46f}, {-0.34f, 0.68f}, {-0.12f, 0.78f}, {0.06f, 0.7f}, {-0.1f, 0.52f}, {-0.36f, 0.4f}},
                     Alpha(kRockLight, 0.85f)));
    s.push_back(Poly({{-0.3f, 0.62f}, {-0.16f, 0.7f}, {-0.1f, 0.64f}, {-0.24f, 0.56f}}, Alpha(Hex(0xffffff), 0.5f)));
    s.push_back(Poly({{0.2f, 0.05f}, {0.58f, 0.05f}, {0.6f, 0.24f}, {0.48f, 0.4f}, {0.3f, 0.22f}}, Alpha(kRockDark, 0.8f)));
    s.push_back(Poly({{-0.55f, 0.05f}, {-0.1f, 0.05f}, {-0.22f, 0.16f}, {-0.5f, 0.2f}}, Alpha(kRockDark, 0.55f)));
    s.push_back(Ellipse({0.08f, 0.36f}, {0.12f, 0.07f}, Alpha(kRockDark, 0.5f)));
    s.push_back(Ellipse({-0.3f, 0.22f}, {0.09f, 0.05f}, Alpha(kRockDark, 0.5f)));
    // Damage adds up: stage 0 is whole, stage 1 has the main crack, and stage 2 keeps that and
    // adds its own. The crack starts at (0.12, 0.86), an outline point that the chipped shape
    // keeps too.
    if (stage >= 1) {
        s.push_back(Line({{0.12f, 0.86f}, {0.06f, 0.66f}, {0.14f, 0.5f}, {0.04f, 0.32f}}, kThinLine * 1.3f, kInk));
        s.push_back(Line({{0.06f, 0.66f}, {-0.08f, 0.56f}}, kThinLine, kInk));
    }
    if (stage >= 2) {
        s.push_back(Line({{-0.66f, 0.22f}, {-0.42f, 0.26f}, {-0.3f, 0.14f}, {-0.12f, 0.18f}}, kThinLine * 1.3f, kInk));
        s.push_back(Line({{0.3f, 0.5f}, {0.34f, 0.32f}, {0.5f, 0.22f}, {0.66f, 0.22f}}, kThinLine * 1.3f, kInk));
        // Carries the stage 1 crack on from its end at (0.04, 0.32) down to the ground; the two
        // must share that point.
        s.push_back(Line({{0.04f, 0.32f}, {-0.04f, 0.12f}, {0.04f, 0}}, kThinLine * 1.3f, kInk));
        s.push_back(Line({{-0.42f, 0.26f}, {-0.44f, 0.44f}}, kThinLine, kInk));
        // The face of the bite, built from the three points RockOutline sets when chipped. Change
        // them there and here together.
        s.push_back(Ink(Poly({{0.3f, 0.5f}, {0.26f, 0.7f}, {0.5f, 0.42f}}, Shade(kRockDark, 0.7f)), kThinLine));
    }
    return s;
}

Shapes RockChunk() {
    Shapes s;
    s.push_back(
        Ink(Grad(Poly({{-0.16f, -0.1f}, {0.14f, -0.12f}, {0.18f, 0.04f}, {0.04f, 0.13f}, {-0.15f, 0.07f}}, kRockDark), kRock),
            kThinLine));
    s.push_back(Poly({{-0.12f, 0.05f}, {0.02f, 0.1f}, {0.04f, 0.02f}}, Alpha(kRockLight, 0.8f)));
    return s;
}

Shapes Rope() {
    Shapes s;
    const float w = 0.05f;
    s.push_back(Rect(-w, -1, w, 0, Hex(0xc39560)));
    s.push_back(Rect(-w, -1, -w * 0.3f, 0, Alpha(Hex(0xffffff), 0.18f)));
    // Ten strands 0.1 apart, each slanting within its own tenth; the last runs from -0.92 to
    // -0.99. The next piece's first strand starts at -1.02, so the twist carries on across the
    // join.
    for (int i = 0; i < 10; ++i) {
        float y = -0.1f * static_cast<float>(i);
        s.push_back(Line({{-w, y - 0.02f}, {w, y - 0.09f}}, 0.018f, Hex(0x8b6236)));
    }
    // Just the sides are inked; a line across the ends would show at each join.
    s.push_back(Line({{-w, 0}, {-w, -1}}, kThinLine, kInk));
    s.push_back(Line({{w, 0}, {w, -1}}, kThinLine, kInk));
    return s;
}

Shapes Chain() {
    Shapes s;
    const Color steel = Hex(0xaab4c2);
    // Four links 0.25 apart, in turn seen from the front and from the side. The count must stay
    // even, or two links of the same kind would meet where pieces join. The ovals are 0.32 tall,
    // so they overlap their neighbours, and the first reaches 0.035 above y = 0.
    for (int i = 0; i < 4; ++i) {
        float y = -0.125f - 0.25f * static_cast<float>(i);
        if (i % 2 == 0) {
            // The wide dark stroke lies under a narrower steel one on the same oval, leaving 0.02
            // of ink on both sides. The transparent fill keeps the hole of the link open.
            s.push_back(Edge(Ellipse({0, y}, {0.16f, 0.32f}, Alpha(kInk, 0)), kInk, 0.075f));
            s.push_back(Edge(Ellipse({0, y}, {0.16f, 0.32f}, Alpha(kInk, 0)), steel, 0.035f));
            s.push_back(Line(Arc({0, y}, 0.08f, 110, 170, 4, 0.16f), 0.015f, Alpha(Hex(0xffffff), 0.8f)));
        } else {
            s.push_back(Ink(Capsule({0, y + 0.13f}, {0, y - 0.13f}, 0.03f, Shade(steel, 0.85f)), kThinLine));
        }
    }
    return s;
}

}  // namespace

// Fills the sets under the names they are looked up by. Assigning to a name already present
// replaces its shapes, so names must not clash with those that Sky adds to its sets.
void World(Sets& sets) {
    sets["ground_grass"] = GroundGrass();
    sets["ground_dirt"] = GroundDirt();
    sets["ground_concrete"] = GroundConcrete();
    sets["ground_metal"] = MetalFloor();
    sets["tile_grass"] = Tile("grass");
    sets["tile_dirt"] = Tile("dirt");
    sets["tile_concrete"] = Tile("concrete");
    sets["tile_brick"] = Tile("brick");
    sets["platform_grass"] = Platform(true, 3);
    sets["platform_metal"] = Platform(false, 3);
    // SteelPlate takes a centre, so the placement is chosen here: 1.25 puts the base of a 2.5 tall
    // plate at y = 0, while -0.5 and -0.25 put the tops of the tile and the sheet there.
    Shapes wall = SteelPlate({0, 1.25f}, {0.5f, 2.5f});
    sets["metal_plate"] = wall;
    sets["metal_tile"] = SteelPlate({0, -0.5f}, {1, 1});
    sets["metal_sheet"] = SteelPlate({0, -0.25f}, {2, 0.5f});
    sets["girder"] = Girder(4);
    sets["girder_short"] = Girder(2);
    sets["girder_post"] = GirderPost(3);
    sets["crate_wood"] = Crate();
    sets["crate_plank"] = Plank();
    for (int i = 0; i < 3; ++i) sets["rock_" + std::to_string(i)] = Rock(i);
    sets["rock_chunk"] = RockChunk();
    sets["rope"] = Rope();
    sets["chain"] = Chain();
}

}  // namespace art
